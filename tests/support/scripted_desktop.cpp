/*
 * Answers the program's requests for windows from a queue the test fills beforehand. The Expect
 * methods append answers; each request is first logged as a Call and then goes through Take, which
 * hands over the front answer only if its kind matches. Answers are therefore used strictly in the
 * order they were queued. Mismatches and leftovers end up in Error, and the program receives a
 * fallback result so that it can carry on.
 */
#include "tests/support/scripted_desktop.h"

#include <utility>

namespace quelt {

// Leftover answers are reported even if the test never calls Verify. This can invoke `onError`, so
// whatever that callback refers to must still exist when the desktop is destroyed.
ScriptedDesktop::~ScriptedDesktop() { Verify(); }

// The switch has no default, so compilers that check enum switches can point out a kind without a
// name; the final return covers values outside the enum.
const char* ScriptedDesktop::KindName(Kind kind) {
    switch (kind) {
        case Kind::MessageBox:
            return "message box";
        case Kind::OpenFile:
            return "file open dialog";
        case Kind::SaveFile:
            return "file save dialog";
        case Kind::ChooseColour:
            return "colour chooser";
        case Kind::ChooseFont:
            return "font chooser";
        case Kind::Help:
            return "help viewer";
        case Kind::Launch:
            return "program launch";
        case Kind::PrintDialog:
            return "print dialog";
        case Kind::PrintSetup:
            return "printer set-up dialog";
        case Kind::Printing:
            return "printing dialog";
        case Kind::Dialog:
            return "dialog";
    }
    return "?";
}

// An empty text or caption is not compared, so a test can pin down just the parts it cares about.
void ScriptedDesktop::ExpectMessageBox(MessageAnswer answer, std::string text,
                                       std::string caption) {
    Answer a;
    a.kind = Kind::MessageBox;
    a.message = answer;
    a.text = std::move(text);
    a.caption = std::move(caption);
    queue_.push_back(std::move(a));
}

void ScriptedDesktop::ExpectOpenFile(std::optional<FileDialogResult> answer) {
    Answer a;
    a.kind = Kind::OpenFile;
    a.file = std::move(answer);
    queue_.push_back(std::move(a));
}

void ScriptedDesktop::ExpectSaveFile(std::optional<FileDialogResult> answer) {
    Answer a;
    a.kind = Kind::SaveFile;
    a.file = std::move(answer);
    queue_.push_back(std::move(a));
}

// The custom colours are independent of the answer: they can be set together with a nullopt
// colour, as when the user edits them and then cancels.
void ScriptedDesktop::ExpectChooseColour(std::optional<Colour> answer,
                                         std::optional<std::array<Colour, 16>> customColours) {
    Answer a;
    a.kind = Kind::ChooseColour;
    a.colour = answer;
    a.customColours = customColours;
    queue_.push_back(std::move(a));
}

void ScriptedDesktop::ExpectChooseFont(std::optional<FontDesc> answer) {
    Answer a;
    a.kind = Kind::ChooseFont;
    a.font = std::move(answer);
    queue_.push_back(std::move(a));
}

void ScriptedDesktop::ExpectHelp(int answer) {
    Answer a;
    a.kind = Kind::Help;
    a.help = answer;
    queue_.push_back(std::move(a));
}

void ScriptedDesktop::ExpectLaunch(bool answer) {
    Answer a;
    a.kind = Kind::Launch;
    a.launched = answer;
    queue_.push_back(std::move(a));
}

void ScriptedDesktop::SetWindowColours(Colour text, Colour background) {
    windowText_ = text;
    window_ = background;
}

void ScriptedDesktop::SetHighlightColours(Colour text, Colour background) {
    highlightText_ = text;
    highlight_ = background;
}

// Empties the queue as it reports, so a second call does not repeat the leftovers. The result
// covers the errors collected so far, not just the leftovers: one earlier unexpected window makes
// it false.
bool ScriptedDesktop::Verify() {
    while (!queue_.empty()) {
        // Copied out because pop_front destroys the element it is read from.
        Kind kind = queue_.front().kind;
        queue_.pop_front();
        Error(std::string("queued answer for a ") + KindName(kind) + " was never asked for");
    }
    return errors_.empty();
}

void ScriptedDesktop::Error(const std::string& message) {
    // Stored before the callback runs, so an error still counts in Verify when no `onError` is
    // set.
    errors_.push_back(message);
    if (onError) onError(message);
}

// Returns nullopt, after reporting, when the queue is empty or its front is of another kind;
// `what` serves only the error text.
std::optional<ScriptedDesktop::Answer> ScriptedDesktop::Take(Kind kind, const std::string& what) {
    if (queue_.empty()) {
        Error(std::string("unexpected ") + KindName(kind) + ": " + what);
        return std::nullopt;
    }
    if (queue_.front().kind != kind) {
        Error(std::string("unexpected ") + KindName(kind) + " (" + what + "), expected a " +
              KindName(queue_.front().kind));
        // The front answer stays queued after a mismatch. With an open-file answer at the front, a
        // save request is reported and gets nothing, and a later open request still receives its
        // answer.
        return std::nullopt;
    }
    Answer a = std::move(queue_.front());
    queue_.pop_front();
    return a;
}

MessageAnswer ScriptedDesktop::MessageBox(const std::string& text, const std::string& caption,
                                          MessageStyle style) {
    Call call;
    call.kind = Kind::MessageBox;
    call.text = text;
    call.caption = caption;
    call.style = style;
    // Logged before Take, so a request without a matching answer shows up among the calls too.
    calls_.push_back(call);

    auto answer = Take(Kind::MessageBox, "\"" + text + "\" / \"" + caption + "\"");
    if (!answer) {
        // The answer that does least: a question is declined, a choice cancelled.
        switch (style) {
            case MessageStyle::YesNoQuestion:
                return MessageAnswer::No;
            case MessageStyle::OkCancel:
                return MessageAnswer::Cancel;
            default:
                return MessageAnswer::Ok;
        }
    }
    // A wrong text or caption is reported, but the scripted answer is still returned, so the
    // program follows the path the test planned.
    if (!answer->text.empty() && answer->text != text)
        Error("message box text \"" + text + "\", expected \"" + answer->text + "\"");
    if (!answer->caption.empty() && answer->caption != caption)
        Error("message box caption \"" + caption + "\", expected \"" + answer->caption + "\"");
    return answer->message;
}

std::optional<FileDialogResult> ScriptedDesktop::OpenFile(const FileDialogRequest& request) {
    Call call;
    call.kind = Kind::OpenFile;
    call.text = request.caption;
    call.request = request;
    calls_.push_back(call);
    auto answer = Take(Kind::OpenFile, request.caption);
    // The program sees nullopt both for a scripted cancel and for a missing answer; only the
    // recorded error tells them apart.
    return answer ? answer->file : std::nullopt;
}

std::optional<FileDialogResult> ScriptedDesktop::SaveFile(const FileDialogRequest& request) {
    Call call;
    call.kind = Kind::SaveFile;
    call.text = request.caption;
    call.request = request;
    calls_.push_back(call);
    auto answer = Take(Kind::SaveFile, request.caption);
    return answer ? answer->file : std::nullopt;
}

std::optional<Colour> ScriptedDesktop::ChooseColour(Colour initial,
                                                    std::array<Colour, 16>& customColours) {
    Call call;
    call.kind = Kind::ChooseColour;
    // Holds the starting colour; the custom colours passed in are not logged.
    call.colour = initial;
    calls_.push_back(call);
    auto answer = Take(Kind::ChooseColour, "starting from colour " + std::to_string(initial));
    if (!answer) return std::nullopt;
    // Written before the colour is returned and regardless of whether there is one; without
    // scripted custom colours the caller's array stays as it was.
    if (answer->customColours) customColours = *answer->customColours;
    return answer->colour;
}

std::optional<FontDesc> ScriptedDesktop::ChooseFont(const std::optional<FontDesc>& initial) {
    Call call;
    call.kind = Kind::ChooseFont;
    call.font = initial;
    calls_.push_back(call);
    // The face name only labels a possible error; the full initial font is in the logged call.
    auto answer = Take(Kind::ChooseFont, initial ? initial->faceName : "default font");
    return answer ? answer->font : std::nullopt;
}

int ScriptedDesktop::Help(const std::string& helpFile, HelpCommand command, unsigned long context,
                          const std::string& key) {
    Call call;
    call.kind = Kind::Help;
    call.text = helpFile;
    call.caption = key;
    call.helpCommand = command;
    call.helpContext = context;
    calls_.push_back(call);
    auto answer = Take(Kind::Help, helpFile);
    // Without a matching answer the result is 0, whereas a scripted answer can be any number.
    return answer ? answer->help : 0;
}

bool ScriptedDesktop::Launch(const std::string& program,
                             const std::vector<std::string>& arguments) {
    Call call;
    call.kind = Kind::Launch;
    call.text = program;
    call.arguments = arguments;
    calls_.push_back(call);
    auto answer = Take(Kind::Launch, program);
    // A missing answer counts as a failed launch, so the program takes the same path as with a
    // scripted false.
    return answer && answer->launched;
}

}  // namespace quelt
