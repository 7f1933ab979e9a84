#include "engine/line_room.h"

#include <algorithm>
#include <cstring>

#include "engine/matchline.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quelt {

namespace {

// Adds the line feeds and carriage returns of `block` to the two counts, sixteen bytes at a
// time: this runs over every byte of every file before it is split.
void CountFeedsAndReturns(std::string_view block, std::uintmax_t& feeds, std::uintmax_t& returns) {
    const char* p = block.data();
    const char* end = p + block.size();
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i zero = _mm_setzero_si128();
    auto sum = [&zero](__m128i counts) {
        const __m128i halves = _mm_sad_epu8(counts, zero);
        return static_cast<std::uintmax_t>(_mm_cvtsi128_si32(halves)) +
               static_cast<std::uintmax_t>(_mm_cvtsi128_si32(_mm_srli_si128(halves, 8)));
    };
    while (end - p >= 16) {
        // Each byte lane counts to at most 255 before it is added up.
        __m128i feedCounts = zero, returnCounts = zero;
        for (int round = 0; round < 255 && end - p >= 16; ++round, p += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            feedCounts = _mm_sub_epi8(feedCounts, _mm_cmpeq_epi8(chunk, lf));
            returnCounts = _mm_sub_epi8(returnCounts, _mm_cmpeq_epi8(chunk, cr));
        }
        feeds += sum(feedCounts);
        returns += sum(returnCounts);
    }
#endif
    for (; p < end; ++p) {
        feeds += *p == '\n';
        returns += *p == '\r';
    }
}

}  // namespace

void LineTally::Add(std::string_view block) {
    if (ended) {
        return;
    }
    if (const void* z = std::memchr(block.data(), '\x1A', block.size())) {
        block =
            block.substr(0, static_cast<std::size_t>(static_cast<const char*>(z) - block.data()));
        ended = true;
    }
    bytes += block.size();
    CountFeedsAndReturns(block, feeds, carriageReturns);
}

std::uintmax_t LineTally::MostLines() const {
    if (bytes == carriageReturns) {
        return 0;  // nothing but CRs: no character at all
    }
    const std::uintmax_t characters = bytes - feeds - carriageReturns;
    return feeds + characters / kMaxStoredLine + 1;
}

std::size_t LineRoom(const LineTally& first, const LineTally& whole) {
    const std::uintmax_t most = whole.MostLines();
    if (first.bytes == 0 || most == 0) {
        return static_cast<std::size_t>(most);
    }
    const double perByte =
        static_cast<double>(first.MostLines()) / static_cast<double>(first.bytes);
    const double projected = perByte * static_cast<double>(whole.bytes) * 1.02 + 16;
    const double least = static_cast<double>(std::min(whole.feeds + 1, most));
    return static_cast<std::size_t>(std::clamp(projected, least, static_cast<double>(most)));
}

}  // namespace quelt
