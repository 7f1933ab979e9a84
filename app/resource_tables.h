#pragma once

#include <string>
#include <vector>

#include "settings/program_name.h"

namespace quelt {

// One entry of a drop-down menu of menu 100; id 0 is a separator.
struct MenuItemResource {
    int id;
    const char* text;
    bool grayed;  // its state in the resource; the enablers decide after start-up
};

struct MenuPopupResource {
    const char* title;
    std::vector<MenuItemResource> items;
};

// Menu 100: the drop-down menus in their order. A menu text shows its command's key after a tab.
const std::vector<MenuPopupResource>& MainMenuResource();

// The hint of the string table with this id; empty when there is none.
std::string HintString(int id);

// The hint id of a drop-down menu title: one less than the id of its first item.
int TitleHintId(const MenuPopupResource& popup);

// One key of accelerator table 100: the key as the menu texts show it ("Shift+Ctrl+G") and its
// command. A key runs its command only when the command's enabler allows it.
struct AcceleratorResource {
    const char* key;
    int id;
};

// Accelerator table 100, with Alt+F4 for Exit, which the system gave every window.
const std::vector<AcceleratorResource>& AcceleratorTable();

// The tool bar from left to right; 0 is a separator.
const std::vector<int>& ToolBarResource();

// The pixel size of a separator of the tool bar.
inline constexpr int kToolBarSeparatorSize = 6;

}  // namespace quelt
