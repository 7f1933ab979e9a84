/*
 * Turns a message box into text on the error stream, returning true only for yes/no questions.
 */
#include "cli/console_host.h"

namespace quelt {

bool ConsoleFileOwner::MessageBox(const std::string& text, const std::string& caption,
                                  MessageKind kind) {
    errors_ << caption << ": " << text << '\n';
    return kind == MessageKind::YesNoQuestion;
}

}  // namespace quelt
