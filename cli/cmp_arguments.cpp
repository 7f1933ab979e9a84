#include "cli/cmp_arguments.h"

#include <cstddef>
#include <string_view>

#include "settings/number_text.h"
#include "settings/program_name.h"

namespace quelt {
namespace {

CmpArgumentError Usage(const std::string& complaint) {
    return {"quelt-cmp: " + complaint + "\n" + kCmpUsageHint};
}

// A column bound as the Match options dialog checks it: digits and '+' only, 0 to 255 as a
// whole number.
bool ColumnInRange(std::string_view text) {
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || c == '+'))
            return false;
    }
    // A long number wraps when read: more than three significant digits in the part that is
    // read (an optional '+', then digits) is out of range.
    std::string_view digits = text.substr(text.empty() || text[0] != '+' ? 0 : 1);
    digits = digits.substr(0, digits.find('+'));
    const std::size_t significant = digits.find_first_not_of('0');
    if (significant != std::string_view::npos && digits.size() - significant > 3)
        return false;
    const std::int64_t value = ReadNumber(text);
    return value >= 0 && value <= 255;
}

bool IsDigits(std::string_view text) {
    if (text.empty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

}  // namespace

std::optional<CmpArgumentError> ParseCmpArguments(const std::vector<std::string>& words,
                                                  CmpArguments& a) {
    using Kind = SettingOverride::Kind;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (optionsEnded || w.empty() || w[0] != '-' || w == "-") {
            a.files.push_back(w);
            continue;
        }
        // The next word, for an option that takes one.
        auto value = [&](std::string& out) {
            if (i + 1 >= words.size())
                return false;
            out = words[++i];
            return true;
        };
        auto flag = [&](Kind kind, bool on) {
            SettingOverride o{kind};
            o.on = on;
            a.overrides.push_back(o);
        };
        auto custom = [&](bool ignoreCase, bool leading) {
            SettingOverride o{Kind::Custom};
            o.ignoreCase = ignoreCase;
            o.leading = leading;
            if (!value(o.text))
                return false;
            // A user string holds 199 characters, as the Match options dialog edits it.
            if (o.text.size() > OptionClass::kValueSize - 1)
                o.text.resize(OptionClass::kValueSize - 1);
            a.overrides.push_back(o);
            return true;
        };
        std::string arg, arg2;
        bool missing = false;

        if (w == "--") {
            optionsEnded = true;
        } else if (w == "-h" || w == "--help") {
            a.action = CmpArguments::Action::Help;
            return std::nullopt;
        } else if (w == "--version") {
            a.action = CmpArguments::Action::Version;
            return std::nullopt;
        } else if (w == "--settings") {
            missing = !value(a.settingsPath);
            a.settings = CmpArguments::Settings::Path;
        } else if (w == "--no-settings") {
            a.settings = CmpArguments::Settings::None;
        } else if (w == "--look-ahead" || w == "--tab-size") {
            if (!(missing = !value(arg))) {
                SettingOverride o{w == "--look-ahead" ? Kind::LookAhead : Kind::TabSize};
                o.number = Low16Signed(ReadNumber(arg));
                a.overrides.push_back(o);
            }
        } else if (w == "--expand-tabs" || w == "--no-expand-tabs") {
            flag(Kind::ExpandTabs, w == "--expand-tabs");
        } else if (w == "--columns") {
            missing = !value(arg) || !value(arg2);
            if (!missing) {
                SettingOverride o{Kind::Columns};
                o.number = Low16Signed(ReadNumber(arg));
                o.number2 = Low16Signed(ReadNumber(arg2));
                // The same checks, in the same order, as the Match options dialog.
                if (o.number >= o.number2) {
                    return CmpArgumentError{std::string(kAppName) +
                                            ": Start column must be less than end column"};
                }
                if (!ColumnInRange(arg) || !ColumnInRange(arg2)) {
                    return CmpArgumentError{std::string(kAppName) +
                                            ": Value is not in the range 0 to 255."};
                }
                a.overrides.push_back(o);
            }
        } else if (w == "--no-columns") {
            a.overrides.push_back(SettingOverride{Kind::NoColumns});
        } else if (w == "--ignore-blank-lines" || w == "--no-ignore-blank-lines") {
            flag(Kind::IgnoreBlankLines, w == "--ignore-blank-lines");
        } else if (w == "--comments" || w == "--no-comments") {
            flag(Kind::Comments, w == "--comments");
        } else if (w == "--style") {
            if (!(missing = !value(arg))) {
                // Judged by its digits: a long number wraps when read and could pass as small.
                const std::size_t significant = arg.find_first_not_of('0');
                const bool style = IsDigits(arg) && (significant == std::string::npos ||
                                                     (significant + 1 == arg.size() &&
                                                      arg.back() <= '7'));
                if (!style) {
                    return Usage("--style takes a comment style from 0 to 7, not '" + arg + "'");
                }
                SettingOverride o{Kind::Style};
                o.number = static_cast<std::int16_t>(ReadNumber(arg));
                a.overrides.push_back(o);
            }
        } else if (w == "--custom") {
            missing = !custom(false, false);
        } else if (w == "--custom-icase") {
            missing = !custom(true, false);
        } else if (w == "--custom-prefix") {
            missing = !custom(false, true);
        } else if (w == "--custom-prefix-icase") {
            missing = !custom(true, true);
        } else if (w == "--short-summary" || w == "--full-names") {
            flag(Kind::ShortSummary, w == "--short-summary");
        } else if (w == "--crlf") {
            a.crlf = true;
        } else if (w == "--statuses") {
            a.statuses = true;
        } else if (w == "-o") {
            if (!(missing = !value(arg)))
                a.outputFile = arg;
        } else {
            return Usage("unknown option '" + w + "'");
        }
        if (missing)
            return Usage("option '" + w + "' needs an argument");
    }
    if (a.files.size() != 2) {
        return Usage("two files to compare are needed, " + std::to_string(a.files.size()) +
                     " given");
    }
    return std::nullopt;
}

