/*
 * Maps each command number to its texts, handler and enabler, and decides whether a command may
 * run. The constructor fills the map from the menu and tool bar resources, Bind attaches the
 * behaviour later, and Dispatch joins the check in Query to the call in Execute.
 */
#include "app/command_table.h"

#include "app/command_ids.h"
#include "app/resource_tables.h"

namespace quelt {

CommandTable::CommandTable() {
    for (const MenuPopupResource& popup : MainMenuResource())
        for (const MenuItemResource& item : popup.items)
            if (item.id != 0)
                commands_[item.id] = Command{item.id, item.text, HintString(item.id), {}, {}};
    // Runs after the menu loop and skips known ids, so a command in both places keeps its menu
    // text; id 0 is no command.
    for (int id : ToolBarResource())
        if (id != 0 && !commands_.count(id))
            commands_[id] = Command{id, {}, HintString(id), {}, {}};
    commands_[CM_ENDCOMMENTS] = Command{CM_ENDCOMMENTS, {}, HintString(CM_ENDCOMMENTS), {}, {}};
}

void CommandTable::Bind(int id, CommandHandler handler, CommandEnablerFn enabler) {
    Command& command = commands_[id];
    // Id 0 means that operator[] has just created the entry; a known command keeps its texts.
    if (command.id == 0) {
        command.id = id;
        command.hint = HintString(id);
    }
    command.handler = std::move(handler);
    command.enabler = std::move(enabler);
}

void CommandTable::BindEnabler(int id, CommandEnablerFn enabler) {
    const auto it = commands_.find(id);
    if (it != commands_.end()) it->second.enabler = std::move(enabler);
}

const Command* CommandTable::Find(int id) const {
    const auto it = commands_.find(id);
    return it == commands_.end() ? nullptr : &it->second;
}

CommandEnabler CommandTable::Query(int id) const {
    const Command* command = Find(id);
    // Starts enabled only if a handler exists, and the enabler is not asked without one, so it
    // cannot enable an unhandled command.
    CommandEnabler enabler(id, command && command->handler);
    if (command && command->handler && command->enabler) command->enabler(enabler);
    return enabler;
}

bool CommandTable::Execute(int id) const {
    const Command* command = Find(id);
    if (!command || !command->handler) return false;
    // A copy: the handler may rebind commands while it runs.
    const CommandHandler handler = command->handler;
    handler();
    return true;
}

bool CommandTable::Dispatch(int id) const {
    if (!Query(id).IsEnabled()) return false;
    return Execute(id);
}

std::vector<int> CommandTable::Ids() const {
    std::vector<int> ids;
    for (const auto& [id, command] : commands_) ids.push_back(id);
    return ids;
}

}  // namespace quelt
