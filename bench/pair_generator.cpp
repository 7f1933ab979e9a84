/*
 * Builds the synthetic texts that the benchmarks and the pair-writing programs run on, as lists of
 * lines without their line ends. One group of functions makes a base text from a line count and a
 * seed; the other derives an edited version of a text, and JoinLines turns a list into the bytes
 * of a file. Each generator starts an Rng of its own from its seed, so calls share no state.
 * Within a call the draws form one sequence: adding or dropping a draw alters the lines after it.
 */
#include "bench/pair_generator.h"

#include <array>

namespace quelt::bench {

// These are the SplitMix64 steps: the state advances by a fixed odd number, wrapping at 64 bits,
// and only the returned copy is mixed. Any seed will do, zero included.
std::uint64_t Rng::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

namespace {

const std::array<const char*, 16> kWords = {"count", "index", "value", "buffer", "length", "result",
                                            "next",  "node",  "total", "limit",  "start",  "state",
                                            "flags", "entry", "item",  "size"};

// Gives 1,616 different words: the 16 bare ones and each with a number from 0 to 99. Words
// therefore repeat often within a file and between files.
std::string Word(Rng& rng) {
    std::string w = kWords[static_cast<std::size_t>(rng.Below(static_cast<int>(kWords.size())))];
    if (rng.Chance(0.6)) {
        w += std::to_string(rng.Below(100));
    }
    return w;
}

// The text has no indent; callers put it in front. The "if" opens no brace, so a statement never
// changes the caller's depth.
std::string Statement(Rng& rng) {
    switch (rng.Below(6)) {
        case 0:
            return "int " + Word(rng) + " = " + std::to_string(rng.Below(1000)) + ";";
        case 1:
            return Word(rng) + " = " + Word(rng) + "(" + Word(rng) + ", " + Word(rng) + ");";
        case 2:
            return "if (" + Word(rng) + " > " + Word(rng) + ")";
        case 3:
            return "return " + Word(rng) + ";";
        case 4:
            return Word(rng) + "->" + Word(rng) + " += " + std::to_string(rng.Below(10)) + ";";
        default:
            return "printf(\"%d\\n\", " + Word(rng) + ");";
    }
}

}  // namespace

// Keeps the nesting depth between 0 and 4, where 0 is outside a function. The text may stop inside
// an open function, since the count alone ends the loop.
Lines CLikeSource(int count, std::uint64_t seed) {
    Rng rng(seed);
    Lines lines;
    lines.reserve(static_cast<std::size_t>(count));
    int depth = 0;
    while (static_cast<int>(lines.size()) < count) {
        std::string indent(static_cast<std::size_t>(depth), '\t');
        int pick = rng.Below(20);
        if (depth == 0) {
            if (pick < 3) {
                lines.push_back("");
            } else if (pick < 5) {
                lines.push_back("/* " + Word(rng) + " " + Word(rng) + " */");
            } else {
                lines.push_back("static int " + Word(rng) + "(int " + Word(rng) + ")");
                lines.push_back("{");
                depth = 1;
            }
        } else if (pick < 1) {
            lines.push_back("");
        } else if (pick < 3) {
            lines.push_back(indent + "// " + Word(rng) + " " + Word(rng));
        } else if (pick < 5 && depth < 4) {
            // At depth 4 picks 3 and 4 fall through to the closing brace, which raises its chance
            // there from 3 in 20 to 5 in 20.
            lines.push_back(indent + "while (" + Word(rng) + " < " + Word(rng) + ") {");
            ++depth;
        } else if (pick < 8) {
            // The depth drops first, so the brace lines up with the line that opened the block;
            // indent still holds the deeper level. From depth 1 this ends the function.
            --depth;
            lines.push_back(std::string(static_cast<std::size_t>(depth), '\t') + "}");
        } else {
            lines.push_back(indent + Statement(rng));
        }
    }
    // A function's head adds two lines at once and can overshoot by one, so the surplus is cut.
    lines.resize(static_cast<std::size_t>(count));
    return lines;
}

// With a fraction of 0.01 a block starts at about 18 of 10,000 lines, and 18 blocks of 5.5 lines
// touch about 100. Change, insertion and deletion are equally likely.
Lines ChangedCopy(const Lines& base, double fraction, std::uint64_t seed) {
    Rng rng(seed);
    Lines copy;
    copy.reserve(base.size() + base.size() / 50);
    // A block of 5.5 lines on average starts at a line with this chance.
    const double blockChance = fraction / 5.5;
    for (std::size_t i = 0; i < base.size();) {
        if (!rng.Chance(blockChance)) {
            copy.push_back(base[i++]);
            continue;
        }
        int length = 1 + rng.Below(10);
        switch (rng.Below(3)) {
            case 0:  // change
                for (int k = 0; k < length && i < base.size(); ++k, ++i) {
                    copy.push_back(base[i] + " /* changed " + std::to_string(rng.Below(1000)) +
                                   " */");
                }
                break;
            case 1:  // insertion
                for (int k = 0; k < length; ++k) {
                    copy.push_back("\tinserted_" + std::to_string(rng.Next() % 100000) + "();");
                }
                // Takes the base line the block was put before, so that an insertion also moves on
                // through the base.
                copy.push_back(base[i++]);
                break;
            default:  // deletion
                // May step past the end of the base; the loop's condition then ends the copy.
                i += static_cast<std::size_t>(length);
                break;
        }
    }
    return copy;
}

void LeadingTabsToBlanks(Lines& lines, std::uint64_t seed) {
    Rng rng(seed);
    for (std::string& line : lines) {
        if (!rng.Chance(0.5)) {
            continue;
        }
        std::size_t tabs = line.find_first_not_of('\t');
        // An empty line or one of tabs alone has no other character; its whole length then counts
        // as tabs, and substr gets a valid position. "\t\tx" becomes 16 blanks and "x".
        if (tabs == std::string::npos) {
            tabs = line.size();
        }
        line = std::string(tabs * 8, ' ') + line.substr(tabs);
    }
}

Lines UnrelatedLines(int count, std::uint64_t seed, char tag) {
    Rng rng(seed);
    Lines lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::string line(1, tag);
        int words = 2 + rng.Below(6);
        for (int w = 0; w < words; ++w) {
            line += ' ';
            line += Word(rng);
        }
        // The line's index at the end keeps lines within one file distinct, and the tag in front
        // separates files given different tags.
        line += " " + std::to_string(i);
        lines.push_back(std::move(line));
    }
    return lines;
}

