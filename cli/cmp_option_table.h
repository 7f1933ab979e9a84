#pragma once

#include <string>
#include <vector>

namespace quelt {

// What an option of quelt-cmp is: the codes of the options that have a short form are that
// letter; the others count from 256.
enum CmpOptionCode : int {
    kOptBrief = 'q',
    kOptContext = 'U',
    kOptHelp = 'h',
    kOptOutput = 'o',
    kOptUnified = 'u',
    kOptSettings = 256,
    kOptNoSettings,
    kOptLookAhead,
    kOptTabSize,
    kOptExpandTabs,
    kOptNoExpandTabs,
    kOptColumns,
    kOptNoColumns,
    kOptIgnoreBlankLines,
    kOptNoIgnoreBlankLines,
    kOptComments,
    kOptNoComments,
    kOptStyle,
    kOptCustom,
    kOptCustomIcase,
    kOptCustomPrefix,
    kOptCustomPrefixIcase,
    kOptShortSummary,
    kOptFullNames,
    kOptNormal,
    kOptCrlf,
    kOptStatuses,
    kOptVersion,
};

enum class CmpArgumentKind {
    None,
    Required,
    Optional,  // only as --name=VALUE
    Two,       // the value and the word after it (--columns START END)
};

// One option: the parser and --help are both made from the table of these.
struct CmpOption {
    int code;
    char shortName;        // 0: none
    const char* longName;  // nullptr: none
    CmpArgumentKind argument;
    const char* argumentName;  // as --help shows it: "N", "PATH", "START END"
    const char* help;          // one paragraph; --help wraps it
};

// Every option, in the order --help lists them.
const std::vector<CmpOption>& CmpOptionTable();

// The text of --help, no line longer than 80 columns.
std::string CmpUsageText();

}  // namespace quelt
