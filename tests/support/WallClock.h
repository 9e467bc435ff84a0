#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>

// What a diver reads of a date-time: its date and time fields. The logbook holds a dive's start as the
// device's clock showed it, without a zone; a test writes the start it expects in the machine's zone.
// Compared as instants the two differ by the zone's offset, so the tests compare what is shown:
//
//     QCOMPARE(wallClockText(dive->getDateTime()), wallClockText(at(2004, 3, 14, 9, 5)));
inline QString wallClockText(const QDateTime& dateTime) {
    return dateTime.isValid() ? dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                              : QStringLiteral("invalid");
}

inline QStringList wallClockTexts(const QList<QDateTime>& dateTimes) {
    QStringList texts;
    for (const QDateTime& dateTime : dateTimes)
        texts.append(wallClockText(dateTime));
    return texts;
}
