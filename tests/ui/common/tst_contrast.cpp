/*
 * Checks the Contrast helpers: the contrast ratio between two colours, the black or white text
 * chosen for a background, the minimum ratio a font needs, and how setBackground sets a palette
 * role together with its text role. Each `_data` slot fills a table of rows, and the slot of the
 * same name fetches them by column name and runs once per row.
 */
#include "Contrast.h"

#include <QLabel>
#include <QtTest>

class tst_Contrast : public QObject {
    Q_OBJECT
private slots:
    void ratio_data() {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("either way round") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("the same") << QColor(0xE0, 0xE0, 0xE0) << QColor(0xE0, 0xE0, 0xE0) << 1.0;
        // With white text, this mid grey reaches only 3.95, below the 4.5 that minimumFor asks of
        // ordinary text; the next row's grey of 118 is just above it at 4.54.
        QTest::newRow("white on mid grey") << QColor(Qt::white) << QColor(128, 128, 128) << 3.95;
        QTest::newRow("white on a grey just dark enough") << QColor(Qt::white) << QColor(118, 118, 118) << 4.54;
        QTest::newRow("a dark theme's text on light grey") << QColor(240, 240, 240) << QColor(0xE0, 0xE0, 0xE0) << 1.15;
    }
    void ratio() {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        // The expected ratios are rounded to two places, so a difference under 0.01 passes; on
        // failure the message shows the ratio actually computed.
        QVERIFY2(qAbs(Contrast::ratio(a, b) - ratio) < 0.01, qPrintable(QString::number(Contrast::ratio(a, b))));
    }

    void textOn_data() {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        QTest::newRow("white") << QColor(Qt::white) << QColor(Qt::black);
        QTest::newRow("light grey") << QColor(0xC0, 0xC0, 0xC0) << QColor(Qt::black);
        // White on this grey gives only 3.95 in the ratio rows, so black is the expected text.
        QTest::newRow("mid grey, black reads better") << QColor(128, 128, 128) << QColor(Qt::black);
        QTest::newRow("pure blue") << QColor(0, 0, 255) << QColor(Qt::white);
        QTest::newRow("navy") << QColor(0, 0, 128) << QColor(Qt::white);
        QTest::newRow("a dark theme's base") << QColor(35, 35, 35) << QColor(Qt::white);
    }
    void textOn() {
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        QCOMPARE(Contrast::textOn(background), text);
    }

    void largeTextReadsWithLess_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<double>("minimum");
        // Bold alone does not lower the minimum: 14 points needs bold to drop to 3.0, while 18
        // points drops without it.
        QTest::newRow("8 bold") << 8 << true << 4.5;
        QTest::newRow("14") << 14 << false << 4.5;
        QTest::newRow("14 bold") << 14 << true << 3.0;
        QTest::newRow("18") << 18 << false << 3.0;
    }
    void largeTextReadsWithLess() {
        QFETCH(int, points);
        QFETCH(bool, bold);
        QFETCH(double, minimum);
        QFont font;
        font.setPointSize(points);
        font.setBold(bold);
        QCOMPARE(Contrast::minimumFor(font), minimum);
    }

    // The text that goes with the background, in every state of the control.
    void setBackgroundFixesItsText_data() {
        QTest::addColumn<int>("role");
        QTest::addColumn<int>("textRole");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        // Roles go into the table as int and are turned back into QPalette::ColorRole before use.
        QTest::newRow("a white box") << int(QPalette::Base) << int(QPalette::Text) << QColor(Qt::white)
                                     << QColor(Qt::black);
        QTest::newRow("a grey label") << int(QPalette::Window) << int(QPalette::WindowText) << QColor(0xE0, 0xE0, 0xE0)
                                      << QColor(Qt::black);
        QTest::newRow("a navy button") << int(QPalette::Button) << int(QPalette::ButtonText) << QColor(0, 0, 128)
                                       << QColor(Qt::white);
    }
    void setBackgroundFixesItsText() {
        QFETCH(int, role);
        QFETCH(int, textRole);
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        QLabel control;
        Contrast::setBackground(&control, QPalette::ColorRole(role), background);
        // All three colour groups are checked, so the background and its text stay paired when the
        // control is inactive or disabled.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            QCOMPARE(control.palette().color(group, QPalette::ColorRole(role)), background);
            QCOMPARE(control.palette().color(group, QPalette::ColorRole(textRole)), text);
        }
    }
};

QTEST_MAIN(tst_Contrast)
#include "tst_contrast.moc"
