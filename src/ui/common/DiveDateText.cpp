#include "DiveDateText.h"

#include <QDateTime>

namespace {
bool isSeparator(QChar c) {
    return c.isSpace() || c == u',';
}

// Letters of a locale's time format that Qt writes as they stand: the zone, which a logbook's times
// have none of, and the day period ("B", as in Taiwan's "Bh:mm:ss"), which Qt 6.4 does not know;
// without it the hour is a 24-hour one.
bool isLeftOut(QChar c) {
    return c == u't' || c == u'B';
}

QChar closing(QChar open) {
    switch (open.unicode()) {
    case u'(':
        return u')';
    case u'[':
        return u']';
    case u'{':
        return u'}';
    case u'\uFF08':
        return u'\uFF09';
    default:
        return QChar();
    }
}
} // namespace

QString DiveDateText::withoutZoneOrPeriod(const QString& timeFormat) {
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < timeFormat.size(); ++i) {
        const QChar c = timeFormat[i];
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || !isLeftOut(c)) {
            out.append(c);
            continue;
        }
        qsizetype end = i;
        while (end < timeFormat.size() && timeFormat[end] == c)
            ++end;
        // The letters' brackets and the blanks or comma that set them apart go with them; brackets
        // that enclose more than them stay.
        qsizetype after = end;
        while (!out.isEmpty() && after < timeFormat.size()) {
            qsizetype open = out.size();
            while (open > 0 && out[open - 1].isSpace())
                --open;
            qsizetype close = after;
            while (close < timeFormat.size() && timeFormat[close].isSpace())
                ++close;
            if (open == 0 || close == timeFormat.size() || closing(out[open - 1]).isNull() ||
                closing(out[open - 1]) != timeFormat[close])
                break;
            out.truncate(open - 1);
            after = close + 1;
        }
        // Letters glued to the part after them ("d Bh:mm") leave the blank before them to that part.
        const bool glued =
            after == end && after < timeFormat.size() && (timeFormat[after].isLetter() || timeFormat[after] == u'\'');
        const qsizetype kept = out.size();
        while (!glued && !out.isEmpty() && isSeparator(out.back()))
            out.chop(1);
        const qsizetype next = after;
        while (after < timeFormat.size() && isSeparator(timeFormat[after]))
            ++after;
        // Parts that stood apart on both sides of the letters still do.
        if (!out.isEmpty() && after < timeFormat.size() && out.size() < kept && after > next)
            out.append(u' ');
        i = after - 1;
    }
    return out.trimmed();
}

DiveDateText::DiveDateText(const QLocale& locale) : m_locale(locale) {
    m_dateFormat = m_locale.dateFormat(QLocale::ShortFormat);
    // Two-digit years read back as the 1900s and are ambiguous in a logbook that spans decades.
    if (!m_dateFormat.contains(QLatin1String("yyyy")))
        m_dateFormat.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    // A logbook's times are the times on the dive computer; a zone name would only mislead.
    m_timeFormat = withoutZoneOrPeriod(m_locale.timeFormat(QLocale::LongFormat));
}

QString DiveDateText::text(const QDate& date, const QTime& time) const {
    return dateText(date) + u' ' + timeText(time);
}

QString DiveDateText::dateText(const QDate& date) const {
    return m_locale.toString(date, m_dateFormat);
}

QString DiveDateText::timeText(const QTime& time) const {
    return m_locale.toString(time, m_timeFormat);
}

QDateTime DiveDateText::parse(const QString& text) const {
    return m_locale.toDateTime(text, m_dateFormat + u' ' + m_timeFormat);
}