Lines LongLines(int count, int width, std::uint64_t seed) {
    Rng rng(seed);
    Lines lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::string line = std::to_string(i) + ":";
        while (static_cast<int>(line.size()) < width) {
            line += ' ';
            line += Word(rng);
        }
        // The last word may run over the width, so the line is cut to exactly that many
        // characters.
        line.resize(static_cast<std::size_t>(width));
        lines.push_back(std::move(line));
    }
    return lines;
}

namespace {

// Half of the results are "}", a quarter "\t}" and a quarter empty, so equal lines are found
// almost everywhere.
std::string BraceOrBlank(Rng& rng) {
    switch (rng.Below(4)) {
        case 0:
            return "";
        case 1:
            return "\t}";
        default:
            return "}";
    }
}

}  // namespace

Lines BraceLines(int count, std::uint64_t seed) {
    Rng rng(seed);
    Lines lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        lines.push_back(rng.Chance(0.95) ? BraceOrBlank(rng) : "\t" + Statement(rng));
    }
    return lines;
}

Lines BraceEdits(const Lines& base, int edits, std::uint64_t seed) {
    Rng rng(seed);
    Lines copy;
    copy.reserve(base.size() + static_cast<std::size_t>(edits) * 10);
    // Gives about the wanted number of blocks, not an exact one: 40 edits in 100,000 lines make a
    // chance of 0.0004 a line.
    const double blockChance = static_cast<double>(edits) / static_cast<double>(base.size());
    for (std::size_t i = 0; i < base.size();) {
        if (!rng.Chance(blockChance)) {
            copy.push_back(base[i++]);
            continue;
        }
        const int length = 1 + rng.Below(10);
        const int kind = rng.Below(3);
        // Kind 0 inserts, 1 deletes and 2 replaces. Replacement lines are drawn afresh, so some
        // can equal the lines they stand for.
        if (kind != 1) {  // an insertion or a replacement
            for (int k = 0; k < length; ++k) {
                copy.push_back(BraceOrBlank(rng));
            }
        }
        if (kind != 0) {  // a deletion or a replacement
            i += static_cast<std::size_t>(length);
        } else {
            copy.push_back(base[i++]);
        }
    }
    return copy;
}

// Lines carry no index or tag, so two files from different seeds can share a line by chance,
// mostly one of the single-word fifth.
Lines ShortLines(int count, std::uint64_t seed) {
    Rng rng(seed);
    Lines lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::string line = Word(rng);
        if (rng.Chance(0.8)) {
            line += ' ';
            line += Word(rng);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// Every line gets a line end, the last one too: "a" and "" give "a\n\n". An empty list gives an
// empty text.
std::string JoinLines(const Lines& lines) {
    std::size_t bytes = 0;
    for (const std::string& l : lines) {
        bytes += l.size() + 1;
    }
    std::string out;
    out.reserve(bytes);
    for (const std::string& l : lines) {
        out += l;
        out += '\n';
    }
    return out;
}

}  // namespace quelt::bench
