#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quelt {

// What an enabler decides for one command each time it is asked: whether the menu item and
// the tool bar button are usable, and, for a few commands, the menu item's text or check mark.
class CommandEnabler {
public:
    explicit CommandEnabler(int id, bool enabled = true) : id_(id), enabled_(enabled) {}

    int Id() const { return id_; }
    void Enable(bool enable) { enabled_ = enable; }
    void SetText(const std::string& text) { text_ = text; }
    void SetCheck(bool checked) { checked_ = checked; }

    bool IsEnabled() const { return enabled_; }
    const std::optional<std::string>& Text() const { return text_; }
    const std::optional<bool>& Checked() const { return checked_; }

private:
    int id_;
    bool enabled_;
    std::optional<std::string> text_;  // empty: the text stays as it is
    std::optional<bool> checked_;      // empty: no check mark, the item is no check item
};

using CommandHandler = std::function<void()>;
using CommandEnablerFn = std::function<void(CommandEnabler&)>;

// One command: its number, what the menu and the hint bar show, who handles it and who decides
// whether it is available. A command nobody handles is disabled; one handled without an
// enabler is always enabled.
struct Command {
    int id = 0;
    std::string menuText;  // as in menu 100; empty for commands that are in no menu
    std::string hint;      // the string with the command's id
    CommandHandler handler;
    CommandEnablerFn enabler;
};

// Every command of the program, keyed by id. The application and the MDI client bind their
// handlers and enablers here; the frame builds its menu items and tool bar buttons from it and
// asks the enablers whenever a menu opens and whenever the program goes idle.
class CommandTable {
public:
    // Starts with every command of menu 100 and of the tool bar, with texts and hints, unbound.
    CommandTable();

    // Binds a handler and, optionally, an enabler; adds the command if it is not known yet.
    void Bind(int id, CommandHandler handler, CommandEnablerFn enabler = {});
    // Gives an already bound command its enabler (or replaces it).
    void BindEnabler(int id, CommandEnablerFn enabler);

    const Command* Find(int id) const;

    // Asks the command's enabler now.
    CommandEnabler Query(int id) const;

    // Runs the handler as a posted command does: without asking the enabler. False when
    // nobody handles the command.
    bool Execute(int id) const;
    // Runs the handler only when the enabler allows it, as the menu, the tool bar and the
    // accelerators do. False when it did not run.
    bool Dispatch(int id) const;

    std::vector<int> Ids() const;

private:
    std::map<int, Command> commands_;
};

}  // namespace quelt
