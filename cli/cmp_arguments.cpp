/*
 * Turns the words of the command line into a CmpArguments, and later lays its overrides over a
 * loaded settings record. ParseCmpArguments hands the words to getopt_long with a table built from
 * CmpOptionTable, and gathers each settings option as a SettingOverride in the order given.
 * ApplyOverrides then replays that list, so the record must be loaded between the two calls. Both
 * return an empty optional on success and a ready message on failure. getopt_long keeps its place
 * in process-wide variables, so two readings must not overlap.
 */
#include "cli/cmp_arguments.h"

#include <getopt.h>

#include <cstddef>
#include <string_view>

#include "cli/cmp_messages.h"
#include "cli/cmp_option_table.h"
#include "report/unified_diff.h"
#include "settings/number_text.h"
#include "settings/program_name.h"

namespace quelt {
namespace {

// The message takes three lines on the screen: the complaint after the program's prefix, then the
// two lines of the hint.
CmpArgumentError Usage(const std::string& complaint) {
    return {kCmpMessagePrefix + complaint + "\n" + kCmpUsageHint};
}

// An empty text is no number, so "--unified=" is refused as a context length instead of being read
// as 0.
bool IsDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The option table as getopt_long reads it.
struct GetoptTable {
    std::string shortOptions;
    std::vector<option> longOptions;  // ends with an entry of zeros
};

// Built on the first call and kept, because getopt_long works on bare pointers into both members.
// The long names are not copied; they point at the strings of the option table.
const GetoptTable& TheGetoptTable() {
    static const GetoptTable table = [] {
        GetoptTable t;
        // "-": the words that are no options come in their place, as code 1, whatever
        // POSIXLY_CORRECT says; ":": a missing argument is told apart from an unknown option.
        t.shortOptions = "-:";
        for (const CmpOption& o : CmpOptionTable()) {
            // An option with two arguments is announced as taking one. ParseCmpArguments fetches
            // the second word itself.
            const int has = o.argument == CmpArgumentKind::None       ? no_argument
                            : o.argument == CmpArgumentKind::Optional ? optional_argument
                                                                      : required_argument;
            if (o.shortName) {
                // With no colon for 'u', "-u 5" leaves 5 to be read as a file name, and "-u5" is
                // refused as the unknown option '-5'.
                t.shortOptions += o.shortName;
                // A short option takes a value only where it must (-U N, not -u N).
                if (has == required_argument) t.shortOptions += ':';
            }
            // With a null flag pointer getopt_long returns the code itself. For the short form it
            // returns the letter, so an option that has both forms needs its letter as its code to
            // reach the same case of the switch.
            if (o.longName) t.longOptions.push_back({o.longName, has, nullptr, o.code});
        }
        // getopt_long finds the end of the array by this entry, so it must stay behind the last
        // option.
        t.longOptions.push_back({nullptr, 0, nullptr, 0});
        return t;
    }();
    return table;
}

// What getopt_long refused (code '?' or ':') in `word`, the word it was reading.
CmpArgumentError Complaint(int code, const std::string& word) {
    if (word.rfind("--", 0) == 0) {
        // For "--uni=3" the '=' is at 5, so 3 characters, "uni", are taken. Without '=' the count
        // is npos - 2, which substr cuts to the end of the word.
        const std::string name = word.substr(2, word.find('=') - 2);
        const CmpOption* exact = nullptr;
        std::vector<const CmpOption*> beginning;
        // getopt_long gives the same '?' for an unknown name, an ambiguous one and an unwanted
        // value, so the name is looked up again to tell them apart.
        for (const CmpOption& o : CmpOptionTable()) {
            if (!o.longName || std::string_view(o.longName).substr(0, name.size()) != name)
                continue;
            beginning.push_back(&o);
            if (name == o.longName) exact = &o;
        }
        // A full name wins over longer names that begin with it: "--custom" is exact although
        // "--custom-icase" and others start the same way. "--no-co" fits both no-columns and
        // no-comments and is ambiguous.
        const CmpOption* o = exact ? exact : beginning.size() == 1 ? beginning[0] : nullptr;
        if (!o && beginning.size() > 1) {
            std::string possible;
            for (const CmpOption* b : beginning)
                possible += std::string(" '--") + b->longName + "'";
            return Usage("option '" + word + "' is ambiguous; possibilities:" + possible);
        }
        if (!o) return Usage("unknown option '" + word + "'");
        if (code == ':')
            return Usage(std::string("option '--") + o->longName + "' needs an argument");
        // The option is known and no value is missing, so what is left is a value given to an
        // option that takes none, as in "--brief=1".
        return Usage(std::string("option '--") + o->longName + "' doesn't allow an argument");
    }
    // The letter comes from optopt and not from the word, since one word can hold several letters:
    // "-qx" is reported as '-x'.
    const std::string option = std::string("-") + static_cast<char>(optopt);
    if (code == ':') return Usage("option '" + option + "' needs an argument");
    return Usage("unknown option '" + option + "'");
}

// A number of context lines: decimal digits only.
bool ReadContext(const std::string& text, int& lines) {
    // Nine digits reach at most 999,999,999, which fits an int, so stoi cannot overflow. Leading
    // zeros count towards the nine.
    if (!IsDigits(text) || text.size() > 9) return false;
    lines = std::stoi(text);
    return true;
}

// A column bound as the Match options dialog checks it: digits and '+' only, 0 to 255 as a
// whole number.
bool ColumnInRange(std::string_view text) {
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || c == '+')) return false;
    }
    // A long number wraps when read: more than three significant digits in the part that is
    // read (an optional '+', then digits) is out of range.
    std::string_view digits = text.substr(text.empty() || text[0] != '+' ? 0 : 1);
    // The part read ends at the next '+'; without one, find gives npos and the whole text stays.
    digits = digits.substr(0, digits.find('+'));
    // "+0255" leaves "0255", whose first significant digit is at 1: three digits, accepted. "1000"
    // has four and is refused before its value matters. Zeros alone give npos and pass on to the
    // value check.
    const std::size_t significant = digits.find_first_not_of('0');
    if (significant != std::string_view::npos && digits.size() - significant > 3) return false;
    const std::int64_t value = ReadNumber(text);
    return value >= 0 && value <= 255;
}

}  // namespace

