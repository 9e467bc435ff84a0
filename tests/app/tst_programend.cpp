#include "GuardedApplication.h"
#include "MainWindowFixture.h"
#include "QtSeams.h"
#include "SimulatorSteps.h"
#include "StatisticsPrinting.h"
#include "frmPrint.h"
#include "frmSimulator.h"
#include "frmSimulatorSave.h"
#include "frmStatsAskForMode.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

namespace {
// Runs `act` once a modal window of type D is up, as the user would wait for it; not after `scope` has gone.
template <typename D> void whenUp(QObject& scope, const std::function<void(D&)>& act) {
    QTimer::singleShot(10, &scope, [&scope, act] {
        if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget()))
            act(*dialog);
        else
            whenUp<D>(scope, act);
    });
}

// Counts the menus that show.
class MenuShows : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<QMenu*>(watched))
            ++count;
        return false;
    }
};
} // namespace

// The program ends cleanly whatever dialog's own loop runs when the end comes: what that loop's caller
// goes on with (the windows, the settings, the print job's file) is still there when it returns.
class tst_ProgramEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void endWhileADialogWaits_data();
    void endWhileADialogWaits();
    void menuOpenedWhileTheEndWaits_data();
    void menuOpenedWhileTheEndWaits();
};

void tst_ProgramEnd::initTestCase() {
    StatisticsPrinting::install();
}

void tst_ProgramEnd::endWhileADialogWaits_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("request");
    for (const char* state :
         {"PDF file's name", "statistics scope question", "printer settings", "simulator save question"}) {
        QTest::addRow("%s, quit", state) << state << "quit";
        QTest::addRow("%s, main window closed", state) << state << "close";
    }
}

void tst_ProgramEnd::endWhileADialogWaits() {
    QFETCH(QString, state);
    QFETCH(QString, request);
    MainWindowFixture m(4);
    const qint32 logbook = m.fixture.logbook(QStringLiteral("Sim"), 4);
    m.fixture.dive(logbook, QDateTime(QDate(2021, 5, 14), QTime(13, 22)));
    // The program's own boxes, file dialogs, printer and print setup; the PDF file's name scripted past its dialog.
    installQtSeams();
    const auto fakesBack = qScopeGuard([&m] { m.env.fakes = FakeSeams::install(); });
    const QTemporaryDir output;
    if (state != QLatin1String("PDF file's name")) {
        auto* files = new FakeFileDialogService;
        Seams::install(std::unique_ptr<FileDialogService>(files));
        files->files.enqueue(output.filePath(QStringLiteral("dive.pdf")));
    }
    const QStringList printers = Seams::printers().printerNames();
    Seams::printers().setCurrentPrinter(printers.constLast());

    frmMain* w = m.open();
    w->show();
    m.select(MainWindowFixture::logbook(logbook));

    QObject waits;
    bool up = false;
    const auto end = [&up, &request, w] {
        up = true;
        if (request == QLatin1String("quit"))
            QApplication::quit();
        else
            w->close();
    };
    if (state == QLatin1String("simulator save question")) {
        QTimer::singleShot(0, w, [w] {
            w->mnuViewSimulator()->trigger();
            descendAndPause(*w->simulator());
            w->simulator()->toolbarLeft_ButtonClick(QStringLiteral("SAVE"));
        });
        whenUp<frmSimulatorSave>(waits, [logbook](frmSimulatorSave& save) {
            save.tvTreeView->setCurrentItem(save.node(QStringLiteral("LB%1").arg(logbook)));
            save.btnOk_Click();
        });
        whenUp<QMessageBox>(waits, [end](QMessageBox&) { end(); });
    } else {
        QTimer::singleShot(0, w, [w] { w->mnuPrint()->trigger(); });
        if (state == QLatin1String("printer settings")) {
            whenUp<frmPrint>(waits, [](frmPrint& print) { print.Command3->click(); });
            whenUp<QPageSetupDialog>(waits, [end](QPageSetupDialog&) { end(); });
        } else {
            whenUp<frmPrint>(waits, [](frmPrint& print) {
                print.optAllDives->click();
                print.optStatistics->click();
                print.cmdPrint->click();
            });
            if (state == QLatin1String("PDF file's name"))
                whenUp<QFileDialog>(waits, [end](QFileDialog&) { end(); });
            else
                whenUp<frmStatsAskForMode>(waits, [end](frmStatsAskForMode&) { end(); });
        }
    }
    // A dialog that never shows, or an end that never comes, fails the case instead of hanging it.
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, qApp, [] { QCoreApplication::exit(2); });
    deadline.start(30000);

    const int code = static_cast<GuardedApplication*>(qApp)->run();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(up);
    QCOMPARE(code, 0);
    QVERIFY(!m.window);
    QVERIFY(Forms::loaded().isEmpty());
    // The print job ended whole or not at all: no document half written beside the file.
    const QStringList left = QDir(output.path()).entryList(QDir::Files | QDir::Hidden);
    QVERIFY2(left.isEmpty() || left == QStringList{QStringLiteral("dive.pdf")}, qPrintable(left.join(u' ')));
}

void tst_ProgramEnd::menuOpenedWhileTheEndWaits_data() {
    QTest::addColumn<bool>("context");
    QTest::newRow("a menu") << false;
    QTest::newRow("a scroll bar's context menu") << true;
}

// The end comes while a box waits; the code that showed it goes on, once the end has closed it, to open a menu
// with a loop of its own: the menu is closed too, and the end is carried out once that code has returned.
void tst_ProgramEnd::menuOpenedWhileTheEndWaits() {
    QFETCH(bool, context);
    MenuShows menus;
    qApp->installEventFilter(&menus);
    // Up and active before: a window activated while a menu is open closes it.
    QScrollBar bar(Qt::Vertical);
    bar.show();
    QVERIFY(QTest::qWaitForWindowActive(&bar));
    QTimer::singleShot(0, qApp, [context, &bar] {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Box"), QStringLiteral("Waits"), QMessageBox::Ok);
        box.exec();
        if (context) {
            const QPoint at(2, 2);
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, bar.mapToGlobal(at));
            QApplication::sendEvent(&bar, &event);
        } else {
            QMenu menu;
            menu.addAction(QStringLiteral("Item"));
            menu.exec(bar.mapToGlobal(QPoint(2, 2)));
        }
    });
    QObject waits;
    whenUp<QMessageBox>(waits, [](QMessageBox&) { QApplication::quit(); });
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, qApp, [] { QCoreApplication::exit(2); });
    deadline.start(30000);

    const int code = static_cast<GuardedApplication*>(qApp)->run();
    qApp->removeEventFilter(&menus);
    QCOMPARE(menus.count, 1);
    QCOMPARE(code, 0);
}

int main(int argc, char* argv[]) {
    GuardedApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_ProgramEnd test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_programend.moc"
