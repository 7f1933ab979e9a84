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

// Menu 100: the drop-down menus in their order.
const std::vector<MenuPopupResource>& MainMenuResource();

// The hint of the string table with this id; empty when there is none.
std::string HintString(int id);

// The hint id of a drop-down menu title: one less than the id of its first item.
int TitleHintId(const MenuPopupResource& popup);

// The tool bar from left to right; 0 is a separator.
const std::vector<int>& ToolBarResource();

// The pixel size of a separator of the tool bar.
inline constexpr int kToolBarSeparatorSize = 6;

}  // namespace quelt
