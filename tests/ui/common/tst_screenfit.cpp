#include "ScreenFit.h"

#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

// The rule by which a window is fitted to its screen, on a screen of 911 x 512 whose available area
// starts below a panel 24 pixels high; frames of 4 pixels and a title bar of 20.
class tst_ScreenFit : public QObject {
    Q_OBJECT
private slots:
    void fitted_data();
    void fitted();
    void largest_data();
    void largest();
    void ownLargestKept_data();
    void ownLargestKept();
    void ontoScreens_data();
    void ontoScreens();
};

void tst_ScreenFit::fitted_data() {
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("fits: kept") << QRect(100, 124, 400, 300) << QSize() << QRect(100, 124, 400, 300);
    QTest::newRow("touches every edge: kept") << QRect(4, 44, 903, 464) << QSize() << QRect(4, 44, 903, 464);
    QTest::newRow("past the bottom: moved up") << QRect(100, 300, 400, 300) << QSize() << QRect(100, 208, 400, 300);
    QTest::newRow("past the right: moved left") << QRect(700, 124, 400, 300) << QSize() << QRect(507, 124, 400, 300);
    QTest::newRow("title bar above the area: moved down")
        << QRect(100, 30, 400, 300) << QSize() << QRect(100, 44, 400, 300);
    QTest::newRow("left of the screen: moved right") << QRect(-50, 124, 400, 300) << QSize() << QRect(4, 124, 400, 300);
    QTest::newRow("taller than the area: made shorter")
        << QRect(54, -12, 802, 536) << QSize() << QRect(54, 44, 802, 464);
    QTest::newRow("larger both ways: made smaller") << QRect(-20, -10, 1000, 600) << QSize() << QRect(4, 44, 903, 464);
    QTest::newRow("taller than its minimum allows: title bar on the screen")
        << QRect(54, -12, 802, 536) << QSize(300, 500) << QRect(54, 44, 802, 500);
    QTest::newRow("wider than its minimum allows: left edge on the screen")
        << QRect(-40, 124, 1000, 300) << QSize(950, 100) << QRect(4, 124, 950, 300);
}

void tst_ScreenFit::fitted() {
    QFETCH(QRect, geometry);
    QFETCH(QSize, minimum);
    QFETCH(QRect, expected);
    const QRect available(0, 24, 911, 488);
    const QMargins frame(4, 20, 4, 4);
    QCOMPARE(ScreenFit::fitted(geometry, frame, minimum, available), expected);
}

// No window manager's geometry may make a window larger than its screen, yet a maximized window gets
// the whole available area; a window keeps the limits of its own.
void tst_ScreenFit::largest_data() {
    QTest::addColumn<QSize>("own");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("none of its own: the area") << QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) << QSize() << QSize(911, 488);
    QTest::newRow("its own is smaller: kept") << QSize(600, 400) << QSize() << QSize(600, 400);
    QTest::newRow("one way its own") << QSize(600, QWIDGETSIZE_MAX) << QSize() << QSize(600, 488);
    QTest::newRow("its minimum is larger than the area: the minimum")
        << QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) << QSize(1000, 300) << QSize(1000, 488);
}

void tst_ScreenFit::largest() {
    QFETCH(QSize, own);
    QFETCH(QSize, minimum);
    QFETCH(QSize, expected);
    QCOMPARE(ScreenFit::largest(own, minimum, QRect(0, 24, 911, 488)), expected);
}

// A dialog of a fixed size keeps the largest size it set itself once the fit bounds it, also when it
// sets it after it first showed; one that set none is bounded by its screen.
enum class Own { None, FixedSize, FixedLayout, FixedAfterShowing };
Q_DECLARE_METATYPE(Own)

void tst_ScreenFit::ownLargestKept_data() {
    QTest::addColumn<Own>("own");
    QTest::newRow("none of its own: its screen's area") << Own::None;
    QTest::newRow("a fixed size") << Own::FixedSize;
    QTest::newRow("fixed by its layout") << Own::FixedLayout;
    QTest::newRow("a fixed size set after it showed") << Own::FixedAfterShowing;
}

void tst_ScreenFit::ownLargestKept() {
    QFETCH(Own, own);
    ScreenFit::install();
    QDialog dialog;
    if (own == Own::FixedSize)
        dialog.setFixedSize(300, 200);
    if (own == Own::FixedLayout) {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLabel(QStringLiteral("A dialog as large as its text"), &dialog));
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (own == Own::FixedAfterShowing)
        dialog.setFixedSize(320, 240);
    // Shown again, the window is bounded again.
    dialog.hide();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QSize expected = own == Own::None          ? dialog.screen()->availableGeometry().size()
                           : own == Own::FixedLayout ? dialog.sizeHint()
                           : own == Own::FixedSize   ? QSize(300, 200)
                                                     : QSize(320, 240);
    QCOMPARE(dialog.maximumSize(), expected);
}

// The tool windows' rule, on a desktop of two screens.
void tst_ScreenFit::ontoScreens_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("moved");
    const QRect window(0, 0, 200, 300);
    QTest::newRow("on the first screen") << window.translated(100, 100) << window.translated(100, 100);
    QTest::newRow("on the second screen") << window.translated(2000, 100) << window.translated(2000, 100);
    QTest::newRow("left of every screen") << window.translated(-5000, 100) << window.translated(0, 100);
    QTest::newRow("below every screen") << window.translated(100, 9000) << window.translated(100, 780);
    QTest::newRow("across two screens") << window.translated(1900, 100) << window.translated(1900, 100);
    QTest::newRow("past the bottom of its screen: moved up")
        << window.translated(2000, 900) << window.translated(2000, 724);
    QTest::newRow("mostly on the second screen, past its bottom")
        << window.translated(1850, 900) << window.translated(1920, 724);
    QTest::newRow("taller than the screen: its corner at the screen's")
        << QRect(100, 50, 200, 1200) << QRect(100, 0, 200, 1200);
}

void tst_ScreenFit::ontoScreens() {
    QFETCH(QRect, frame);
    const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    QTEST(ScreenFit::ontoScreens(frame, screens), "moved");
}

QTEST_MAIN(tst_ScreenFit)
#include "tst_screenfit.moc"
