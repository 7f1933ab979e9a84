#include "engine/resync_index.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace quelt {
namespace {

// The index against a plain map from hash to offsets, with more additions than Reset made room
// for (so the table grows while holding entries) and with hashes that share their high half or
// their low bits, so that they land on the same slots.
TEST(ResyncIndex, GivesTheSmallestAcceptedOffsetUnderEachHash) {
    std::mt19937_64 rng(99);
    ResyncIndex index;
    for (int round = 0; round < 20; ++round) {
        index.Reset(static_cast<std::size_t>(rng() % 3000));  // room for more or for fewer
        std::map<std::uint64_t, std::vector<int>> reference;
        std::vector<std::uint64_t> hashes;
        int additions = 100 + round * 400;
        for (int offset = 0; offset < additions; ++offset) {
            std::uint64_t hash;
            if (!hashes.empty() && rng() % 3 == 0) {
                hash = hashes[rng() % hashes.size()];  // a line seen before
            } else if (!hashes.empty() && rng() % 5 == 0) {
                std::uint64_t other = hashes[rng() % hashes.size()];
                hash = rng() % 2 ? (other & ~0xFFFFFFFFull) | (rng() & 0xFFFFFFFFull) | 1
                                 : (other & 0xFFFFFFFFull) | (rng() & ~0xFFFFFFFFull) | 1;
            } else {
                hash = rng() | 1;
            }
            hashes.push_back(hash);
            index.Add(hash, offset);
            reference[hash].push_back(offset);
        }
        for (const auto& [hash, offsets] : reference) {
            // Accept only offsets above a bar: the first one above it must come back.
            int bar = offsets[rng() % offsets.size()];
            int want = -1;
            for (int o : offsets) {
                if (o >= bar) {
                    want = o;
                    break;
                }
            }
            // clang 14 cannot capture a structured binding in a lambda.
            const std::uint64_t asked = hash;
            int got = index.FindFirst(asked, [&](int o) {
                EXPECT_EQ(hashes[static_cast<std::size_t>(o)], asked) << "offset of another hash";
                return o >= bar;
            });
            ASSERT_EQ(got, want) << "round " << round;
        }
        EXPECT_EQ(index.FindFirst(0x8000000000000001ull, [](int) { return true; }), -1);
    }
}

TEST(ResyncIndex, ResetForgetsEverything) {
    ResyncIndex index;
    index.Reset(4);
    index.Add(0x1235, 0);
    index.Add(0x1235, 1);
    ASSERT_EQ(index.FindFirst(0x1235, [](int) { return true; }), 0);
    index.Reset(4);
    EXPECT_EQ(index.FindFirst(0x1235, [](int) { return true; }), -1);
    index.Add(0x1235, 7);
    EXPECT_EQ(index.FindFirst(0x1235, [](int) { return true; }), 7);
}

}  // namespace
}  // namespace quelt
