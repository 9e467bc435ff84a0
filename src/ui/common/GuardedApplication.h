#pragma once

#include <QApplication>
#include <QPointer>
#include <exception>

// The program's application object. Qt cannot carry an exception through its event loop, so a failure
// that an event's handler lets through stops here: it is shown as the commands' failures are, from the
// window and the object that received the event ("[frmSimulator.Timer1]"), and the program goes on.
//
//     GuardedApplication app(argc, argv);
//     ... start-up, whose failures are its own ...
//     return app.exec();
class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void failed(const QPointer<QObject>& receiver, const std::exception& error, bool transactionBefore) noexcept;

    bool m_showing = false;
};
