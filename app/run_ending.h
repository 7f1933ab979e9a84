#pragma once

#include <QObject>

class QSocketNotifier;

namespace quelt {

// The end of the run when the system asks for it rather than the user: SIGTERM or SIGHUP (a
// logout, a closed terminal or session), or the session manager's request to quit. A signal
// handler may do next to nothing, so it only writes a byte into a pipe; the event loop reads
// the pipe and passes the request on as requested(), where the program ends as Exit does.
// While the run is ending, every modal window is cancelled, those open at that moment and any
// that opens later, so that each waiting loop returns and the end goes through.
class RunEnding : public QObject {
    Q_OBJECT

public:
    // Installs the handlers of SIGTERM and SIGHUP; one per process.
    explicit RunEnding(QObject* parent = nullptr);
    // Gives both signals back to their default handling.
    ~RunEnding() override;

    // From now on every modal window is cancelled as it opens, and those open now at once.
    void Begin();
    bool ending() const { return ending_; }

signals:
    // SIGTERM or SIGHUP arrived.
    void requested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CancelModalWindows();

    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    bool ending_ = false;
};

}  // namespace quelt
