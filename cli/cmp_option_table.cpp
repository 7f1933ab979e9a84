/*
 * Holds the one table of options that both the parser and the help text are made from, and lays
 * out that help. CmpUsageText joins a fixed head, one block for each table entry and a fixed tail;
 * Synopsis makes the left column of a block and Wrapped sets the description beside it. A new
 * entry therefore appears in the help and is known to getopt_long at once, but ParseCmpArguments
 * still needs a case for its code, or it is refused as unknown.
 */
#include "cli/cmp_option_table.h"

#include <cstddef>
#include <string_view>

namespace quelt {

namespace {

using Arg = CmpArgumentKind;

// Where the help of an option starts, and the width it is wrapped to.
constexpr std::size_t kHelpColumn = 30;
// Leaves 80 - 30 = 50 characters for the description. The subtraction is unsigned, so this must
// stay greater than kHelpColumn.
constexpr std::size_t kWidth = 80;

// Printed just as it stands, without going through Wrapped, so its lines have to be broken by hand
// within the width. The empty line at its end sets it off from the first option.
const char* const kHead =
    R"(Usage: quelt-cmp [OPTION]... FILE1 FILE2
Compares two text files line by line, as the Match command of Quelt for Windows
does, and prints the Match Summary, one summary line per line, or the
differences as a unified or normal diff. FILE1 or FILE2 may be "-" for standard
input; standard input, a named pipe and process substitution are read once
into memory, with the same text rules as a file.

Settings: the settings file queltwin.ini in the settings directory
($XDG_CONFIG_HOME, else ~/.config) is read as the desktop program reads it, and
never written. The options below change the settings read, from left to right.
Options may stand anywhere, also after the file names; "--" ends the options.
A long option may be abbreviated to any unambiguous beginning, and its value
may follow an equals sign (--look-ahead=50).

The files are read as DOS text: carriage returns are dropped, and a line longer
than 254 characters goes on as the next line. Two parts of a file are never
compared: the rest of a line after a NUL character, and everything after a
Ctrl-Z character, which ends the file. Files that differ only there match.

)";

// The line feed right after the opening bracket is part of the text and makes the empty line below
// the last option.
const char* const kTail = R"(
The unified and normal diffs follow the match, not another way of comparing:
its look-ahead, its resynchronisation and its settings. Lines that the settings
leave out of the comparison (comments, ignored blank lines, text outside the
column range) never make a change of their own; a line that differs only there
is context. Where the look-ahead ran out, the rest of both files is one hunk.
Where these formats differ from diff's: the files are read as DOS text, so a
CR is dropped wherever it stands, a Ctrl-Z ends the file, a line ends at a NUL,
and a line longer than 254 characters is compared in parts; the diff shows the
lines as read, and patch turns FILE1 into FILE2 byte for byte only for plain
text with LF line ends. A last line without a line feed is marked "\ No newline
at end of file", which makes such files differ in these formats.

Exit status: 0 when the files match, 1 when they differ or the look-ahead ran
out, 2 on trouble (a file that cannot be loaded, a wrong command line). With
-u, -U, --normal and -q: 0 when there is nothing to print, 1 when there is, 2
on trouble. Messages go to standard error as "quelt-cmp: CAPTION: TEXT", with
the system's reason in brackets where it gave one.
)";

// The left column of an option: "  -u, --unified[=N]", "      --settings PATH", "  -U N".
std::string Synopsis(const CmpOption& o) {
    // For the unified option the pieces are two blanks, "-u", ", ", "--unified" and "[=N]". An
    // entry needs a letter or a long name, or there is nothing to show.
    std::string text = "  ";
    // Two blanks stand in for a missing letter, and two more for the ", ", so that long names
    // start in the same column with or without a letter.
    text += o.shortName ? std::string("-") + o.shortName : std::string("  ");
    text += o.shortName && o.longName ? ", " : "  ";
    if (o.longName) text += std::string("--") + o.longName;
    if (o.argument == Arg::Optional) {
        // The "[=" form tells the user that an optional value must be joined to the long name; as
        // a separate word it would be taken for a file.
        text += std::string("[=") + o.argumentName + "]";
    } else if (o.argument != Arg::None) {
        // An entry that takes an argument must have an argument name, because adding a null
        // pointer to a string is undefined. For two arguments the one name holds both words,
        // "START END".
        text += std::string(" ") + o.argumentName;
    }
    // Without a long name the text is "  -U   N" here: two blanks, the letter in columns 2 and 3,
    // then the two filler blanks at 4 and 5 that are cut out.
    if (!o.longName) text.erase(4, 2);  // "  -U N", not "  -U   N"
    return text;
}

