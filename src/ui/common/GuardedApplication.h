#pragma once

#include "FailureNotices.h"

#include <QApplication>
#include <QPointer>
#include <exception>

// The program's application object. Qt cannot carry an exception through its event loop, so a failure
// that an event's handler lets through stops here: it is shown as the commands' failures are, from the
// window and the object that received the event ("[frmSimulator.Timer1]"), and the program goes on. The
// box comes once the failing event has returned; which failures get one, and when, is the notices' rule.
//
// The program's end waits for the dialogs' own loops. Ending at once would free the windows and the settings
// that the code which opened a dialog goes on with once its loop returns. So an end that comes while a
// dialog's loop runs (a desktop session's end, QApplication::quit) closes the dialogs up, as Qt's end does
// first, and is carried out once the last handler has returned to the program's loop.
//
//     GuardedApplication app(argc, argv);
//     ... start-up, whose failures are its own ...
//     return app.run();
class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // For the main window's close, which ends the program: false when the program may end now; true when a
    // dialog's loop runs, the end then asked for and carried out once the loops have returned.
    static bool endWaits();

    // Runs the event loop. A failure that leaves it without passing an event (a handler of aboutToQuit) is
    // told from "Main" and ends the program with a code that says so.
    int run();

protected:
    bool event(QEvent* event) override;

private:
    // True while a dialog's own loop runs above the program's loop (or above start-up, before it runs).
    bool dialogLoopRuns() const;
    void endOnceUnwound();
    void handlerReturned();

    void failed(const QPointer<QObject>& receiver, FailureNotices::Repeat repeat, const std::exception& error,
                bool transactionBefore) noexcept;

    FailureNotices& m_notices;
    int m_handlers = 0; // events whose handlers run, those of the dialogs' loops included
    bool m_running = false;
    bool m_endPending = false;
};
