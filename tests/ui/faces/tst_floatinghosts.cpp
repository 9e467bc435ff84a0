/*
 * Qt Test cases open profile windows (frmProfile) on dives from graphtest::squareDive and check
 * the floating face and tissue windows those hosts can push their displays into. Each case toggles
 * toolbar buttons through press, moves the diver marker on a host's graph and checks which profile
 * and step a floating window shows. init gives every case a fresh TestEnvironment with stored
 * settings. cleanup closes the surviving hosts, unloads the floating windows and flushes deferred
 * deletions before dropping that environment. Other cases check the tissue window's saved place
 * and size, and the messages shown when settings cannot be saved.
 */
#include "../graph/GraphTestDives.h"
#include "DisplayTissue.h"
#include "DiveComputerDisplay.h"
#include "DiveComputerDisplayFactory.h"
#include "DiveGraph.h"
#include "FileSizeLimit.h"
#include "FloatingDisplays.h"
#include "ProfileReplay.h"
#include "SettingsStore.h"
#include "TestEnvironment.h"
#include "frmDisplayTissue.h"
#include "frmDiveComputerDisplay.h"
#include "frmProfile.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QtTest>
#include <optional>

// The hosts of a replayed dive with the faces installed: each creates the face of the model, and
// the floating windows show the dive of the host that pressed their button last.
class tst_FloatingHosts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void hostCreatesTheFaceOfTheModel_data();
    void hostCreatesTheFaceOfTheModel();
    void faceButtonMovesTheFaceOut();
    void floatingFaceFollowsOnlyItsHost();
    void tissueButtonMovesTheBarsOut();
    void tissueWindowPlaceAndSize();
    void tissueWindowPlaceOnAFullDisk();
    void closingTheProfileWindowClosesBoth();
    void closingOverAnUnwritableStore_data();
    void closingOverAnUnwritableStore();
    void hostShowingAnotherDiveHandsItOver();

private:
    frmProfile* openProfile(std::shared_ptr<Dive> dive);
    void press(frmProfile* host, const char* key, bool pressed);

    // Held in an optional so init can build it anew and cleanup can destroy it, giving each case
    // its own environment.
    std::optional<TestEnvironment> m_env;
    // A QPointer turns null when its window is destroyed, as happens when a case closes its host,
    // so cleanup only closes windows still alive.
    QList<QPointer<frmProfile>> m_windows;
};

void tst_FloatingHosts::initTestCase() {
    installDiveComputerDisplays();
}

void tst_FloatingHosts::init() {
    m_env.emplace();
    // Settings are stored before restart so the restarted environment reads them; every case uses
    // DiveComputer 4 unless it stores another model itself.
    m_env->storeSetting(QStringLiteral("Language"), QStringLiteral("0"));
    m_env->storeSetting(QStringLiteral("DiveComputer"), QStringLiteral("4"));
    m_env->restart();
}

void tst_FloatingHosts::cleanup() {
    for (const QPointer<frmProfile>& window : m_windows)
        if (window)
            window->close();
    // Unloading and then flushing deferred deletions keeps any floating window of this case from
    // reaching the next, where loaded() would still return it.
    Floating::windows()->unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_windows.clear();
    // Reset last, once every window that could use the environment is gone.
    m_env.reset();
}

frmProfile* tst_FloatingHosts::openProfile(std::shared_ptr<Dive> dive) {
    auto* window = new frmProfile();
    window->addDive(std::move(dive), nullptr);
    // Tracked so that cleanup closes it if the case leaves it open.
    m_windows.append(window);
    return window;
}

void tst_FloatingHosts::press(frmProfile* host, const char* key, bool pressed) {
    QAction* button = host->buttons.value(QLatin1String(key));
    QVERIFY(button->isEnabled());
    // The checked state is set first because the click handler is called directly rather than by
    // triggering the action, so the handler is given the state the case wants.
    button->setChecked(pressed);
    host->toolbarLeft_ButtonClick(QLatin1String(key));
}

void tst_FloatingHosts::hostCreatesTheFaceOfTheModel_data() {
    // model is the value stored as the DiveComputer setting, and face is the class name of the
    // widget the host must build for it.
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("face");
    QTest::newRow("Zento") << 1 << "DisplayZento";
    QTest::newRow("Lumo") << 2 << "DisplayLumo";
    QTest::newRow("Lumo Air") << 16 << "DisplayTavex";
    QTest::newRow("Kobi") << 32 << "DisplayKobi";
}

void tst_FloatingHosts::hostCreatesTheFaceOfTheModel() {
    QFETCH(int, model);
    m_env->storeSetting(QStringLiteral("DiveComputer"), QString::number(model));
    // Restarting after storing the model makes the host opened next build the face of that model.
    m_env->restart();
    frmProfile* host = openProfile(graphtest::squareDive(18, 6));
    QWidget* face = host->diveComputerDisplay()->widget();
    QTEST(QString(face->metaObject()->className()), "face");
    QCOMPARE(face->objectName(), QString("DiveComputerDisplay1"));
    // Step 0 of the dive is on the face.
    QCOMPARE(face->findChild<QLabel*>("lblDigitDiveTime")->isHidden(), false);
}

