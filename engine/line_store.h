#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/file_stamp.h"
#include "engine/matchline.h"
#include "engine/run_progress.h"
#include "engine/text_buffer.h"

namespace quelt {

class OpenedFile;
class OptionClass;

// The buttons and icon of a message box the line store asks for.
enum class MessageKind {
    Ok,             // OK, no icon
    OkExclamation,  // OK with the exclamation icon
    YesNoQuestion,  // Yes and No with the question icon
};

// What a line store needs from the window that owns it. The store never talks to the user
// itself: every message reaches the user through MessageBox here.
class LineStoreOwner {
public:
    virtual ~LineStoreOwner() = default;

    // Font metrics of the window; Load asks for them before it reads the file.
    virtual void RecomputeMetrics() = 0;
    // The number of lines or the display list changed.
    virtual void UpdateScrollRange() = 0;
    // Shows a message box and tells whether Yes was chosen (false for the OK styles).
    virtual bool MessageBox(const std::string& text, const std::string& caption,
                            MessageKind kind) = 0;
    // "Quelt for Windows": the caption of the messages that are not about one file.
    virtual std::string ApplicationName() const = 0;
    // The window caption; set to "Noname" when the first load fails.
    virtual void SetCaption(const std::string& caption) = 0;
};

// One compared file as the comparison engine sees it: name, stamp, lines with their statuses
// and the display list. The data half of a file window; fields are used directly by the match
// run, comment classification and the window.
class LineStore {
public:
    LineStore(std::string fileName, LineStoreOwner& owner);

    // First load: looks the file up, reads it, refuses a missing, unreadable or empty file with
    // a message. Afterwards lastIndex is -1 exactly when the load failed; the owner then
    // destroys its window. Starts by asking the owner for RecomputeMetrics.
    void Load();
    // The same with the file already opened by name as `file`: what was checked is what is read.
    void Load(OpenedFile& file);

    // Load with `bytes` in place of the file's contents: the same text rules, the same refusal
    // of text without a line ("File is empty - cannot use in Quelt"). Such a store has no file:
    // it counts as unchanged, and a refresh keeps its lines.
    void LoadFromMemory(std::string_view bytes);

    // Reads fileName as DOS text and appends its lines; the caller empties `lines` first.
    // False when the file could not be opened or is not a regular file (no message), reading
    // failed (with message), or readProgress stopped it (readStopped set, no message).
    bool ReadLines();

    // True when the file is still found and its last-write time equals `stamp`.
    bool IsUnchanged() const;

    // Start of every match run: zeroes displayCount, and rereads the file when
    // it changed on disk (asking first unless reloadSilently), then classifies the new lines
    // with `options`. False when a reread failed or gave no lines ("Unable to reload file"):
    // the match run then closes this file's window.
    bool RefreshFromDisk(const OptionClass& options);

    // Every line that is not Comment becomes Unmatched.
    void ResetStatuses();

    // Appends a line holding a copy of `text`, Unmatched: a line as the program's own code
    // makes it (a file read makes none longer than kMaxStoredLine).
    matchline& AppendLine(std::string_view text);
    // No lines, and their texts given back.
    void ClearLines();

    int LineCount() const { return static_cast<int>(lines.size()); }
    matchline& Line(int index) { return lines[static_cast<std::size_t>(index)]; }
    const matchline& Line(int index) const { return lines[static_cast<std::size_t>(index)]; }
    LineStoreOwner& Owner() const { return *owner_; }

    std::string fileName;          // full path as chosen; emptied when the first load fails
    FileStamp stamp;               // as found when the file was last read
    std::vector<matchline> lines;  // index 0 is line 1
    TextBuffer texts;              // the characters of the lines; emptied with them
    int lastIndex = -1;            // number of lines minus one; -1 while nothing is loaded
    bool loaded = false;           // the first load succeeded
    bool reloadSilently = false;   // set by Launch editor: reread a changed file without asking
    bool fromMemory = false;       // loaded by LoadFromMemory: there is no file to look at
    // Told after every block read, of twice the file's bytes: a file is read once to count its
    // lines, then once to split them (a file of one block only the second time, from half the
    // total). True stops the read, and a load or reread stopped so leaves the file not loaded
    // ("Reading stopped - file not loaded"). Empty: nobody watches.
    ProgressReport readProgress;
    bool readStopped = false;  // the last ReadLines was stopped by readProgress

    // Rows of the only-differences view, in report order: a line index, or -1 for a separator
    // row before every reported block but the first. Built from each match result outside the
    // engine; only the first displayCount entries are valid; room for twice the lines is
    // reserved whenever the lines are read.
    std::vector<int> displayList;
    int displayCount = 0;

private:
    bool ReadLines(OpenedFile& file);
    void LoadOpened(OpenedFile& file);
    // Before the first block is split: room for every line the file will make. Counting
    // reads the rest of the file's `bytes` once; false when readProgress stopped it.
    bool ReserveLines(OpenedFile& file, std::string_view firstBlock, std::uintmax_t bytes);
    // False, with the message shown, when there is no room for it.
    bool AllocateDisplayList();
    // The end of a first load, once the lines are in: refuses none, else takes them.
    void AcceptLoadedLines();
    bool FailLoad(const std::string& message);

    LineStoreOwner* owner_;
};

}  // namespace quelt
