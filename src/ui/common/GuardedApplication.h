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
//     GuardedApplication app(argc, argv);
//     ... start-up, whose failures are its own ...
//     return app.run();
class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs the event loop. A failure that leaves it without passing an event (a handler of aboutToQuit) is
    // told from "Main" and ends the program with a code that says so.
    int run();

private:
    void failed(const QPointer<QObject>& receiver, FailureNotices::Repeat repeat, const std::exception& error,
                bool transactionBefore) noexcept;

    FailureNotices& m_notices;
};
