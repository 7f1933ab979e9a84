/*
 * Holds the fixed tables behind the main menu, the hint texts, the keyboard shortcuts and the tool
 * bar. Command ids tie them together: a menu item, a key and a tool bar button with the same id
 * stand for the same command, and HintString turns an id into its text. Each table is a local
 * static, built on the first call and unchanged afterwards, so the returned references stay valid
 * while the program runs. Every id on the tool bar or in the shortcut table also occurs in the
 * menu.
 */
#include "app/resource_tables.h"

#include <map>

#include "app/command_ids.h"

namespace quelt {

// The order of the items carries meaning beyond the display: TitleHintId derives a title's hint
// from the first item, so putting another item at the top of a menu changes the hint of its title.
// The part of a text after the tab names the key, which AcceleratorTable lists separately; a
// changed key has to be changed in both places.
const std::vector<MenuPopupResource>& MainMenuResource() {
    static const std::vector<MenuPopupResource> menu = {
        {"&File",
         {{CM_REPLACEFILES, "&Replace Files...\tCtrl+O", false},
          {CM_REPLACEFILE1, "Replace File &1...", false},
          {CM_REPLACEFILE2, "Replace File &2....", false},
          {0, nullptr, false},
          {CM_PRINT, "&Print\tCtrl+P", true},
          {CM_PRINTERSETUP, "&Select Printer ...", true},
          {0, nullptr, false},
          {CM_SAVETEXT, "Save &Text...\tCtrl+S", true},
          {CM_SAVEDIFFERENCES, "Save &Differences...", true},
          {0, nullptr, false},
          {CM_EXIT, "E&xit\tAlt+F4", false}}},
        {"&Edit",
         {{CM_COPY, "&Copy\tCtrl+C", false},
          {CM_SELECTALL, "Select &All\tCtrl+A", false},
          {0, nullptr, false},
          {CM_FIND, "&Find...\tCtrl+F", false},
          {CM_FINDNEXT, "Find &Next\tCtrl+G", false},
          {CM_FINDPREVIOUS, "Find &Previous\tShift+Ctrl+G", false}}},
        {"&Perform",
         {{CM_MATCH, "&Match\tF5", false},
          {CM_LAUNCHEDITOR, "&Launch Editor", true},
          {CM_SETCOMMENTS, "Set &Comments", true}}},
        {"&Options",
         {{CM_OPTIONSMATCH, "&Match", false},
          {CM_OPTIONSDISPLAY, "&Display", false},
          {CM_OPTIONSEDITOR, "&Editor", false}}},
        {"&View",
         {{CM_ALIGNFILES, "&Align Files", false},
          {CM_SCROLLTOGETHER, "&Scroll Together", false},
          {CM_HIGHLIGHTCHANGES, "&Highlight Changes", false},
          {0, nullptr, false},
          {CM_NEXTDIFFERENCE, "&Next Difference\tAlt+Down", true},
          {CM_PREVIOUSDIFFERENCE, "&Previous Difference\tAlt+Up", true}}},
        {"&Window",
         {{CM_CASCADE, "&Cascade", false},
          {CM_TILE, "&Tile", false},
          {CM_TILEHORIZONTAL, "Tile &Horizontal", false},
          {CM_LAYOUT, "&Layout", false},
          {CM_ARRANGEICONS, "Arrange &Icons", false}}},
        {"&Help",
         {{CM_HELPCONTENTS, "&Contents\tF1", false},
          {CM_HELPSEARCH, "&Search for help on...", false},
          {CM_HELPUSING, "&Using help", false},
          {0, nullptr, false},
          {CM_HELPABOUT, "&About...", false}}},
    };
    return menu;
}

// The keys are plain numbers, not the CM_ constants used by the other tables, so a constant given
// a new value needs its entry here renumbered as well, or the lookup no longer finds its hint.
// Some entries belong to menu titles rather than commands, such as 2000 for Help. An id entered
// twice still compiles, but the map keeps just one of the texts.
std::string HintString(int id) {
    static const std::map<int, const char*> hints = {
        {101, "Load editor to edit files"},
        {2000, "Access online help"},
        {2001, "Help table of contents"},
        {2002, "Help on using online Help"},
        {2003, "Search for help on a particular topic"},
        {2009, "About Quelt for Windows"},
        {2099, "Select Actions to Perform"},
        {2100, "Matches the two open files"},
        {2101, "Replace first match file"},
        {2102, "Replace second match file"},
        {2103, "Replace both match files"},
        {2104, "Option dialogs"},
        {2105, "Change options for comments, look-ahead etc."},
        {2106, "Change display options (fonts, colors, tabs etc.)"},
        {2107, "Save the summary text to disk"},
        {2108, "Mark lines as comments to be excluded from match"},
        {2109, "Set preferred editor and associated options"},
        {2299, "Copy lines and find text"},
        {2300, "Copy the selected lines to the clipboard"},
        {2301, "Select every line of the active window"},
        {2302, "Find a text in the active window"},
        {2303, "Find the next line with the text"},
        {2304, "Find the previous line with the text"},
        {2309, "Line the files up, scroll them together, go from difference to difference"},
        {2310, "Show matched lines side by side, with filler rows where a file has none"},
        {2311, "Scroll both file windows together"},
        {2312, "Mark the changed characters within differing lines"},
        {2313, "Go to the next difference"},
        {2314, "Go to the previous difference"},
        {2320, "Save the differences to disk as a unified diff or an HTML report"},
        {8001, "File does not exist"},
        {12109, "End comment setting mode"},
        {24310, "Quits Quelt "},
        {24337, "Print match summary text"},
        {24338, "Select printer to use, or change print steup"},
        {24360, "Window arrangement and selection"},
        {24361, "Cascades open windows"},
        {24362, "Tiles open windows"},
        {24363, "Tiles open windows horizontally"},
        {24364, "Arranges iconic windows along bottom"},
        {24366, "Layout with files side by side, match summary underneath"},
        {61440, "Changes the size of the window"},
        {61456, "Moves the window to another position"},
        {61472, "Reduces the window to an icon"},
        {61488, "Enlarges the window to it maximum size"},
        {61504, "Switches to next window"},
        {61536, "Closes the window"},
        {61728, "Restores the window to its previous size"},
        {61744, "Opens task list"},
    };
    // find rather than operator[], which a const map lacks; an unknown id, including the
    // separator's 0, ends up as an empty string.
    const auto it = hints.find(id);
    return it == hints.end() ? std::string() : std::string(it->second);
}

// For the Help menu, whose first item is 2001, this gives 2000, "Access online help". A menu
// without items gives 0, and one that began with a separator would give -1; neither has an entry
// in HintString, so the hint is empty.
int TitleHintId(const MenuPopupResource& popup) {
    return popup.items.empty() ? 0 : popup.items.front().id - 1;
}

// Pairs a key, written as text, with the command it starts. Each key appears once, and all but F3
// are also shown in the menu text of their command; F3 for Layout is found only here.
const std::vector<AcceleratorResource>& AcceleratorTable() {
    static const std::vector<AcceleratorResource> table = {
        {"F3", CM_LAYOUT},
        {"Alt+F4", CM_EXIT},
        {"F5", CM_MATCH},
        {"Ctrl+O", CM_REPLACEFILES},
        {"Ctrl+S", CM_SAVETEXT},
        {"Ctrl+P", CM_PRINT},
        {"F1", CM_HELPCONTENTS},
        {"Ctrl+C", CM_COPY},
        {"Ctrl+A", CM_SELECTALL},
        {"Ctrl+F", CM_FIND},
        {"Ctrl+G", CM_FINDNEXT},
        {"Shift+Ctrl+G", CM_FINDPREVIOUS},
        {"Alt+Down", CM_NEXTDIFFERENCE},
        {"Alt+Up", CM_PREVIOUSDIFFERENCE},
    };
    return table;
}

// The ids appear in display order, with 0 between groups. Previous stands left of next here, the
// reverse of their order in the View menu. The button that ends comment setting has no entry, as
// it is kept off the bar.
const std::vector<int>& ToolBarResource() {
    static const std::vector<int> bar = {
        CM_REPLACEFILES,
        CM_REPLACEFILE1,
        CM_REPLACEFILE2,
        0,
        CM_MATCH,
        CM_LAUNCHEDITOR,
        CM_SETCOMMENTS,
        0,
        CM_OPTIONSMATCH,
        CM_OPTIONSDISPLAY,
        CM_OPTIONSEDITOR,
        0,
        CM_PRINT,
        CM_SAVETEXT,
        0,
        CM_HELPCONTENTS,
        0,
        CM_LAYOUT,
        0,
        CM_PREVIOUSDIFFERENCE,
        CM_NEXTDIFFERENCE,
    };
    return bar;
}

}  // namespace quelt