void tst_FloatingHosts::faceButtonMovesTheFaceOut() {
    frmProfile* host = openProfile(graphtest::squareDive(30, 9));
    host->DiveGraph1->moveDiver(5);
    press(host, "DiveComputer", true);
    frmDiveComputerDisplay* floating = frmDiveComputerDisplay::loaded();
    QVERIFY(floating);
    QVERIFY(!floating->isHidden());
    // Raw pointers are compared, so the floating face must show the host's own profile object.
    QCOMPARE(floating->diveComputerDisplay()->currentProfile().get(), host->diveProfile().get());
    QCOMPARE(floating->findChild<QLabel*>("lblDigitDiveTime")->text(), QString("1"));
    // While the face floats, the host's own face widget stays hidden, and releasing the button
    // shows it again.
    QVERIFY(host->diveComputerDisplay()->widget()->isHidden());
    press(host, "DiveComputer", false);
    QVERIFY(floating->isHidden());
    QVERIFY(!host->diveComputerDisplay()->widget()->isHidden());
    // Closed with its close box, the window stays unloaded when the button is released.
    press(host, "DiveComputer", true);
    floating->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Releasing the button after the window was closed and deleted must not load a new one.
    press(host, "DiveComputer", false);
    QVERIFY(!frmDiveComputerDisplay::loaded());
}

void tst_FloatingHosts::floatingFaceFollowsOnlyItsHost() {
    frmProfile* first = openProfile(graphtest::squareDive(30, 9));
    frmProfile* second = openProfile(graphtest::squareDive(12, 30));
    press(first, "DiveComputer", true);
    press(second, "DiveComputer", true);
    QLabel* minute = frmDiveComputerDisplay::loaded()->findChild<QLabel*>("lblDigitDiveTime");
    // The second host pressed its button last, so the single floating face now follows its dive.
    second->DiveGraph1->moveDiver(9);
    QCOMPARE(minute->text(), QString("3"));
    // The first host's marker belongs to another dive: the floating face stays at the second's step.
    first->DiveGraph1->moveDiver(3);
    QCOMPARE(minute->text(), QString("3"));
    QCOMPARE(frmDiveComputerDisplay::loaded()->diveComputerDisplay()->currentProfile().get(),
             second->diveProfile().get());
}

void tst_FloatingHosts::tissueButtonMovesTheBarsOut() {
    frmProfile* host = openProfile(graphtest::squareDive(30, 9));
    host->DiveGraph1->moveDiver(4);
    press(host, "Tissue", true);
    frmDisplayTissue* floating = frmDisplayTissue::loaded();
    QVERIFY(floating);
    QCOMPARE(floating->DisplayTissue1->currentProfile(), host->diveProfile());
    // The floating bars start at the step the host's marker was on when the button was pressed,
    // and the later move to 6 shows they keep following.
    QCOMPARE(floating->DisplayTissue1->lastStep(), qint16(4));
    QVERIFY(host->DisplayTissue1->isHidden());
    host->DiveGraph1->moveDiver(6);
    QCOMPARE(floating->DisplayTissue1->lastStep(), qint16(6));
    floating->resize(300, 200);
    // After a resize the bars fill the whole client area of the window.
    QCOMPARE(floating->DisplayTissue1->geometry(), QRect(0, 0, 300, 200));
    press(host, "Tissue", false);
    QVERIFY(floating->isHidden());
    QVERIFY(!host->DisplayTissue1->isHidden());
}

void tst_FloatingHosts::tissueWindowPlaceAndSize() {
    // Called with no host; in a fresh environment the window opens at the default place and size
    // checked next.
    frmDisplayTissue* window = frmDisplayTissue::showFloating();
    QCOMPARE(window->pos(), QPoint(66, 66));
    QCOMPARE(window->size(), QSize(211, 130));
    QCOMPARE(window->windowTitle(), QString("Tissue Display"));
    QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
    window->move(90, 120);
    window->resize(240, 160);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The stored width differs from the 240 pixels set above, so the store holds it in its own
    // unit, not in pixels.
    QCOMPARE(SettingsStore::value("TissueDisplayWidth", ""), QString("3600"));
    // Reopened, the window takes back the place and size saved when it closed.
    window = frmDisplayTissue::showFloating();
    QCOMPARE(window->pos(), QPoint(90, 120));
    QCOMPARE(window->size(), QSize(240, 160));
}

