/*
 * Numeric conversions with the program's error rules: rounding halves to even, checked narrowing
 * to 16- and 32-bit integers, text parsing that throws on bad input, and division that throws on
 * zero or overflow.
 */
#include "Numeric.h"

#include "RuntimeError.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace num {

double roundHalfEven(double v) {
    if (!std::isfinite(v))
        return v;
    return std::nearbyint(v); // the default rounding mode rounds halves to even
}

double roundHalfEven(double v, int digits) {
    const double scale = std::pow(10.0, digits);
    const double scaled = v * scale;
    // Values such as 2.5 * 10 that land a hair off a half because of binary fractions still count as halves.
    const double nearest = std::round(scaled * 1e9) / 1e9;
    return roundHalfEven(nearest) / scale;
}

// Rounds before the range check, so 32767.4 becomes 32767 and fits a qint16, while 32767.5 rounds
// to the even 32768 and throws overflow; NaN throws, and infinities fail the range check.
template <typename T> static T toInt(double v) {
    if (std::isnan(v))
        throw RuntimeError::overflow();
    const double r = roundHalfEven(v);
    if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
        throw RuntimeError::overflow();
    return T(r);
}

qint16 toInt16(double v) {
    return toInt<qint16>(v);
}
qint32 toInt32(double v) {
    return toInt<qint32>(v);
}

double textToDouble(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok)
        throw RuntimeError::typeMismatch();
    return v;
}

qint16 textToInt16(const QString& text) {
    return toInt16(textToDouble(text));
}
qint32 textToInt32(const QString& text) {
    return toInt32(textToDouble(text));
}

// Takes spaces and tabs, an optional sign, ASCII digits and one decimal point, then parses only
// that prefix: " 12.5kg" gives 12.5, and text with no number gives 0.
double leadingNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
        ++i;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
            ++i;
    }
    bool ok = false;
    const double v = text.mid(start, i - start).toDouble(&ok);
    return ok ? v : 0.0;
}

qint32 intDiv(qint32 a, qint32 b) {
    if (b == 0)
        throw RuntimeError(RuntimeError::DivisionByZero, {}, QStringLiteral("Division by zero"));
    // The one quotient that does not fit: the minimum divided by -1 would be 2147483648.
    if (a == std::numeric_limits<qint32>::min() && b == -1)
        throw RuntimeError::overflow();
    return a / b;
}

qint32 mod(qint32 a, qint32 b) {
    if (b == 0)
        throw RuntimeError(RuntimeError::DivisionByZero, {}, QStringLiteral("Division by zero"));
    // Any number modulo -1 is 0; answering early also avoids the minimum % -1, which overflows.
    if (b == -1)
        return 0;
    return a % b;
}

// Formats in the default locale, without group separators, to the given count of significant
// digits.
static QString numberToText(double v, int precision) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(v, 'g', precision);
    // Exponents read as in "1.234568E+07".
    text.replace(u'e', u'E');
    return text;
}

QString singleToText(float v) {
    return numberToText(double(v), 7);
}
QString doubleToText(double v) {
    return numberToText(v, 15);
}
QString intToText(qint64 v) {
    return QString::number(v);
}

} // namespace num
