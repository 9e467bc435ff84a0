#include "FailureNotices.h"

#include <QDebug>

bool FailureNotices::admit(const QString& text, const QObject* owner, bool recurring) {
    if (m_busy) {
        qWarning().noquote() << "Not shown, another failure is on screen:" << text;
        return false;
    }
    if (!recurring)
        return true;
    // A window closed and opened again tells its failure again.
    m_told.removeIf([](const Told& told) { return !told.ownerless && told.owner.isNull(); });
    for (const Told& told : std::as_const(m_told)) {
        if (told.ownerless == !owner && told.owner == owner && told.text == text) {
            qWarning().noquote() << "Not shown again:" << text;
            return false;
        }
    }
    m_told.append({owner, !owner, text});
    return true;
}
