/*
 * Tests the num helpers: rounding conversions to 16- and 32-bit integers, rounding to a number of
 * decimals, reading numbers from text, writing floats in the default locale, and integer division.
 * Rounding is half to even in both signs. A value that rounds outside the target range, and NaN,
 * throws a RuntimeError numbered 6. Text that is not wholly a number throws number 13. Each
 * data-driven test pairs a *_data method that fills the columns with the test that fetches them.
 */
#include "Numeric.h"
#include "RuntimeError.h"

#include <QtTest>

class tst_Numeric : public QObject {
    Q_OBJECT
private slots:
    void toInt16_data();
    void toInt16();
    void toInt32Overflow_data();
    void toInt32Overflow();
    void roundToDecimals_data();
    void roundToDecimals();
    void leadingNumber_data();
    void leadingNumber();
    void textToInt16Refuses_data();
    void textToInt16Refuses();
    void singleToText_data();
    void singleToText();
    void integerDivision();
};

void tst_Numeric::toInt16_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, rather than both rounding away
    // from zero.
    QTest::newRow("half rounds to even down") << 2.5 << 2;
    QTest::newRow("half rounds to even up") << 3.5 << 4;
    QTest::newRow("negative half") << -2.5 << -2;
    QTest::newRow("above half") << 2.51 << 3;
    QTest::newRow("upper bound") << 32767.0 << 32767;
    QTest::newRow("lower bound") << -32768.0 << -32768;
    // The range is checked after rounding, so 32767.4 fits, while 32767.5 in the overflow rows
    // rounds to 32768 and fails.
    QTest::newRow("rounds into range") << 32767.4 << 32767;
}

void tst_Numeric::toInt16() {
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(int(num::toInt16(value)), expected);
}

void tst_Numeric::toInt32Overflow_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("is16");
    QTest::newRow("16-bit above") << 32767.5 << true;
    // -32768.6 rounds to -32769, one below the 16-bit minimum.
    QTest::newRow("16-bit below") << -32768.6 << true;
    QTest::newRow("32-bit above") << 2147483647.5 << false;
    // One below the 32-bit minimum, already a whole number, so rounding cannot bring it back into
    // range.
    QTest::newRow("32-bit below") << -2147483649.0 << false;
    // NaN has no integer value and is refused with the same error as an out-of-range value.
    QTest::newRow("not a number") << std::nan("") << false;
}

void tst_Numeric::toInt32Overflow() {
    QFETCH(double, value);
    QFETCH(bool, is16);
    try {
        if (is16)
            num::toInt16(value);
        else
            num::toInt32(value);
        QFAIL("no overflow");
    } catch (const RuntimeError& e) {
        // Out-of-range values and NaN share error number 6 in both widths.
        QCOMPARE(e.number(), 6);
    }
}

void tst_Numeric::roundToDecimals_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    // With one decimal, 0.25 ties between 0.2 and 0.3 and takes the even digit 2.
    QTest::newRow("half to even down") << 0.25 << 0.2;
    QTest::newRow("half to even up") << 0.35 << 0.4;
    QTest::newRow("psi of 200 bar") << 2900.76 << 2900.8;
    // The negative tie also goes to the even digit, here towards zero.
    QTest::newRow("negative") << -1.25 << -1.2;
}

void tst_Numeric::roundToDecimals() {
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(num::roundHalfEven(value, 1), expected);
}

void tst_Numeric::leadingNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    // Only the number at the start is read, and the words after it are ignored.
    QTest::newRow("number and words") << "1012 Cancel" << 1012.0;
    QTest::newRow("leading blanks") << "   42x" << 42.0;
    QTest::newRow("no number") << "Cancel" << 0.0;
    // Empty text yields 0 rather than an error, unlike textToInt16 below.
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("decimal") << "12.5 m" << 12.5;
    QTest::newRow("negative") << "-3" << -3.0;
}

void tst_Numeric::leadingNumber() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(num::leadingNumber(text), expected);
}

void tst_Numeric::textToInt16Refuses_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("error");
    QTest::newRow("empty") << "" << 13;
    // textToInt16 wants the whole text to be a number, so text that leadingNumber reads as 1012 is
    // refused here.
    QTest::newRow("words") << "1012 Cancel" << 13;
    QTest::newRow("letters") << "abc" << 13;
    // A well-formed number beyond 32767 gets the overflow number 6, not the format number 13.
    QTest::newRow("too big") << "40000" << 6;
}

void tst_Numeric::textToInt16Refuses() {
    QFETCH(QString, text);
    QFETCH(int, error);
    try {
        num::textToInt16(text);
        QFAIL("accepted");
    } catch (const RuntimeError& e) {
        QCOMPARE(e.number(), error);
    }
}

void tst_Numeric::singleToText_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("integer") << "C" << 12.0f << "12";
    QTest::newRow("fraction") << "C" << 2900.8f << "2900.8";
    // At most seven significant digits are written, so 1/3 becomes 0.3333333.
    QTest::newRow("seven digits") << "C" << 1.0f / 3.0f << "0.3333333";
    // No group separator is written, even where the locale has one.
    QTest::newRow("no group separator") << "C" << 1234567.0f << "1234567";
    QTest::newRow("zero") << "C" << 0.0f << "0";
    QTest::newRow("negative") << "C" << -10.5f << "-10.5";
    // German writes a decimal comma and groups with a point: the point must not appear.
    QTest::newRow("german fraction") << "de_DE" << 2900.8f << "2900,8";
    QTest::newRow("german seven digits") << "de_DE" << 1.0f / 3.0f << "0,3333333";
    QTest::newRow("german no group separator") << "de_DE" << 1234567.0f << "1234567";
    QTest::newRow("german negative") << "de_DE" << -10.5f << "-10,5";
    // A locale with digits of its own writes every number in them, zero too.
    QTest::newRow("persian") << "fa_IR" << 12.0f << "\u06F1\u06F2";
    QTest::newRow("persian zero") << "fa_IR" << 0.0f << "\u06F0";
}

void tst_Numeric::singleToText() {
    QFETCH(QString, locale);
    QFETCH(float, value);
    QFETCH(QString, expected);
    // The old default is restored before QCOMPARE, because a failed comparison returns at once and
    // would leave this locale in place for later rows and tests.
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    const QString text = num::singleToText(value);
    QLocale::setDefault(before);
    QCOMPARE(text, expected);
}

void tst_Numeric::integerDivision() {
    QCOMPARE(num::intDiv(7, 3), 2);
    // intDiv truncates towards zero, so -7/3 gives -2, not -3. mod takes the dividend's sign,
    // giving -1.
    QCOMPARE(num::intDiv(-7, 3), -2);
    QCOMPARE(num::mod(-7, 3), -1);
    // Division by zero is reported as a RuntimeError.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, num::intDiv(1, 0));
}

QTEST_GUILESS_MAIN(tst_Numeric)
#include "tst_numeric.moc"
