/*
 * A single shared instance routes failures to one box at a time. tell screens each failure through
 * admit, sets m_telling, stores the text and posts a queued showWaiting, which shows it once the
 * event has returned. While a BoxUp is held, showWaiting leaves the text waiting, and the last
 * BoxUp to go posts it again. m_acts counts the user's acts, and admit compares it with the count
 * each Told entry recorded.
 */
#include "FailureNotices.h"

#include "CommandFailure.h"

#include <QCoreApplication>
#include <QDebug>

FailureNotices& FailureNotices::instance() {
    static FailureNotices notices;
    return notices;
}

FailureNotices::BoxUp::~BoxUp() {
    FailureNotices& notices = instance();
    // When the last box closes, a failure that waited for it is posted.
    if (--notices.m_boxes == 0 && !notices.m_waiting.isEmpty())
        notices.post();
}

void FailureNotices::userActed() {
    // Acts are not counted while a failure is on screen or waiting.
    if (!m_telling && m_boxes == 0)
        ++m_acts;
}

void FailureNotices::tell(const QString& text, const QObject* owner, Repeat repeat) {
    if (!admit(text, owner, repeat))
        return;
    m_telling = true;
    m_waiting = text;
    try {
        if (m_boxes == 0)
            post();
    } catch (...) {
        // Rolled back, so that a failed post does not leave every later failure refused.
        m_telling = false;
        m_waiting.clear();
        throw;
    }
}

bool FailureNotices::admit(const QString& text, const QObject* owner, Repeat repeat) {
    if (m_telling) {
        qWarning().noquote() << "Not shown, another failure is on screen:" << text;
        return false;
    }
    if (repeat == Repeat::Asked)
        return true;
    // A window closed and opened again tells its failure again.
    m_told.removeIf([](const Told& told) { return !told.ownerless && told.owner.isNull(); });
    for (Told& told : m_told) {
        if (told.ownerless != !owner || told.owner != owner || told.text != text)
            continue;
        // Example: a failure told at act 3 comes back with ByItself; after one key press m_acts is
        // 4, so it is shown again and the entry records 4.
        if (repeat == Repeat::Redrawn || told.acts == m_acts) {
            qWarning().noquote() << "Not shown again:" << text;
            return false;
        }
        told.acts = m_acts;
        return true;
    }
    m_told.append({owner, !owner, text, m_acts});
    return true;
}

void FailureNotices::post() {
    // Only one queued call is pending at a time.
    if (m_posted)
        return;
    m_posted = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [this] { showWaiting(); }, Qt::QueuedConnection);
}

void FailureNotices::showWaiting() noexcept {
    m_posted = false;
    // A box came up before this call ran, and runs it from its own loop: the failure waits for it.
    if (m_boxes > 0 || m_waiting.isEmpty())
        return;
    const QString text = std::exchange(m_waiting, QString());
    try {
        CommandFailure::show(text);
    } catch (...) {
        qCritical().noquote() << "A failure could not be shown:" << text;
    }
    // Cleared only after show returns, so admit logs any failure told while show runs.
    m_telling = false;
}
