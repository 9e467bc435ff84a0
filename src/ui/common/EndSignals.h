#pragma once

#include <QObject>
#include <csignal>
#include <iterator>

class QSocketNotifier;

// The system's requests to end the program: SIGTERM (a desktop session's end, a shutdown, kill), SIGHUP (the
// terminal gone) and SIGINT (Ctrl+C). Left to their default, they end the program at once and what the user
// typed is lost. Caught here, a signal only wakes the event loop, through a pipe its handler writes one byte
// to; `arrived` is emitted from the loop, where the program can end as it ends itself.
//
//     EndSignals endSignals;
//     QObject::connect(&endSignals, &EndSignals::arrived, &app, [] { ... end the program ... });
//
// A signal ignored from the start (nohup, a background job) stays ignored. A program started from here gets
// the system's defaults again (a caught signal is reset at exec, the pipe closes there). The handlers stay when
// the object goes, to the process's exit: a signal that comes while the program's last steps run (the windows
// unloaded, the static objects gone) is only noted, and never cuts the end short. One at a time.
class EndSignals : public QObject {
    Q_OBJECT
public:
    explicit EndSignals(QObject* parent = nullptr);
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    static constexpr int CAUGHT[] = {SIGTERM, SIGHUP, SIGINT};

signals:
    // Once for each wake-up; signals that came close together may give one.
    void arrived(int signalNumber);

private:
    void drain();

    QSocketNotifier* m_notifier = nullptr;
};
