#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/cmp_option_table.h"
#include "report/unified_diff.h"
#include "settings/option_class.h"

namespace quelt {

// One option that changes the settings record after it was loaded.
struct SettingOverride {
    enum class Kind {
        LookAhead,         // number: LookAhead
        TabSize,           // number: TabSize
        ExpandTabs,        // on: ExpandTabs
        Columns,           // number, number2: RestrictColumns on with the column range
        NoColumns,         // RestrictColumns off
        IgnoreBlankLines,  // on
        Comments,          // on
        Style,             // number: Specific entry on
        Custom,            // text, ignoreCase, leading: the next free user string
        ShortSummary,      // on
    };
    explicit SettingOverride(Kind k) : kind(k) {}

    Kind kind;
    std::int16_t number = 0;
    std::int16_t number2 = 0;
    bool on = false;
    std::string text;
    bool ignoreCase = false;
    bool leading = false;
};

// What the command line asks for.
struct CmpArguments {
    enum class Action { Compare, Help, Version };
    Action action = Action::Compare;

    enum class Settings { File, Path, None };
    Settings settings = Settings::File;  // of --settings and --no-settings the last one wins
    std::string settingsPath;

    std::vector<SettingOverride> overrides;  // in command-line order
    std::vector<std::string> files;          // "-": standard input

    // What is printed: the summary, or instead a diff or the brief report.
    enum class Format { Summary, Unified, Normal, Brief };
    Format format = Format::Summary;
    int context = kDefaultContextLines;  // around the hunks of a unified diff

    bool crlf = false;
    bool statuses = false;
    std::optional<std::string> outputFile;
};

// A command line that cannot run: `message` goes to stderr as it is, and the exit status is 2.
struct CmpArgumentError {
    std::string message;  // without the final line feed
};

// Reads the words after the program name with getopt_long over CmpOptionTable: long options
// may be abbreviated and take their value after "=" as well. Options may stand anywhere, also
// after the file names; "--" ends the options. -h/--help and --version end the reading.
std::optional<CmpArgumentError> ParseCmpArguments(const std::vector<std::string>& words,
                                                  CmpArguments& arguments);

// Applies the overrides to a loaded record, left to right. A user string takes the next slot
// whose Value was empty after loading; an error when no slot is left.
std::optional<CmpArgumentError> ApplyOverrides(const std::vector<SettingOverride>& overrides,
                                               OptionClass& options);

// What follows a complaint about the command line.
inline constexpr const char* kCmpUsageHint =
    "Usage: quelt-cmp [OPTION]... FILE1 FILE2\nTry 'quelt-cmp --help' for more information.";

}  // namespace quelt
