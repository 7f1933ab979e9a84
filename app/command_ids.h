#pragma once

namespace quelt {

// The program's command numbers. Menu 100, the tool bar, the hint strings and the tool bar
// pictures are all keyed by them.
enum CommandId : int {
    CM_LAUNCHEDITOR = 101,
    CM_HELPCONTENTS = 2001,
    CM_HELPUSING = 2002,
    CM_HELPSEARCH = 2003,
    CM_HELPABOUT = 2009,
    CM_MATCH = 2100,
    CM_REPLACEFILE1 = 2101,
    CM_REPLACEFILE2 = 2102,
    CM_REPLACEFILES = 2103,
    CM_OPTIONSMATCH = 2105,
    CM_OPTIONSDISPLAY = 2106,
    CM_SAVETEXT = 2107,
    CM_SETCOMMENTS = 2108,
    CM_OPTIONSEDITOR = 2109,
    CM_MATCHIFLOADED = 2200,  // posted once at start-up; in no menu
    CM_COPY = 2300,
    CM_SELECTALL = 2301,
    CM_FIND = 2302,
    CM_FINDNEXT = 2303,
    CM_FINDPREVIOUS = 2304,
    CM_ALIGNFILES = 2310,  // the View menu
    CM_SCROLLTOGETHER = 2311,
    CM_HIGHLIGHTCHANGES = 2312,
    CM_NEXTDIFFERENCE = 2313,
    CM_PREVIOUSDIFFERENCE = 2314,
    CM_SAVEDIFFERENCES = 2320,
    CM_ENDCOMMENTS = 12109,  // tool bar only, while comment setting is on
    CM_EXIT = 24310,
    CM_PRINT = 24337,
    CM_PRINTERSETUP = 24338,
    CM_CASCADE = 24361,
    CM_TILE = 24362,
    CM_TILEHORIZONTAL = 24363,
    CM_ARRANGEICONS = 24364,
    CM_LAYOUT = 24366,
};

// Resource numbers of the pictures.
inline constexpr int kAppIcon = 300;
inline constexpr int kFileIcon = 1002;
inline constexpr int kCommentCursor = 2195;

}  // namespace quelt
