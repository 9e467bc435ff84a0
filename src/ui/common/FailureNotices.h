#pragma once

#include <QList>
#include <QPointer>
#include <QString>

// Tells the user of failures, for the application's net and the windows that catch their own. A box is
// never shown from inside the failing event (a paint would repaint under it, a window closed meanwhile
// would be gone when the event's code resumes): it comes once the event has returned.
//
// One box at a time. A failure while another is on screen or waiting goes to the log, not into a stack of
// boxes to close one by one; one while a window of the program's asks the user (a question, a message, a
// file, colour, font, page or printer dialog) waits until it is answered, since the user has not been
// told of it in any other way.
//
// A failure that comes back is told again only when the user has acted since it was told (pressed a key
// or a mouse button, used a shortcut, closed a window): what the user did, not the event that carries the
// failure, says whether it is asked again. A button pressed by its access key clicks from a timer.
//
//     FailureNotices::instance().tell(text, window, FailureNotices::Repeat::ByItself);
class FailureNotices {
public:
    enum class Repeat {
        // Run by the user each time (a command): told each time.
        Asked,
        // Told again once the user has acted since it was told (a timer, a click, a close).
        ByItself,
        // Comes back whenever the window is drawn, which anything the user does may cause (a paint, a
        // resize): told once while the object it belongs to lives, so that the window can still be read
        // where it works and closed.
        Redrawn,
    };

    static FailureNotices& instance();

    // Shows `text` once the current event has returned, or logs it; `owner` is the window it belongs to.
    void tell(const QString& text, const QObject* owner, Repeat repeat);

    // The user pressed a key or a mouse button, used a shortcut or closed a window. Not counted while a
    // box is up: the user is answering it.
    void userActed();

    // A failure is on screen or waiting to be.
    bool telling() const { return m_telling; }
    // The failure still waiting when the program ends, "" when none.
    QString waiting() const { return m_waiting; }

    // Held while a box or a dialog that waits for the user is up.
    class BoxUp {
    public:
        BoxUp() { ++instance().m_boxes; }
        ~BoxUp();
        BoxUp(const BoxUp&) = delete;
        BoxUp& operator=(const BoxUp&) = delete;
    };

private:
    FailureNotices() = default;
    bool admit(const QString& text, const QObject* owner, Repeat repeat);
    void post();
    void showWaiting() noexcept;

    struct Told {
        QPointer<const QObject> owner;
        // One without an owner (its object went before it failed) is kept for the program's life.
        bool ownerless;
        QString text;
        quint64 acts; // the user's acts counted when it was told
    };

    QList<Told> m_told;
    quint64 m_acts = 0;
    int m_boxes = 0;
    bool m_telling = false;
    bool m_posted = false;
    QString m_waiting;
};