// `paragraph` in lines of at most kWidth - kHelpColumn characters, each indented to
// kHelpColumn but the first, which goes after `first` when it fits there. "\n" breaks a line.
std::string Wrapped(std::string first, std::string_view paragraph) {
    const std::size_t width = kWidth - kHelpColumn;
    std::string out;
    std::string line;
    // Puts out the collected line and empties both strings. `first` is used up by the first call,
    // so later lines are padded from nothing and get the plain indent.
    auto endLine = [&] {
        // At least one blank must part the synopsis from its description.
        // "--no-ignore-blank-lines" with its indent has 29 characters and still fits;
        // "--custom-prefix-icase TEXT" has 32 and gets a line of its own.
        if (first.size() + 1 > kHelpColumn) {
            out += first + "\n";
            first.clear();
        }
        first.resize(kHelpColumn, ' ');
        out += first + line + "\n";
        first.clear();
        line.clear();
    };
    std::size_t at = 0;
    while (at < paragraph.size()) {
        // A break ends the line even when nothing has been collected, so two in a row give a line
        // of blanks only.
        if (paragraph[at] == '\n') {
            endLine();
            ++at;
            continue;
        }
        // Blanks only part the words: a run of them counts as one, and those at the start of a
        // line vanish.
        if (paragraph[at] == ' ') {
            ++at;
            continue;
        }
        std::size_t end = paragraph.find_first_of(" \n", at);
        if (end == std::string_view::npos) end = paragraph.size();
        const std::string_view word = paragraph.substr(at, end - at);
        // The 1 is the blank between the words, so a line may reach exactly 50 characters. A word
        // longer than that is not split; it stands alone and sticks out. The test for an empty
        // line keeps such a word from putting out an empty line first.
        if (!line.empty() && line.size() + 1 + word.size() > width) endLine();
        if (!line.empty()) line += ' ';
        line += word;
        // Stays on the separator, so that a line break right after a word is seen on the next
        // turn.
        at = end;
    }
    // An empty paragraph never gets here with text, and the result is then empty, without even the
    // synopsis. So an entry needs some help text to be listed at all.
    if (!line.empty()) endLine();
    return out;
}

}  // namespace

