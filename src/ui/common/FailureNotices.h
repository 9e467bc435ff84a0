#pragma once

#include <QList>
#include <QPointer>
#include <QString>

// Decides which failures reach the user's box. One box at a time: a failure while one is up or waiting
// goes to the log, not into a stack of boxes to close one by one. A failure that comes back by itself (a
// paint, a timer, a resize: the program, not the user, runs it again) is told once while the object it
// belongs to lives, and its repeats go to the log, so that a window failing on every repaint can still be
// read where it works and closed. A failure the user meets again by acting again is told again.
//
//     if (notices.admit(text, window, recurring)) {
//         const FailureNotices::Showing showing(notices);
//         ... show the box ...
//     }
class FailureNotices {
public:
    // True when `text` is to be shown now; otherwise it has gone to the log.
    bool admit(const QString& text, const QObject* owner, bool recurring);

    // A box is up or waiting to be shown.
    bool busy() const { return m_busy; }
    void hold() { m_busy = true; }
    void release() { m_busy = false; }

    // Holds the notices busy while a box is up.
    class Showing {
    public:
        explicit Showing(FailureNotices& notices) : m_notices(notices) { m_notices.hold(); }
        ~Showing() { m_notices.release(); }
        Showing(const Showing&) = delete;
        Showing& operator=(const Showing&) = delete;

    private:
        FailureNotices& m_notices;
    };

private:
    struct Told {
        QPointer<const QObject> owner;
        // One without an owner (its object went before it failed) is kept for the program's life.
        bool ownerless;
        QString text;
    };

    bool m_busy = false;
    QList<Told> m_told;
};
