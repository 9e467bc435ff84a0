#include "MainWindowFixture.h"
#include "ScreenFit.h"
#include "frmMain.h"

#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

// A screen of 1920 x 1080 pixels at a scale factor of 2: 960 x 540 logical pixels, less than the
// window the layout asks for.
class tst_frmMainSmallScreen : public QObject {
    Q_OBJECT
public:
    static void initMain() {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" SONA_FIXTURES_DIR "/full-hd-screen.json");
        qputenv("QT_SCALE_FACTOR", "2");
    }

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 960, 540));
        // As the program does at start.
        ScreenFit::install();
    }
    void windowFitsTheScreen_data() {
        QTest::addColumn<int>("language");
        for (int language = 0; language < 6; ++language)
            QTest::newRow(qPrintable(QStringLiteral("language %1").arg(language))) << language;
    }
    // The frame, its status bar included, lies within the screen's available area.
    void windowFitsTheScreen() {
        QFETCH(int, language);
        MainWindowFixture m;
        m.env.storeSetting(QStringLiteral("Language"), QString::number(language));
        m.env.restart();
        frmMain* w = m.open();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCoreApplication::processEvents();
        const QRect available = w->screen()->availableGeometry();
        const auto onScreen = [](const QWidget* widget) {
            return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        };
        const auto outside = [&available](const QRect& rect) {
            return QStringLiteral("(%1, %2) %3 x %4 outside %5 x %6")
                .arg(rect.x())
                .arg(rect.y())
                .arg(rect.width())
                .arg(rect.height())
                .arg(available.width())
                .arg(available.height());
        };
        const QRect frame = w->frameGeometry();
        QVERIFY2(available.contains(frame), qPrintable(outside(frame)));
        const QRect status = onScreen(w->statusBar());
        QVERIFY2(available.contains(status), qPrintable(outside(status)));
        // The dive tabs take what is left between the title and the status bar.
        QVERIFY(onScreen(w->tabDive()).bottom() < status.top());
        QVERIFY(w->tabDive()->height() > 0);
    }
};

QTEST_MAIN(tst_frmMainSmallScreen)
#include "tst_frmmainsmallscreen.moc"
