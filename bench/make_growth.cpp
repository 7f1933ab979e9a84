// Writes pair 9, the growth series: C-like sources of 250,000, 500,000, 1,000,000, 2,000,000
// and 4,000,000 lines, each against a copy with about 0.1% of its lines changed, as
// pair9-LINES-a.c and pair9-LINES-b.c. The series shows how reading, matching and showing a
// pair grow with its length; the largest is the pair the desktop program must stay responsive
// on. Deterministic: the same files on every machine.
// Usage: quelt-make-growth FOLDER [LINES]   (LINES: only the pair of that many lines)

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "bench/pair_generator.h"

namespace {

constexpr int kSeries[] = {250000, 500000, 1000000, 2000000, 4000000};

bool Write(const std::string& path, const quelt::bench::Lines& lines) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::string text = quelt::bench::JoinLines(lines);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace quelt::bench;
    if (argc < 2 || argc > 3) {
        std::cerr << "Usage: quelt-make-growth FOLDER [LINES]\n";
        return 2;
    }
    const std::string dir = argv[1];
    const int only = argc == 3 ? std::atoi(argv[2]) : 0;
    bool known = only == 0;
    for (int lines : kSeries) {
        if (only != 0 && lines != only) continue;
        known = true;
        // Seeds of their own per size: each pair stands alone, not as a prefix of the next.
        const auto seed = static_cast<std::uint64_t>(lines);
        const Lines source = CLikeSource(lines, seed);
        const std::string stem = dir + "/pair9-" + std::to_string(lines);
        if (!Write(stem + "-a.c", source) ||
            !Write(stem + "-b.c", ChangedCopy(source, 0.001, seed + 1))) {
            std::cerr << "quelt-make-growth: cannot write into " << dir << '\n';
            return 1;
        }
    }
    if (!known) {
        std::cerr << "quelt-make-growth: LINES is one of 250000 500000 1000000 2000000 4000000\n";
        return 2;
    }
    return 0;
}
