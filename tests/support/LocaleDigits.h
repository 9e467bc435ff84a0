#pragma once

#include <QLocale>
#include <QString>

// A text with its ASCII digits written in the digits of the current locale: what the program shows
// for a number on a desktop that writes its own ("Speed: ١٥ m./min" on an Arabic one).
inline QString inLocaleDigits(const QString& ascii) {
    const QLocale locale;
    QString written;
    for (const QChar c : ascii) {
        if (c >= u'0' && c <= u'9')
            written += locale.toString(c.digitValue());
        else
            written += c;
    }
    return written;
}

inline QStringList inLocaleDigits(const QStringList& ascii) {
    QStringList written;
    for (const QString& text : ascii)
        written.append(inLocaleDigits(text));
    return written;
}