// Fills `a` while it reads, so after an error it is partly set and should not be used. Help and
// Version return at once, before the checks at the end: "-h --bogus" shows the help, "--bogus -h"
// is a complaint. The caller must therefore look at the action before it counts on two files.
std::optional<CmpArgumentError> ParseCmpArguments(const std::vector<std::string>& words,
                                                  CmpArguments& a) {
    using Kind = SettingOverride::Kind;
    const GetoptTable& table = TheGetoptTable();
    // getopt_long wants writable char pointers and a program name at index 0, so the words are
    // copied behind a made-up first one. argv points into these strings, so `copies` must not
    // change once argv is filled.
    std::vector<std::string> copies;
    copies.reserve(words.size() + 1);
    copies.emplace_back("quelt-cmp");
    copies.insert(copies.end(), words.begin(), words.end());
    std::vector<char*> argv;
    for (std::string& word : copies) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(copies.size());

    bool unified = false;
    bool normal = false;
    bool brief = false;
    optind = 0;  // a fresh start of the reading, every time
    opterr = 0;  // the complaints are made here, with the usage hint
    for (;;) {
        // The index of the word about to be read, kept for the complaints because optind may have
        // moved on afterwards. On the first turn optind is 0, which stands for word 1. The words
        // are not reordered in this mode, so the index fits `copies` too.
        const int before = optind < 1 ? 1 : optind;
        const int code = getopt_long(argc, argv.data(), table.shortOptions.c_str(),
                                     table.longOptions.data(), nullptr);
        if (code == -1) break;
        // A lone "-" arrives here as well and is kept as a file name.
        if (code == 1) {  // a word that is no option, in its place among the options
            a.files.emplace_back(optarg);
            continue;
        }
        if (code == '?' || code == ':')
            return Complaint(code, copies[static_cast<std::size_t>(before)]);

        // A missing value and an empty one look the same in `arg`; where the difference matters,
        // optarg itself is tested.
        const std::string arg = optarg ? optarg : "";
        auto flag = [&](Kind kind, bool on) {
            SettingOverride o{kind};
            o.on = on;
            a.overrides.push_back(o);
        };
        auto custom = [&](bool ignoreCase, bool leading) {
            SettingOverride o{Kind::Custom};
            o.ignoreCase = ignoreCase;
            o.leading = leading;
            o.text = arg;
            // A user string holds 199 characters, as the Match options dialog edits it.
            if (o.text.size() > OptionClass::kValueSize - 1)
                o.text.resize(OptionClass::kValueSize - 1);
            a.overrides.push_back(o);
        };
        switch (code) {
            case kOptHelp:
                a.action = CmpArguments::Action::Help;
                return std::nullopt;
            case kOptVersion:
                a.action = CmpArguments::Action::Version;
                return std::nullopt;
            case kOptSettings:
                // The path stays set when --no-settings follows, so it is `settings` that decides
                // whether the path counts.
                a.settingsPath = arg;
                a.settings = CmpArguments::Settings::Path;
                break;
            case kOptNoSettings:
                a.settings = CmpArguments::Settings::None;
                break;
            case kOptLookAhead:
            case kOptTabSize: {
                SettingOverride o{code == kOptLookAhead ? Kind::LookAhead : Kind::TabSize};
                // Values outside 16 bits wrap and are not refused: 40000 becomes 40000 - 65536 =
                // -25536.
                o.number = Low16Signed(ReadNumber(arg));
                a.overrides.push_back(o);
                break;
            }
            case kOptExpandTabs:
            case kOptNoExpandTabs:
                flag(Kind::ExpandTabs, code == kOptExpandTabs);
                break;
            case kOptColumns: {
                // The end column is the word after the start column.
                if (optind >= argc) return Usage("option '--columns' needs an argument");
                // Moving optind past the end column keeps getopt_long from reading it again as a
                // file name. The word is taken whatever it looks like, even if it begins with '-'.
                const std::string arg2 = copies[static_cast<std::size_t>(optind++)];
                SettingOverride o{Kind::Columns};
                o.number = Low16Signed(ReadNumber(arg));
                o.number2 = Low16Signed(ReadNumber(arg2));
                // The same checks, in the same order, as the Match options dialog.
                if (o.number >= o.number2) {
                    // Equal columns are refused too. This message and the next come without the
                    // usage hint.
                    return CmpArgumentError{std::string(kCmpMessagePrefix) + kAppName +
                                            ": Start column must be less than end column"};
                }
                // The words are checked, not the wrapped numbers: "70000 5000" becomes 4464 and
                // 5000, which passes the order check above, but 70000 is out of range.
                if (!ColumnInRange(arg) || !ColumnInRange(arg2)) {
                    return CmpArgumentError{std::string(kCmpMessagePrefix) + kAppName +
                                            ": Value is not in the range 0 to 255."};
                }
                a.overrides.push_back(o);
                break;
            }
            case kOptNoColumns:
                a.overrides.push_back(SettingOverride{Kind::NoColumns});
                break;
            case kOptIgnoreBlankLines:
            case kOptNoIgnoreBlankLines:
                flag(Kind::IgnoreBlankLines, code == kOptIgnoreBlankLines);
                break;
            case kOptComments:
            case kOptNoComments:
                flag(Kind::Comments, code == kOptComments);
                break;
            case kOptStyle: {
                // Judged by its digits: a long number wraps when read and could pass as small.
                const std::size_t significant = arg.find_first_not_of('0');
                // At most one digit may follow the leading zeros: "007" is style 7 and "000" is
                // style 0, while "10" and "8" are refused. ApplyOverrides uses the number as an
                // index without checking it again.
                const bool style =
                    IsDigits(arg) && (significant == std::string::npos ||
                                      (significant + 1 == arg.size() && arg.back() <= '7'));
                if (!style) {
                    return Usage("--style takes a comment style from 0 to 7, not '" + arg + "'");
                }
                SettingOverride o{Kind::Style};
                o.number = static_cast<std::int16_t>(ReadNumber(arg));
                a.overrides.push_back(o);
                break;
            }
            case kOptCustom:
                custom(false, false);
                break;
            case kOptCustomIcase:
                custom(true, false);
                break;
            case kOptCustomPrefix:
                custom(false, true);
                break;
            case kOptCustomPrefixIcase:
                custom(true, true);
                break;
            case kOptShortSummary:
            case kOptFullNames:
                flag(Kind::ShortSummary, code == kOptShortSummary);
                break;
            case kOptUnified:
            case kOptContext:
                unified = true;
                // -U always brings a value; -u may come without one. The last one wins, so "-U 5
                // -u" goes back to the default.
                if (optarg) {
                    if (!ReadContext(arg, a.context))
                        return Usage("invalid context length '" + arg + "'");
                } else {
                    a.context = kDefaultContextLines;
                }
                break;
            case kOptNormal:
                normal = true;
                break;
            case kOptBrief:
                brief = true;
                break;
            case kOptCrlf:
                a.crlf = true;
                break;
            case kOptStatuses:
                a.statuses = true;
                break;
            case kOptOutput:
                // An optional, so that -o with an empty name still counts as given in the check
                // below.
                a.outputFile = arg;
                break;
            default:
                return Usage("unknown option '" + copies[static_cast<std::size_t>(before)] + "'");
        }
    }
    // getopt_long stops at "--" with optind on the word after it. When it has read everything,
    // optind equals argc and nothing is added.
    for (int k = optind; k < argc; ++k)  // the words after "--"
        a.files.push_back(copies[static_cast<std::size_t>(k)]);

    // Checked once all words are read, so the order of the options doesn't matter. The conflict
    // stands even when -q is given too.
    if (unified && normal) return Usage("conflicting output style options");
    // Brief wins over a diff format: "-q -u" prints the brief report.
    a.format = brief     ? CmpArguments::Format::Brief
               : unified ? CmpArguments::Format::Unified
               : normal  ? CmpArguments::Format::Normal
                         : CmpArguments::Format::Summary;
    if (a.format != CmpArguments::Format::Summary && (a.outputFile || a.crlf))
        return Usage("-o and --crlf are for the summary only");
    if (a.files.size() != 2) {
        return Usage("two files to compare are needed, " + std::to_string(a.files.size()) +
                     " given");
    }
    return std::nullopt;
}

