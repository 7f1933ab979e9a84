#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quelt::bench {

using Lines = std::vector<std::string>;

// A small deterministic generator (splitmix64), so that every machine makes the same files.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    bool Chance(double p) { return static_cast<double>(Next() >> 11) * 0x1.0p-53 < p; }

private:
    std::uint64_t state_;
};

// Lines that look like C: tab indents, braces, blank lines, statements, // and /* */ comments.
Lines CLikeSource(int count, std::uint64_t seed);

// A copy of `base` with about `fraction` of its lines touched, in scattered blocks of 1 to 10
// lines, each block a change, an insertion or a deletion.
Lines ChangedCopy(const Lines& base, double fraction, std::uint64_t seed);

// Turns the leading tabs of about half of the lines into 8 blanks each.
void LeadingTabsToBlanks(Lines& lines, std::uint64_t seed);

// Lines of random words in which no line of one seed equals a line of another: the file pairs
// that never resynchronise.
Lines UnrelatedLines(int count, std::uint64_t seed, char tag);

// Lines of exactly `width` characters of program-like text.
Lines LongLines(int count, int width, std::uint64_t seed);

// Lines of which about 95% are a lone closing brace or blank, the rest short statements: almost
// every line of one file equals thousands of lines of the other.
Lines BraceLines(int count, std::uint64_t seed);

// A copy of `base` with `edits` scattered blocks of 1 to 10 lines inserted, deleted or replaced;
// what is inserted is again braces and blank lines.
Lines BraceEdits(const Lines& base, int edits, std::uint64_t seed);

// Short lines of one or two words: two seeds give files that share a line now and then by
// chance, so that almost every line of a match is reported.
Lines ShortLines(int count, std::uint64_t seed);

// The lines, each ending in a line feed.
std::string JoinLines(const Lines& lines);

}  // namespace quelt::bench
