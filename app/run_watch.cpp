#include "app/run_watch.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "app/timings.h"
#include "engine/run_progress.h"

namespace quelt {

namespace {

// A run that ends sooner leaves the hint bar alone.
constexpr std::chrono::milliseconds kHintAfter{500};
// Often enough that Esc and a repaint are seen at once, seldom enough to cost nothing: letting
// the events through takes some tens of microseconds even when none are waiting.
constexpr std::chrono::milliseconds kLetThroughEvery{20};
// A window manager that never shows the window does not hold the program up for longer.
constexpr int kFirstPaintWaitMs = 2000;

bool IsEscape(QEvent* event) { return static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape; }

}  // namespace

QString ProgressHint(Activity activity, int percent) {
    const QString done = QString::number(percent) + "%";
    switch (activity) {
        case Activity::ReadingFile1:
            return "Reading file 1... " + done;
        case Activity::ReadingFile2:
            return "Reading file 2... " + done;
        case Activity::Matching:
            break;
    }
    return "Matching... " + done;
}

RunWatch::RunWatch(std::function<void(const QString&)> showHint, Clock clock)
    : showHint_(std::move(showHint)), clock_(std::move(clock)) {
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                [this] { waited_ = true; });
}

RunWatch::~RunWatch() {
    if (depth_ > 0 && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void RunWatch::Begin() {
    if (depth_++ > 0) return;
    if (waited_) started_ = clock_();
    waited_ = false;
    stop_ = false;
    letThrough_ = false;
    shown_.clear();
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

void RunWatch::End() {
    if (depth_ == 0 || --depth_ > 0) return;
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
    // An Esc seen after the last report stops nothing later.
    stop_ = false;
    if (!shown_.isEmpty()) {
        shown_.clear();
        showHint_({});
    }
    if (letThrough_) ReportStage("run ended");
}

bool RunWatch::Report(Activity activity, std::uint64_t done, std::uint64_t total) {
    if (depth_ == 0) return false;
    const auto now = clock_();
    if (letThrough_ && now - lastLetThrough_ < kLetThroughEvery) return false;
    if (now - started_ >= kHintAfter) {
        const QString hint = ProgressHint(activity, ProgressPercent(done, total));
        if (hint != shown_) {
            if (shown_.isEmpty() || activity != shownActivity_)
                ReportStage(("progress shown: " + hint).toUtf8().constData());
            shown_ = hint;
            shownActivity_ = activity;
            showHint_(hint);
        }
    }
    LetEventsThrough();
    letThrough_ = true;
    lastLetThrough_ = now;
    // A read that has reached its end takes its hint along: what comes next in the run (the
    // other file's read, a question about it, the match) says nothing of this one.
    if (activity != Activity::Matching && done >= total && !shown_.isEmpty()) {
        shown_.clear();
        showHint_({});
    }
    if (!stop_) return false;
    stop_ = false;
    // What the run was doing is over; a message about it may follow before the run ends.
    if (!shown_.isEmpty()) {
        shown_.clear();
        showHint_({});
    }
    return true;
}

void RunWatch::LetEventsThrough() {
    holding_ = true;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    holding_ = false;
}

void RunWatch::PaintFirst(QWidget* window) {
    WatchedRun run(*this);
    QWindow* handle = window->windowHandle();
    if (!handle) return;
    // Wakes the wait below now and then, so that the deadline is seen.
    QTimer tick;
    tick.start(10);
    const QDeadlineTimer deadline(kFirstPaintWaitMs);
    holding_ = true;
    while (!handle->isExposed() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    holding_ = false;
    if (!handle->isExposed()) return;
    window->repaint();
    ReportStage("first paint");
}

bool RunWatch::eventFilter(QObject* watched, QEvent* event) {
    if (!holding_) return false;
    switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            if (IsEscape(event) && !stop_) {
                stop_ = true;
                ReportStage("Esc seen");
            }
            event->accept();  // taken: no shortcut acts on it
            return true;
        case QEvent::Close:
            // Only the platform's close of a whole window (the window manager's close button,
            // Alt+F4); a window the program itself closes still closes.
            if (!watched->isWindowType()) return false;
            event->ignore();
            return true;
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::NonClientAreaMouseMove:
        case QEvent::HoverEnter:
        case QEvent::HoverLeave:
        case QEvent::HoverMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop:
        case QEvent::InputMethod:
        case QEvent::StatusTip:
        case QEvent::ToolTip:
        case QEvent::WhatsThis:
            event->ignore();
            return true;
        default:
            return false;
    }
}

}  // namespace quelt