std::optional<CmpArgumentError> ApplyOverrides(const std::vector<SettingOverride>& overrides,
                                               OptionClass& o) {
    using Kind = SettingOverride::Kind;
    std::vector<int> freeSlots;
    for (int n = 0; n < OptionClass::kCustomCount; ++n) {
        if (o.Value[n].empty())
            freeSlots.push_back(n);
    }
    std::size_t nextFree = 0;
    for (const SettingOverride& x : overrides) {
        switch (x.kind) {
            case Kind::LookAhead:
                o.LookAhead = x.number;
                break;
            case Kind::TabSize:
                o.TabSize = x.number;
                break;
            case Kind::ExpandTabs:
                o.ExpandTabs = x.on;
                break;
            case Kind::Columns:
                o.RestrictColumns = 1;
                o.StartColumn = static_cast<std::uint16_t>(x.number);
                o.EndColumn = static_cast<std::uint16_t>(x.number2);
                break;
            case Kind::NoColumns:
                o.RestrictColumns = 0;
                break;
            case Kind::IgnoreBlankLines:
                o.IgnoreBlankLines = x.on;
                break;
            case Kind::Comments:
                o.Comments = x.on;
                break;
            case Kind::Style:
                o.Specific[x.number] = 1;
                break;
            case Kind::ShortSummary:
                o.ShortSummary = x.on;
                break;
            case Kind::Custom: {
                if (nextFree == freeSlots.size()) {
                    return Usage("no free user comment string is left for '" + x.text + "'");
                }
                const int n = freeSlots[nextFree++];
                o.Value[n] = x.text;
                o.Use[n] = 1;
                o.Caseignore[n] = x.ignoreCase;
                o.LeadingSubstring[n] = x.leading;
                break;
            }
        }
    }
    o.SyncCustomStrings();
    return std::nullopt;
}

std::string CmpUsageText() {
    return R"(Usage: quelt-cmp [OPTION]... FILE1 FILE2
Compares two text files line by line, as the Match command of Quelt for Windows does, and
prints the Match Summary, one summary line per line.

Settings: the settings file queltwin.ini in the settings directory ($XDG_CONFIG_HOME, else
~/.config) is read as the desktop program reads it, and never written. The options below change
the settings read, from left to right. Options may stand anywhere, also after the file names;
"--" ends the options.

The files are read as DOS text: carriage returns are dropped, and a line longer than 254
characters goes on as the next line. Two parts of a file are never compared: the rest of a line
after a NUL character, and everything after a Ctrl-Z character, which ends the file. Files that
differ only there match.

      --settings PATH         read the settings from the INI file PATH instead (a missing
                              file gives the built-in settings, as a missing queltwin.ini does)
      --no-settings           use the built-in settings (Comments on, everything else off,
                              LookAhead 100, TabSize 8, columns 0 to 255); of --settings and
                              --no-settings the last one counts
      --look-ahead N          LookAhead: how many lines ahead to look for the next match
                              (read like atol, low 16 bits kept)
      --tab-size N            TabSize (low 16 bits kept)
      --expand-tabs           expand tabs to TabSize columns before comparing
      --no-expand-tabs        compare tabs as they are
      --columns START END     compare only columns START to END (0 to 255, START < END)
      --no-columns            compare whole lines
      --ignore-blank-lines    leave blank lines out of the comparison
      --no-ignore-blank-lines compare blank lines
      --comments              leave comment lines out of the comparison
      --no-comments           compare comment lines as well
      --style N               turn predefined comment style N on (repeatable):
                              0 REM, 1 ;, 2 ', 3 rem, 4 //, 5 /* */, 6 { }, 7 (* *)
      --custom TEXT           a user comment string: a line that is TEXT after its leading
                              blanks and tabs, letter case respected, is a comment; takes the
                              next user string whose text is empty in the settings (six in
                              all); TEXT keeps 199 characters
      --custom-icase TEXT     the same, ignoring letter case
      --custom-prefix TEXT    the same, for lines that begin with TEXT
      --custom-prefix-icase TEXT
                              lines that begin with TEXT, ignoring letter case
      --short-summary         name the files "File1. " and "File2. " in the summary
      --full-names            name the files by their names in the summary
      --crlf                  end the summary lines with CR LF instead of LF
      --statuses              first print the line statuses (0 unmatched, 1 matched,
                              2 differing, 3 comment) and the lists of differing lines
                              (-1: a gap between two blocks) of both files, then "summary:"
  -o FILE                     write the summary to FILE, with CR LF line ends, instead of to
                              standard output; the statuses still go to standard output,
                              without the "summary:" line. FILE is never one of the files
                              compared, and a write that fails leaves an old FILE as it was
  -h, --help                  show this text
      --version               show the program's version

Exit status: 0 when the files match, 1 when they differ or the look-ahead ran out,
2 on trouble (a file that cannot be loaded, a wrong command line). Messages go to standard
error as CAPTION: TEXT.
)";
}

}  // namespace quelt
