#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>

class QWidget;

namespace quelt {

// What a long run is doing.
enum class Activity { ReadingFile1, ReadingFile2, Matching };

// The hint bar's text for it: "Reading file 1... 40%", "Matching... 65%".
QString ProgressHint(Activity activity, int percent);

// Watches the long runs of the program's one thread, the reading of a file and the match.
// Told how far a run has come, it lets the waiting events through now and then, so that the
// windows repaint; once the run has gone on for half a second it shows in the hint bar what
// the run is doing and how far it is; and it watches for Esc, which stops the run. While it lets
// events through, no other input acts: keys, clicks, the wheel, drops and closing a window are
// dropped, so that no command, no close and no drop can start inside a run.
class RunWatch : public QObject {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // `showHint` puts a text into the hint bar, or clears it for an empty text.
    explicit RunWatch(std::function<void(const QString&)> showHint,
                      Clock clock = &std::chrono::steady_clock::now);
    ~RunWatch() override;

    // A run begins and ends. Runs nest, and the outermost counts: the reread of a changed
    // file belongs to the match that found the change. The end clears a hint it showed. The
    // half second counts from the moment the program last waited for input: runs one after
    // the other without a wait between them (the files named on the command line) are one
    // long wait for the user.
    void Begin();
    void End();
    bool Running() const { return depth_ > 0; }

    // The run is `done` of `total` into `activity`. True when Esc was pressed since the last
    // report: the run is to stop. Outside a run it does nothing and answers false.
    bool Report(Activity activity, std::uint64_t done, std::uint64_t total);

    // Lets `window`, just shown, come onto the screen and paint before a long run begins, with
    // input held off as in a run; gives up after two seconds.
    void PaintFirst(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Lets the waiting events through, except input.
    void LetEventsThrough();

    std::function<void(const QString&)> showHint_;
    Clock clock_;
    int depth_ = 0;
    bool holding_ = false;     // events are being let through: input is dropped
    bool stop_ = false;        // Esc was pressed since the last report
    bool letThrough_ = false;  // events were let through at least once in this run
    bool waited_ = true;       // the program waited for input since the last run began
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point lastLetThrough_;
    QString shown_;  // the hint this run shows, empty while it shows none
    Activity shownActivity_ = Activity::Matching;  // what shown_ is about
};

// Begin and End around a block.
class WatchedRun {
public:
    explicit WatchedRun(RunWatch& watch) : watch_(watch) { watch_.Begin(); }
    ~WatchedRun() { watch_.End(); }
    WatchedRun(const WatchedRun&) = delete;
    WatchedRun& operator=(const WatchedRun&) = delete;

private:
    RunWatch& watch_;
};

}  // namespace quelt
