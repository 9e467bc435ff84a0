#pragma once

#include "FailureNotices.h"

#include <QApplication>
#include <QPointer>
#include <exception>
#include <memory>

class EndSignals;

// The program's application object. Qt cannot carry an exception through its event loop, so a failure
// that an event's handler lets through stops here: it is shown as the commands' failures are, from the
// window and the object that received the event ("[frmSimulator.Timer1]"), and the program goes on. The
// box comes once the failing event has returned; which failures get one, and when, is the notices' rule.
//
// The program's end waits for the dialogs' own loops. Ending at once would free the windows and the settings
// that the code which opened a dialog goes on with once its loop returns. So an end that comes while a
// dialog's or a menu's loop runs (a desktop session's end, QApplication::quit) closes the menus and the
// dialogs up, as Qt's end does first, and those that open meanwhile, and is carried out once the last handler
// has returned to the program's loop.
//
// The system's requests to end (EndSignals) take the same way, and the windows then end as they do when the
// program ends them, without a question: no one may be there to answer it.
//
//     GuardedApplication app(argc, argv);
//     app.endOnSystemSignals();
//     ... start-up, whose failures are its own; it stops where endPending() says so ...
//     return app.run();
class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);
    ~GuardedApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // For the main window's close, which ends the program: false when the program may end now; true when a
    // dialog's loop runs, the end then asked for and carried out once the loops have returned.
    static bool endWaits();

    // Ends the program on SIGTERM, SIGHUP and SIGINT, from then on until the application goes.
    void endOnSystemSignals();
    // True once the system has asked the program to end.
    static bool systemEnds();
    // True while an end asked for waits for the program's loop: start-up stops where it can.
    static bool endPending();

    // Runs the event loop. A failure that leaves it without passing an event (a handler of aboutToQuit) is
    // told from "Main" and ends the program with a code that says so.
    int run();

protected:
    bool event(QEvent* event) override;

private:
    // True while a dialog's or a menu's own loop runs above the program's loop (or above start-up, before it runs).
    bool dialogLoopRuns() const;
    void endOnceUnwound();
    // Closes the menus and lists open, then the dialogs, the topmost first.
    void closeWhatWaits();
    // While an end waits, or once the system asked for it, a dialog or a menu that shows is closed too.
    void shown(QObject* receiver);
    // True while a dialog or a menu that shows is closed at once.
    bool closesWhatOpens() const;
    void handlerReturned();
    void endFromTheLoop();
    void systemAsksEnd();

    void failed(const QPointer<QObject>& receiver, FailureNotices::Repeat repeat, const std::exception& error,
                bool transactionBefore) noexcept;

    FailureNotices& m_notices;
    int m_handlers = 0; // events whose handlers run, those of the dialogs' loops included
    bool m_running = false;
    bool m_endPending = false;
    bool m_systemEnds = false;
    std::unique_ptr<EndSignals> m_endSignals;
};