// Room for the first of its four keys, not for all: the place is kept whole or not at all, and told.
void tst_FloatingHosts::tissueWindowPlaceOnAFullDisk() {
    QFile file(SettingsStore::fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The store's bytes before the close, for comparing afterwards.
    const QByteArray before = file.readAll();
    file.close();
    // One Ok answer is queued for the single report this close should show.
    m_env->fakes.message->answers << Msg::Ok;
    frmDisplayTissue* window = frmDisplayTissue::showFloating();
    window->move(90, 120);

    // The close runs with the file size limit 50 bytes above the store's present size, and the
    // count of shown messages is read while that limit still holds.
    const QString told = FileSizeLimit::run(rlim_t(before.size() + 50), [&] {
        window->close();
        return QString::number(m_env->fakes.message->shown.size());
    });

    QVERIFY(file.open(QIODevice::ReadOnly));
    // The store is byte for byte unchanged, so none of the keys was written.
    QCOMPARE(file.readAll(), before);
    QCOMPARE(told, QStringLiteral("1"));
}

void tst_FloatingHosts::closingTheProfileWindowClosesBoth() {
    frmProfile* host = openProfile(graphtest::squareDive(30, 9));
    press(host, "DiveComputer", true);
    press(host, "Tissue", true);
    host->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frmDiveComputerDisplay::loaded());
    QVERIFY(!frmDisplayTissue::loaded());
}

void tst_FloatingHosts::closingOverAnUnwritableStore_data() {
    QTest::addColumn<QString>("closed");
    QTest::addColumn<int>("reports");
    // One report per floating window that fails to save; closing the profile window closes both,
    // hence two.
    QTest::newRow("tissue window") << "tissue" << 1;
    QTest::newRow("face window") << "face" << 1;
    QTest::newRow("profile window with both") << "profile" << 2;
}

void tst_FloatingHosts::closingOverAnUnwritableStore() {
    QFETCH(QString, closed);
    QFETCH(int, reports);
    frmProfile* host = openProfile(graphtest::squareDive(30, 9));
    press(host, "DiveComputer", true);
    press(host, "Tissue", true);
    // The store is made unwritable only after both windows are open, so opening them saves nothing
    // over a broken store.
    QVERIFY(m_env->makeStoreUnwritable());
    FakeMessageService& message = *m_env->fakes.message;
    // One Ok answer per expected report; unexpected is checked against zero below.
    for (int i = 0; i < reports; ++i)
        message.answers << Msg::Ok;

    if (closed == QLatin1String("tissue"))
        frmDisplayTissue::loaded()->close();
    else if (closed == QLatin1String("face"))
        frmDiveComputerDisplay::loaded()->close();
    else
        host->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Closing the face window leaves the tissue window loaded, and closing the tissue window
    // leaves the face loaded.
    if (closed != QLatin1String("face"))
        QVERIFY(!frmDisplayTissue::loaded());
    if (closed != QLatin1String("tissue"))
        QVERIFY(!frmDiveComputerDisplay::loaded());
    QCOMPARE(message.shown.size(), reports);
    for (const ShownMessage& box : message.shown) {
        // Only the fixed text before and including the bracketed code is checked; what follows it
        // may vary.
        QVERIFY2(box.text.contains(QStringLiteral("The settings could not be saved.\n[75] ")), qPrintable(box.text));
        QCOMPARE(box.flags, Msg::OkOnly | Msg::Critical);
    }
    QCOMPARE(message.unexpected, 0);
    // The window left open closes over a store that works again.
    QDir(SettingsStore::fileName()).removeRecursively();
}

void tst_FloatingHosts::hostShowingAnotherDiveHandsItOver() {
    // The main window's panel shows dive after dive through one replay.
    DiveGraph graph;
    DisplayTissue tissue;
    ProfileReplay replay(&graph, &tissue);
    replay.showDive(graphtest::squareDive(30, 9), nullptr, true);
    frmProfile* other = openProfile(graphtest::squareDive(12, 6));
    // The face is shown with the replay's profile at step 0, and the tissue window with the other
    // host's profile.
    Floating::windows()->show(FloatingDisplays::Face, replay.profile(), 0);
    Floating::windows()->show(FloatingDisplays::Tissue, other->diveProfile(), 0);
    // A new dive in the same replay replaces its profile, and the floating face moves to that new
    // profile.
    replay.showDive(graphtest::squareDive(18, 12), nullptr, true);
    QCOMPARE(frmDiveComputerDisplay::loaded()->diveComputerDisplay()->currentProfile().get(), replay.profile().get());
    // The tissue window showed another host's dive and keeps it.
    QCOMPARE(frmDisplayTissue::loaded()->DisplayTissue1->currentProfile(), other->diveProfile());
    // Moving the replay's graph marker updates the floating face, which proves it is tied to the
    // replay's new dive.
    graph.moveDiver(7);
    QCOMPARE(frmDiveComputerDisplay::loaded()->findChild<QLabel*>("lblDigitDiveTime")->text(), QString("2"));
}

// QTEST_MAIN builds the application object and runs the private slots; the moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_FloatingHosts)
#include "tst_floatinghosts.moc"