// Built on the first call and kept until the program ends, so the getopt table and the complaints
// can hold pointers into it. An entry gives the code, the letter (0 for none), the long name (null
// for none), the argument kind, the argument's name and the help. A new long name can make an
// abbreviation ambiguous that worked before: "--st" already fits both style and statuses.
const std::vector<CmpOption>& CmpOptionTable() {
    static const std::vector<CmpOption> table = {
        {kOptSettings, 0, "settings", Arg::Required, "PATH",
         "read the settings from the INI file PATH instead (a missing file gives the built-in "
         "settings, as a missing queltwin.ini does)"},
        {kOptNoSettings, 0, "no-settings", Arg::None, nullptr,
         "use the built-in settings (Comments on, everything else off, LookAhead 100, TabSize "
         "8, columns 0 to 255); of --settings and --no-settings the last one counts"},
        {kOptLookAhead, 0, "look-ahead", Arg::Required, "N",
         "LookAhead: how many lines ahead to look for the next match (read like atol, low 16 "
         "bits kept)"},
        {kOptTabSize, 0, "tab-size", Arg::Required, "N", "TabSize (low 16 bits kept)"},
        {kOptExpandTabs, 0, "expand-tabs", Arg::None, nullptr,
         "expand tabs to TabSize columns before comparing"},
        {kOptNoExpandTabs, 0, "no-expand-tabs", Arg::None, nullptr, "compare tabs as they are"},
        {kOptColumns, 0, "columns", Arg::Two, "START END",
         "compare only columns START to END (0 to 255, START below END)"},
        {kOptNoColumns, 0, "no-columns", Arg::None, nullptr, "compare whole lines"},
        {kOptIgnoreBlankLines, 0, "ignore-blank-lines", Arg::None, nullptr,
         "leave blank lines out of the comparison"},
        {kOptNoIgnoreBlankLines, 0, "no-ignore-blank-lines", Arg::None, nullptr,
         "compare blank lines"},
        {kOptComments, 0, "comments", Arg::None, nullptr,
         "leave comment lines out of the comparison"},
        {kOptNoComments, 0, "no-comments", Arg::None, nullptr, "compare comment lines as well"},
        {kOptStyle, 0, "style", Arg::Required, "N",
         "turn predefined comment style N on (repeatable):\n0 REM, 1 ;, 2 ', 3 rem, 4 //,\n"
         "5 /* */, 6 { }, 7 (* *)"},
        {kOptCustom, 0, "custom", Arg::Required, "TEXT",
         "a user comment string: a line that is TEXT after its leading blanks and tabs, letter "
         "case respected, is a comment; takes the next user string whose text is empty in the "
         "settings (six in all); TEXT keeps 199 characters"},
        {kOptCustomIcase, 0, "custom-icase", Arg::Required, "TEXT",
         "the same, ignoring letter case"},
        {kOptCustomPrefix, 0, "custom-prefix", Arg::Required, "TEXT",
         "the same, for lines that begin with TEXT"},
        {kOptCustomPrefixIcase, 0, "custom-prefix-icase", Arg::Required, "TEXT",
         "lines that begin with TEXT, ignoring letter case"},
        {kOptShortSummary, 0, "short-summary", Arg::None, nullptr,
         "name the files \"File1. \" and \"File2. \" in the summary"},
        {kOptFullNames, 0, "full-names", Arg::None, nullptr,
         "name the files by their names in the summary"},
        {kOptUnified, 'u', "unified", Arg::Optional, "N",
         "print a unified diff with N lines of context (3 without N) instead of the summary, "
         "its header naming both files with their last-write times"},
        {kOptContext, 'U', nullptr, Arg::Required, "N", "the same as --unified=N"},
        {kOptNormal, 0, "normal", Arg::None, nullptr,
         "print a diff in diff's normal format instead of the summary"},
        {kOptBrief, 'q', "brief", Arg::None, nullptr,
         "print only \"Files FILE1 and FILE2 differ\" when they differ as in the unified diff, "
         "and nothing when they do not"},
        {kOptCrlf, 0, "crlf", Arg::None, nullptr, "end the summary lines with CR LF instead of LF"},
        {kOptStatuses, 0, "statuses", Arg::None, nullptr,
         "first print the line statuses (0 unmatched, 1 matched, 2 differing, 3 comment) and "
         "the lists of differing lines (-1: a gap between two blocks) of both files, then "
         "\"summary:\" before the summary"},
        {kOptOutput, 'o', nullptr, Arg::Required, "FILE",
         "write the summary to FILE, with CR LF line ends, instead of to standard output; the "
         "statuses still go to standard output, without the \"summary:\" line; -o and --crlf "
         "are for the summary only. FILE is never one of the files compared, and a write that "
         "fails leaves an old FILE as it was"},
        {kOptHelp, 'h', "help", Arg::None, nullptr, "show this text"},
        {kOptVersion, 0, "version", Arg::None, nullptr, "show the program's version"},
    };
    return table;
}

std::string CmpUsageText() {
    std::string text = kHead;
    // The options are listed in table order, so moving an entry moves it in the help too; how the
    // options are read does not depend on that order.
    for (const CmpOption& o : CmpOptionTable()) text += Wrapped(Synopsis(o), o.help);
    text += kTail;
    return text;
}

}  // namespace quelt