// Works on the record in place. An error leaves the overrides before it applied and skips the
// final sync, so the record is then not fit for use.
std::optional<CmpArgumentError> ApplyOverrides(const std::vector<SettingOverride>& overrides,
                                               OptionClass& o) {
    using Kind = SettingOverride::Kind;
    // The free slots are listed before anything is applied. With slots 0 and 3 filled out of six,
    // the new strings go to 1, 2, 4 and 5, and a fifth one is an error. An empty text uses up its
    // slot as well, since the list is not made again.
    std::vector<int> freeSlots;
    for (int n = 0; n < OptionClass::kCustomCount; ++n) {
        if (o.Value[n].empty()) freeSlots.push_back(n);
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
                // The parser lets only 0 to 255 through, so the change to unsigned keeps the
                // value.
                o.StartColumn = static_cast<std::uint16_t>(x.number);
                o.EndColumn = static_cast<std::uint16_t>(x.number2);
                break;
            case Kind::NoColumns:
                // The column range itself stays as it was; only its use is turned off.
                o.RestrictColumns = 0;
                break;
            case Kind::IgnoreBlankLines:
                o.IgnoreBlankLines = x.on;
                break;
            case Kind::Comments:
                o.Comments = x.on;
                break;
            case Kind::Style:
                // Styles are only added here: those the loaded record has on stay on, and the
                // Comments switch is left alone.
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
    // Runs after the last override, when the slots written directly above have their final texts.
    o.SyncCustomStrings();
    return std::nullopt;
}

}  // namespace quelt
