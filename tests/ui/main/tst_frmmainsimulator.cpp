#include "MainWindowFixture.h"
#include "SimulatorSteps.h"
#include "frmSimulator.h"
#include "frmSimulatorSave.h"

#include "Dive.h"
#include "DiveTabs.h"
#include "Profile.h"
#include "ProfilePanel.h"
#include "frmPreview.h"
#include "frmProfile.h"

#include <QAction>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

// The main window's simulator command and what it does with a saved simulation.
class tst_frmMainSimulator : public QObject {
    Q_OBJECT

private slots:
    void opensOnce();
    void savedDiveShownInTheTree();
    void profilePanelContinuesTheShownDive();
    void diveBackAtTheSurfaceSavedAtZero();

private:
    // Saves the simulation into `logbook` through the save dialog; the times the dialog showed.
    static int saveInto(MainWindowFixture& m, frmSimulator& simulator, qint32 logbook) {
        m.env.fakes.message->answers.append(Msg::Yes);
        ModalAnswer<frmSimulatorSave> answer([logbook](frmSimulatorSave& dialog) {
            dialog.tvTreeView->setCurrentItem(dialog.node(QStringLiteral("LB%1").arg(logbook)));
            dialog.btnOk_Click();
        });
        simulator.toolbarLeft_ButtonClick(QStringLiteral("SAVE"));
        return answer.shown;
    }
};

void tst_frmMainSimulator::opensOnce() {
    MainWindowFixture m(4);
    frmMain* w = m.open();
    w->mnuViewSimulator()->trigger();
    QPointer<frmSimulator> simulator = w->simulator();
    QVERIFY(simulator);
    QVERIFY(simulator->isVisible());
    QCOMPARE(simulator->parentWidget(), w);
    QVERIFY(!m.env.fakes.busyPointer->busy);

    simulator->hide();
    w->mnuViewSimulator()->trigger();
    QCOMPARE(w->simulator(), simulator.data());
    QVERIFY(simulator->isVisible());

    simulator->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!simulator);
    QVERIFY(!w->simulator());
}

void tst_frmMainSimulator::savedDiveShownInTheTree() {
    MainWindowFixture m(4);
    const qint32 logbook = m.fixture.logbook(QStringLiteral("Sim"), 4);
    frmMain* w = m.open();
    w->mnuViewSimulator()->trigger();
    frmSimulator* simulator = w->simulator();
    descendAndPause(*simulator);

    QCOMPARE(saveInto(m, *simulator, logbook), 1);
    QVERIFY(!simulator->diveID.isEmpty());
    QTreeWidgetItem* node = m.node(MainWindowFixture::dive(simulator->diveID.toInt()));
    QVERIFY(w->tvTreeView()->visualItemRect(node).isValid() || node->parent()->isExpanded());
}

void tst_frmMainSimulator::profilePanelContinuesTheShownDive() {
    MainWindowFixture m(4);
    const qint32 logbook = m.fixture.logbook(QStringLiteral("Reef"), 4);
    const qint32 dive = m.fixture.dive(logbook, QDateTime(QDate(2026, 5, 2), QTime(10, 0)),
                                       {{QStringLiteral("SAMPLE"), QStringLiteral("0100000000000000").repeated(30)}});
    frmMain* w = m.open();
    m.select(MainWindowFixture::dive(dive));
    QAction* button = w->profilePanel()->buttons.value(QStringLiteral("SIMULATOR"));
    QVERIFY(button->isEnabled());
    const std::shared_ptr<Dive> shown = w->currentDive;
    button->trigger();
    QPointer<frmSimulator> simulator = w->simulator();
    QVERIFY(simulator);
    QVERIFY(simulator->isVisible());
    // The very dive shown, continued from the surface after its 30 samples.
    QCOMPARE(simulator->engine().dive(), shown);
    QCOMPARE(simulator->lblRealTime->text(), QStringLiteral("10:00"));
    QVERIFY(!m.env.fakes.busyPointer->busy);

    // While it is open the simulator keeps its dive.
    m.select(MainWindowFixture::logbook(logbook));
    m.select(MainWindowFixture::dive(dive));
    QVERIFY(w->currentDive != shown);
    simulator->hide();
    button->trigger();
    QCOMPARE(w->simulator(), simulator.data());
    QVERIFY(simulator->isVisible());
    QCOMPARE(simulator->engine().dive(), shown);
}

// At 1 m/min one tick down and one up leave the diver 2.5e-9 m below the surface: taken as a sample
// after samples at 0 m, it is the dive's greatest depth, which the simulator draws and previews
// without a box. A saved dive keeps whole decimetres, so the one saved lies at 0 m: a dive at the
// surface, which opens in the Profile tab, the profile window and the preview without a box.
void tst_frmMainSimulator::diveBackAtTheSurfaceSavedAtZero() {
    MainWindowFixture m(4);
    const qint32 logbook = m.fixture.logbook(QStringLiteral("Sim"), 4);
    frmMain* w = m.open();
    w->show();
    w->mnuViewSimulator()->trigger();
    frmSimulator* simulator = w->simulator();
    simulator->sliderVelocity->setValue(1);
    simulator->Toolbar1_ButtonClick(QStringLiteral("play"));
    for (const char* step : {"", "", "btnStepDown", "btnStepUp", "", "", "", ""}) {
        if (*step)
            simulator->findChild<QToolButton*>(QLatin1String(step))->click();
        simulator->Timer1_Timer();
    }
    simulator->Toolbar1_ButtonClick(QStringLiteral("pause"));
    QVERIFY(simulator->engine().profile().getMaxDepth(2) > 0);
    QVERIFY(simulator->engine().profile().getMaxDepth(2) < 1e-8);
    const auto preview = [](const std::function<void()>& command) {
        ModalAnswer<frmPreview> close([](frmPreview& d) { d.close(); });
        command();
        return close.shown;
    };
    QCOMPARE(preview([simulator] { simulator->commandButton(QStringLiteral("PREVIEW"))->trigger(); }), 1);

    QCOMPARE(saveInto(m, *simulator, logbook), 1);
    const int boxes = m.env.fakes.message->shown.size();

    m.select(MainWindowFixture::dive(simulator->diveID.toInt()));
    QCOMPARE(w->currentDive->getSamplesCount(), qint16(2));
    for (int i = 1; i <= w->currentDive->getSamplesCount(); ++i)
        QCOMPARE(w->currentDive->getSampleDepth(i), 0.0f);
    w->tabDive()->setCurrentIndex(DiveTabs::TAB_PROFILE);
    QCOMPARE(w->tabDive()->currentIndex(), DiveTabs::TAB_PROFILE);
    w->tlbMainToolbar_ButtonClick(QStringLiteral("PROFILE"));
    QVERIFY(w->findChild<frmProfile*>(QStringLiteral("frmProfile")));
    QCOMPARE(preview([w] { w->tlbMainToolbar_ButtonClick(QStringLiteral("PREVIEW")); }), 1);
    QCOMPARE(m.env.fakes.message->shown.size(), boxes);
}

QTEST_MAIN(tst_frmMainSimulator)
#include "tst_frmmainsimulator.moc"
