// Writes the standard pairs of files the speed comparison runs on into one folder.
// Usage: quelt-make-pairs FOLDER

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "bench/pair_generator.h"

namespace {

bool Write(const std::string& path, const quelt::bench::Lines& lines) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::string text = quelt::bench::JoinLines(lines);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace quelt::bench;
    if (argc != 2) {
        std::cerr << "Usage: quelt-make-pairs FOLDER\n";
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = true;

    // 1: a 32,767-line source against a copy with about 1% of its lines changed.
    Lines source = CLikeSource(32767, 1);
    Lines changed = ChangedCopy(source, 0.01, 2);
    ok &= Write(dir + "/pair1-a.c", source) && Write(dir + "/pair1-b.c", changed);

    // 2: the same, with leading tabs turned into blanks on half the copy's lines.
    LeadingTabsToBlanks(changed, 3);
    ok &= Write(dir + "/pair2-a.c", source) && Write(dir + "/pair2-b.c", changed);

    // 3: two unrelated files of 32,767 lines.
    ok &= Write(dir + "/pair3-a.txt", UnrelatedLines(32767, 4, 'a')) &&
          Write(dir + "/pair3-b.txt", UnrelatedLines(32767, 5, 'b'));

    // 4: a million lines with about 0.1% changed.
    Lines big = CLikeSource(1000000, 6);
    ok &= Write(dir + "/pair4-a.c", big) && Write(dir + "/pair4-b.c", ChangedCopy(big, 0.001, 7));

    // 5: 200,000 lines of 300 characters, about 0.1% changed.
    Lines wide = LongLines(200000, 300, 8);
    ok &= Write(dir + "/pair5-a.txt", wide) &&
          Write(dir + "/pair5-b.txt", ChangedCopy(wide, 0.001, 9));

    // 6: 100,000 lines that are nearly all closing braces and blank lines, with a few edits of
    // braces and blanks: every look-ahead finds a partner at once, and the summary grows long.
    Lines braces = BraceLines(100000, 10);
    ok &=
        Write(dir + "/pair6-a.c", braces) && Write(dir + "/pair6-b.c", BraceEdits(braces, 40, 11));

    // 7: two unrelated files of 32,767 short lines that share a line now and then by chance.
    ok &= Write(dir + "/pair7-a.txt", ShortLines(32767, 12)) &&
          Write(dir + "/pair7-b.txt", ShortLines(32767, 13));

    // 8: a small source with about 0.1% changed: starting up and reading are most of the work.
    Lines small = CLikeSource(10000, 14);
    ok &= Write(dir + "/pair8-a.c", small) &&
          Write(dir + "/pair8-b.c", ChangedCopy(small, 0.001, 15));

    // 9: the growth series, 100,000, 1,000,000 and 4,000,000 lines with about 0.1% changed.
    const struct {
        const char* name;
        int lines;
    } series[] = {{"pair9-100k", 100000}, {"pair9-1m", 1000000}, {"pair9-4m", 4000000}};
    std::uint64_t seed = 16;
    for (const auto& step : series) {
        Lines base = CLikeSource(step.lines, seed++);
        ok &= Write(dir + "/" + step.name + "-a.c", base) &&
              Write(dir + "/" + step.name + "-b.c", ChangedCopy(base, 0.001, seed++));
    }

    if (!ok) {
        std::cerr << "quelt-make-pairs: cannot write into " << dir << '\n';
        return 1;
    }
    return 0;
}
