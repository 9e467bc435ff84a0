/*
 * Runs each download driver, built from a model code by DownloadDriver::create, against the
 * scripted library in FakeDownloadWorld and checks the calls it makes, the boxes it shows, its
 * progress values and the number of dives it reports. init gives every case a fresh
 * TestEnvironment and world, English texts, COM port 3 and one recorded dive per script, and
 * cleanup drops them again. script maps a model code to the script its driver talks to, and
 * messages reads back the text of every box shown, in order. Cases that run model 32 past the
 * confirmation queue an Ok answer for its start prompt.
 */
#include "DownloadDriver.h"
#include "DownloadKOBI.h"
#include "DownloadZento.h"
#include "FakeDownload.h"
#include "MainModule.h"
#include "RecordFixtures.h"
#include "Settings.h"
#include "TestEnvironment.h"

#include <QtTest>

// One transfer through each driver: the calls it makes of its library, what it tells the user,
// how it counts the records and how it refuses what it cannot take.
class tst_DownloadSession : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void callingOrder_data();
    void callingOrder();
    void versionRule_data();
    void versionRule();
    void fetchResult_data();
    void fetchResult();
    void refusedBeforeTheTransfer_data();
    void refusedBeforeTheTransfer();
    void confirmationCancelled_data();
    void confirmationCancelled();
    void missingLibraryFunction();
    void kobiAbort();
    void stoppedForTheEnd_data();
    void stoppedForTheEnd();
    void kobiStoppedAfterFailure();
    void noDives_data();
    void noDives();
    void counting_data();
    void counting();

private:
    FakeLibraryScript& script(qint32 model);
    QStringList messages() const;

    // Held by pointer so init can build a fresh pair for every case and cleanup can drop them in a
    // set order.
    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<FakeDownloadWorld> world;
};

namespace {
// The box texts a refused or failed transfer ends with: the second for model 32, the first for the
// others.
const QString serialPortBox = QStringLiteral("Error accessing serial port. Try to reinstall the SONA program.");
const QString kobiSerialPortBox = QStringLiteral("Error accessing serial port or downloading. Retry the previous "
                                                 "operation. If the problem persists reinstall the SONA program.");
} // namespace

void tst_DownloadSession::init() {
    env = std::make_unique<TestEnvironment>();
    // These cases read every box they get from the message list.
    env->fakes.message->failOnUnexpected = false;
    world = std::make_unique<FakeDownloadWorld>();
    // English so the expected texts below can be English literals; port 3 reappears as the
    // argument of startDownload(3) and EsisteSeriale(3).
    Settings::instance().setCurrentLanguage(Settings::LANG_ENGLISH);
    Settings::instance().setComPort(3);
    // One dive for each script by default, so a plain run reports one dive; the counting cases
    // replace these records.
    const QList<qint32> dive = fixtures::header52(0);
    world->zento->records = dive;
    world->b330->records = dive;
    world->b770->records = fixtures::kobiScuba(1);
    world->b770->info = QList<qint32>(13, 0);
}

void tst_DownloadSession::cleanup() {
    // Dropped in the reverse order of their creation.
    world.reset();
    env.reset();
}

// Model 32 uses the b770 script, 8 and above (8 and 16 here) the b330 script, and anything lower
// (1, 2, 4) the zento script.
FakeLibraryScript& tst_DownloadSession::script(qint32 model) {
    if (model == 32)
        return *world->b770;
    if (model >= 8)
        return *world->b330;
    return *world->zento;
}

// Texts only, in the order shown; flags and titles are read from shown directly where they matter.
QStringList tst_DownloadSession::messages() const {
    QStringList texts;
    for (const ShownMessage& m : env->fakes.message->shown)
        texts << m.text;
    return texts;
}

void tst_DownloadSession::callingOrder_data() {
    QTest::addColumn<qint32>("model");
    QTest::addColumn<QStringList>("calls");
    // One poll is a status check and a progress read; three polls take the progress to its end.
    const QStringList poll{"getDownloadStatus", "getProgress"};
    // Models 1 and 4 share this sequence; 8 and 16 differ only in the first argument of
    // downloadProfile.
    const QStringList zento = QStringList{"getVersion", "getDownloadStatus", "startDownload(3)"} + poll + poll + poll +
                              QStringList{"getDownloadStatus", "downloadProfile(4,30000)"};
    QTest::newRow("zento") << 1 << zento;
    QTest::newRow("zento rgbm") << 4 << zento;
    QStringList tavex = zento;
    tavex.last() = "downloadProfile(7,30000)";
    QTest::newRow("tavex") << 8 << tavex;
    QTest::newRow("lumo air") << 16 << tavex;
    // Model 32 also checks the port before starting, asks two sizes before fetching and stops the
    // device at the end.
    QTest::newRow("kobi") << 32
                          << QStringList{"getVersion", "getDownloadStatus", "EsisteSeriale(3)", "startDownload(3)"} +
                                 poll + poll + poll +
                                 QStringList{"getDownloadStatus", "DimensioneProfili", "DimensioneFree",
                                             "downloadProfile(13,43,0)", "stopDownload"};
}

void tst_DownloadSession::callingOrder() {
    QFETCH(qint32, model);
    QFETCH(QStringList, calls);
    Settings::instance().setCurrentDiveComputer(model);
    if (model == 32)
        env->fakes.message->answers << Msg::Ok; // the prompt to start the device

    auto driver = DownloadDriver::create(model);
    // A full run with the default records succeeds and reports the one dive from init.
    QVERIFY(driver->downloadProfiles(world->progress));
    QCOMPARE(script(model).calls, calls);
    QCOMPARE(driver->getDiveImm(), qint16(1));
    QCOMPARE(world->confirm.shown, 1);
    // Progress runs to 101 in three equal steps, one per poll: 34, 67, 101.
    QCOMPARE(world->progress.max(), 101);
    QCOMPARE(world->progress.values, (QList<int>{34, 67, 101}));
    QVERIFY(!env->fakes.busyPointer->busy);
    // Events are pumped once per poll.
    QCOMPARE(env->fakes.events->calls, 3);
    if (model == 32) {
        QCOMPARE(messages(), QStringList{getString(3045)});
        QCOMPARE(env->fakes.message->shown[0].flags, Msg::Information);
        QCOMPARE(env->fakes.message->shown[0].title, QStringLiteral("Information"));
        // The flag stays true after a finished run; kobiAbort clears it to cancel.
        QVERIFY(static_cast<DownloadKOBI*>(driver.get())->bAbortDownload);
    } else {
        QCOMPARE(env->fakes.message->shown.size(), 0);
    }
}

void tst_DownloadSession::versionRule_data() {
    QTest::addColumn<qint32>("model");
    QTest::addColumn<qint32>("version");
    QTest::addColumn<QString>("refusal");
    // Models 1 and 2 need library version 104 and model 4 needs 200; 8 and 32 run even with
    // version 1.
    QTest::newRow("zento 103") << 1 << 103 << "Dll Version Error. Must be 104 or greater.";
    QTest::newRow("zento 104") << 1 << 104 << "";
    QTest::newRow("lumo 103") << 2 << 103 << "Dll Version Error. Must be 104 or greater.";
    QTest::newRow("zento 150") << 1 << 150 << "";
    QTest::newRow("zento rgbm 150") << 4 << 150 << "Dll Version Error. Must be 200 or greater.";
    QTest::newRow("zento rgbm 200") << 4 << 200 << "";
    QTest::newRow("tavex 1 is not judged") << 8 << 1 << "";
    QTest::newRow("kobi 1 is not judged") << 32 << 1 << "";
}

void tst_DownloadSession::versionRule() {
    QFETCH(qint32, model);
    QFETCH(qint32, version);
    QFETCH(QString, refusal);
    Settings::instance().setCurrentDiveComputer(model);
    script(model).version = version;
    // Queued for the start prompt that model 32 shows.
    env->fakes.message->answers << Msg::Ok;

    auto driver = DownloadDriver::create(model);
    QCOMPARE(driver->downloadProfiles(world->progress), refusal.isEmpty());
    if (!refusal.isEmpty()) {
        QCOMPARE(messages(), QStringList{refusal});
        QCOMPARE(env->fakes.message->shown[0].flags, Msg::Critical);
        QCOMPARE(env->fakes.message->shown[0].title, QStringLiteral("Warning!"));
        // A refusal comes straight after getVersion: nothing else is called and the confirmation
        // never appears.
        QCOMPARE(script(model).calls, QStringList{"getVersion"});
        QCOMPARE(world->confirm.shown, 0);
    }
    QVERIFY(!env->fakes.busyPointer->busy);
}

void tst_DownloadSession::fetchResult_data() {
    QTest::addColumn<qint32>("model");
    QTest::addColumn<qint32>("result");
    QTest::addColumn<qint32>("message");
    // For each of the three drivers, results 1 and 2 each bring their own box, while 4 and -1 fail
    // with no box.
    for (qint32 model : {1, 8, 32}) {
        const QByteArray m = QByteArray::number(model);
        QTest::newRow("model " + m + ": time-out") << model << 1 << 3035;
        QTest::newRow("model " + m + ": port") << model << 2 << 3034;
        QTest::newRow("model " + m + ": 4") << model << 4 << 0;
        QTest::newRow("model " + m + ": -1") << model << -1 << 0;
    }
    // Result 3 has a box only for model 32; model 1 fails with none.
    QTest::newRow("model 32: sync") << 32 << 3 << 3044;
    QTest::newRow("model 1: 3 is no message") << 1 << 3 << 0;
}

void tst_DownloadSession::fetchResult() {
    QFETCH(qint32, model);
    QFETCH(qint32, result);
    QFETCH(qint32, message);
    Settings::instance().setCurrentDiveComputer(model);
    script(model).fetchResult = result;
    QStringList expected;
    if (model == 32) {
        env->fakes.message->answers << Msg::Ok;
        // Model 32's start prompt comes before any failure box.
        expected << getString(3045);
    }
    if (message)
        expected << getString(message);

    auto driver = DownloadDriver::create(model);
    QVERIFY(!driver->downloadProfiles(world->progress));
    QCOMPARE(messages(), expected);
    if (message) {
        QCOMPARE(env->fakes.message->shown.last().flags, Msg::Critical);
        QCOMPARE(env->fakes.message->shown.last().title, QStringLiteral("Warning!"));
    }
    QVERIFY(!env->fakes.busyPointer->busy);
    // Even a failed fetch leaves model 32 with stopDownload as its last call.
    if (model == 32)
        QCOMPARE(script(model).calls.last(), QStringLiteral("stopDownload"));
}

void tst_DownloadSession::refusedBeforeTheTransfer_data() {
    QTest::addColumn<qint32>("model");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QStringList>("boxes");
    // The plain diagnostic box that models 1 and 2 show ahead of the serial-port box; models 8 and
    // 16 show only the latter.
    const QString diagnostic = QStringLiteral("[DZ.DP]: line '0' - Error n. [0] - ");
    QTest::newRow("zento busy") << 1 << "status" << QStringList{diagnostic, serialPortBox};
    QTest::newRow("zento start refused") << 2 << "start" << QStringList{diagnostic, serialPortBox};
    QTest::newRow("tavex busy") << 16 << "status" << QStringList{serialPortBox};
    QTest::newRow("tavex start refused") << 8 << "start" << QStringList{serialPortBox};
    QTest::newRow("kobi already running") << 32 << "status" << QStringList{kobiSerialPortBox};
    QTest::newRow("kobi no such port") << 32 << "port" << QStringList{kobiSerialPortBox};
    QTest::newRow("kobi start refused") << 32 << "start" << QStringList{kobiSerialPortBox};
}

void tst_DownloadSession::refusedBeforeTheTransfer() {
    QFETCH(qint32, model);
    QFETCH(QString, refusal);
    QFETCH(QStringList, boxes);
    Settings::instance().setCurrentDiveComputer(model);
    FakeLibraryScript& lib = script(model);
    // status makes the unit report busy before start (1 for model 32, -1 for the others), start
    // makes startDownload return 0, and anything else removes the port that model 32 checks.
    if (refusal == "status")
        lib.statusBeforeStart = model == 32 ? 1 : -1;
    else if (refusal == "start")
        lib.startResult = 0;
    else
        world->b770->portExists = 0;
    // Set away from its start so the check below shows the driver puts progress back to 1.
    world->progress.setValue(50);

    auto driver = DownloadDriver::create(model);
    QVERIFY(!driver->downloadProfiles(world->progress));
    QCOMPARE(messages(), boxes);
    // The diagnostic comes in a plain box; the serial-port box is a warning.
    QCOMPARE(env->fakes.message->shown.last().flags, Msg::Critical);
    QCOMPARE(env->fakes.message->shown.last().title, QStringLiteral("Warning!"));
    if (boxes.size() == 2) {
        // When two boxes appear, the first is the plain diagnostic with no title.
        QCOMPARE(env->fakes.message->shown[0].flags, Msg::OkOnly);
        QCOMPARE(env->fakes.message->shown[0].title, QString());
    }
    QCOMPARE(world->progress.value(), 1);
    QVERIFY(!env->fakes.busyPointer->busy);
    QVERIFY(!lib.calls.contains(QStringLiteral("downloadProfile")));
    // Nothing was started, so nothing is stopped.
    QVERIFY(!lib.calls.contains(QStringLiteral("stopDownload")));
}

void tst_DownloadSession::confirmationCancelled_data() {
    QTest::addColumn<qint32>("model");
    QTest::newRow("zento") << 1;
    QTest::newRow("tavex") << 8;
    QTest::newRow("kobi") << 32;
}

void tst_DownloadSession::confirmationCancelled() {
    QFETCH(qint32, model);
    Settings::instance().setCurrentDiveComputer(model);
    // The user declines the confirmation.
    world->confirm.answers << false;

    auto driver = DownloadDriver::create(model);
    QVERIFY(!driver->downloadProfiles(world->progress));
    QCOMPARE(world->confirm.shown, 1);
    // Declining shows no box at all, not even model 32's start prompt, and the run ends after
    // getVersion and getDownloadStatus.
    QCOMPARE(env->fakes.message->shown.size(), 0);
    QCOMPARE(script(model).calls, (QStringList{"getVersion", "getDownloadStatus"}));
    QVERIFY(!env->fakes.busyPointer->busy);
}

void tst_DownloadSession::missingLibraryFunction() {
    Settings::instance().setCurrentDiveComputer(1);
    // startDownload is reported as a missing library entry.
    world->zento->failingCall = QStringLiteral("startDownload");

    DownloadZento driver;
    QVERIFY(!driver.downloadProfiles(world->progress));
    // A diagnostic naming the missing entry comes first, then the ordinary serial-port box.
    QCOMPARE(messages(), (QStringList{"[DZ.DP]: line '29' - Error n. [453] - Can't find DLL entry point startDownload",
                                      serialPortBox}));
}

void tst_DownloadSession::kobiAbort() {
    Settings::instance().setCurrentDiveComputer(32);
    env->fakes.message->answers << Msg::Ok;
    // The device reports running for ten polls, so the run is still polling when the flag is
    // cleared.
    world->b770->runningPolls = 10;
    DownloadKOBI driver;
    // Cancel is pressed while the second poll's events run.
    int pumped = 0;
    // onProcess runs each time the driver pumps events; the second pump clears bAbortDownload,
    // which ends the run.
    env->fakes.events->onProcess = [&] {
        if (++pumped == 2)
            driver.bAbortDownload = false;
    };

    QVERIFY(!driver.downloadProfiles(world->progress));
    // The run stops after the poll in progress and still calls stopDownload, with no size queries.
    QCOMPARE(world->b770->calls.mid(world->b770->calls.size() - 3),
             (QStringList{"getDownloadStatus", "getProgress", "stopDownload"}));
    QVERIFY(!world->b770->calls.contains(QStringLiteral("DimensioneProfili")));
    // Progress goes back to 1 and only the start prompt was shown.
    QCOMPARE(world->progress.value(), 1);
    QCOMPARE(messages(), QStringList{getString(3045)});
    QVERIFY(!env->fakes.busyPointer->busy);
}

void tst_DownloadSession::stoppedForTheEnd_data() {
    QTest::addColumn<qint32>("model");
    QTest::newRow("zento") << 1;
    QTest::newRow("tavex") << 8;
    QTest::newRow("kobi") << 32;
}

// The program ends during the transfer: it stops at the next poll, nothing is fetched, nothing told.
void tst_DownloadSession::stoppedForTheEnd() {
    QFETCH(qint32, model);
    Settings::instance().setCurrentDiveComputer(model);
    if (model == 32)
        env->fakes.message->answers << Msg::Ok; // the prompt to start the device
    // Ten running polls keep the transfer going past the second pump.
    script(model).runningPolls = 10;
    auto driver = DownloadDriver::create(model);
    int pumped = 0;
    // stopTransfer is called from inside the second event pump.
    env->fakes.events->onProcess = [&] {
        if (++pumped == 2)
            driver->stopTransfer();
    };

    QVERIFY(!driver->downloadProfiles(world->progress));
    // Exactly two pumps: the driver pumps no more after stopTransfer.
    QCOMPARE(pumped, 2);
    const QStringList& calls = script(model).calls;
    QVERIFY(!calls.contains(QStringLiteral("DimensioneProfili")));
    QVERIFY(std::none_of(calls.begin(), calls.end(),
                         [](const QString& call) { return call.startsWith(QLatin1String("downloadProfile")); }));
    if (model == 32)
        QCOMPARE(calls.last(), QStringLiteral("stopDownload"));
    // No box beyond model 32's start prompt, progress back at 1 and no dives counted.
    QCOMPARE(messages(), model == 32 ? QStringList{getString(3045)} : QStringList());
    QCOMPARE(world->progress.value(), 1);
    QCOMPARE(driver->getDiveImm(), qint16(0));
    QVERIFY(!env->fakes.busyPointer->busy);
}

void tst_DownloadSession::kobiStoppedAfterFailure() {
    Settings::instance().setCurrentDiveComputer(32);
    // Two answers queued for the boxes of the failing run.
    env->fakes.message->answers << Msg::Ok << Msg::Ok;
    // getProgress fails, so the run breaks off mid-poll.
    world->b770->failingCall = QStringLiteral("getProgress");

    DownloadKOBI failed;
    QVERIFY(!failed.downloadProfiles(world->progress));
    QCOMPARE(messages().last(), kobiSerialPortBox);
    // The unit is let go, so the next attempt finds it free.
    QCOMPARE(world->b770->calls.last(), QStringLiteral("stopDownload"));
    QVERIFY(!world->b770->started);

    // Clear the failure, the poll counter and the call log so the second driver meets the script
    // as a fresh run would.
    world->b770->failingCall.clear();
    world->b770->polls = 0;
    world->b770->calls.clear();
    env->fakes.message->answers << Msg::Ok;
    DownloadKOBI next;
    // A new driver then completes and reports the one default dive.
    QVERIFY(next.downloadProfiles(world->progress));
    QCOMPARE(next.getDiveImm(), qint16(1));
}

void tst_DownloadSession::noDives_data() {
    QTest::addColumn<qint32>("model");
    QTest::addColumn<QList<qint32>>("records");
    // Empty or all-zero data counts as no dive rather than as a failure.
    QTest::newRow("zento: nothing") << 1 << QList<qint32>{};
    QTest::newRow("zento: a header of zeros") << 4 << QList<qint32>(52, 0);
    QTest::newRow("tavex: nothing") << 16 << QList<qint32>{};
    QTest::newRow("kobi: no values") << 32 << QList<qint32>{};
    QTest::newRow("kobi: one zero") << 32 << QList<qint32>{0};
    QTest::newRow("kobi: a record of zeros") << 32 << QList<qint32>(39, 0);
}

void tst_DownloadSession::noDives() {
    QFETCH(qint32, model);
    QFETCH(QList<qint32>, records);
    Settings::instance().setCurrentDiveComputer(model);
    script(model).records = records;
    if (model == 32)
        env->fakes.message->answers << Msg::Ok;

    auto driver = DownloadDriver::create(model);
    QVERIFY(driver->downloadProfiles(world->progress));
    QCOMPARE(driver->getDiveImm(), qint16(0));
    // The last box is the summary, with every count zero.
    const ShownMessage& summary = env->fakes.message->shown.last();
    QCOMPARE(summary.text, QStringLiteral("Download of dive data complete.\nTotal dives: 0\nDives with profile: 0\n"
                                          "Logged dives: 0\nDives already in the Logbook: 0"));
    QCOMPARE(summary.flags, Msg::Information);
    QCOMPARE(summary.title, QStringLiteral("Confirm"));
}

void tst_DownloadSession::counting_data() {
    QTest::addColumn<qint32>("model");
    QTest::addColumn<QList<qint32>>("records");
    QTest::addColumn<int>("count"); // -1: refused

    // The loops below count each zentoDive as 60 values.
    const QList<qint32> zentoDive = fixtures::header52(2) + QList<qint32>{10, 0, 0, 0, 20, 0, 0, 0};
    QTest::newRow("zento: three dives") << 1 << zentoDive + zentoDive + zentoDive << 3;
    QList<qint32> fills;
    // 500 dives of 60 values make 30000; the header appended next gets sample count (30001 - 30000
    // - 52) / 4, which is -12 in integer division, and resize cuts the list to 30001 values,
    // keeping one value of that header.
    while (fills.size() + 60 <= 30001)
        fills += zentoDive;
    fills += fixtures::header52(qint32(30001 - fills.size() - 52) / 4);
    fills.resize(30001, 7);
    QTest::newRow("zento: records fill the array") << 1 << fills << -1;
    QList<qint32> cutHeader;
    // Whole dives while room for a dive and 61 more values remains, then a full header, then the
    // start of another header up to the 30001st value.
    while (cutHeader.size() + 60 + 61 <= 30001)
        cutHeader += zentoDive;
    cutHeader += fixtures::header52(0);
    cutHeader += fixtures::header52(0).mid(0, 30001 - cutHeader.size());
    QTest::newRow("zento: last header cut off") << 2 << cutHeader << -1;
    // A single header whose count asks for samples beyond the data given.
    QTest::newRow("zento: samples past the end") << 1 << fixtures::header52(7500) << -1;
    QTest::newRow("zento: huge sample count") << 4 << fixtures::header52(2000000000) << -1;
    QTest::newRow("zento: negative sample count") << 1 << fixtures::header52(-5) + zentoDive << -1;
    const QList<qint32> tavexDive = fixtures::header52(2) + QList<qint32>(10, 1);
    QTest::newRow("tavex: two dives") << 8 << tavexDive + tavexDive << 2;

    const QList<qint32> kobiDive = fixtures::kobiScuba(2);
    QTest::newRow("kobi: session and dive") << 32 << fixtures::kobiSession(3) + kobiDive << 2;
    // Trailing zeros and a single stray value after the last record are ignored.
    QTest::newRow("kobi: padded with zeros") << 32 << kobiDive + QList<qint32>(100, 0) << 1;
    QTest::newRow("kobi: one stray value after the last record") << 32 << kobiDive + QList<qint32>{5} << 1;
    // A record one value short, a lone value, a negative count at index 6 of the first record, or
    // more than 32767 values each refuse the whole transfer.
    QTest::newRow("kobi: record cut off") << 32 << kobiDive.mid(0, kobiDive.size() - 1) << -1;
    QTest::newRow("kobi: one value") << 32 << QList<qint32>{7} << -1;
    QTest::newRow("kobi: negative count") << 32 << fixtures::kobiScuba(0, {{6, -3}}) + kobiDive << -1;
    QList<qint32> oversized;
    // kobiDive is appended until the list passes 32767 values.
    while (oversized.size() <= 32767)
        oversized += kobiDive;
    QTest::newRow("kobi: more than 32767 values") << 32 << oversized << -1;
}

void tst_DownloadSession::counting() {
    QFETCH(qint32, model);
    QFETCH(QList<qint32>, records);
    QFETCH(int, count);
    Settings::instance().setCurrentDiveComputer(model);
    script(model).records = records;
    if (model == 32)
        env->fakes.message->answers << Msg::Ok;

    auto driver = DownloadDriver::create(model);
    // Success is expected exactly for rows with a count of 0 or more.
    QCOMPARE(driver->downloadProfiles(world->progress), count >= 0);
    if (count >= 0) {
        QCOMPARE(driver->getDiveImm(), qint16(count));
        // Decoding the same count gives that many profiles.
        QCOMPARE(driver->decodeProfiles(qint16(count), world->progress).size(), size_t(count));
    } else {
        // A refusal ends with the model's serial-port box and progress back at 1.
        const QString box = model == 32 ? kobiSerialPortBox : serialPortBox;
        QCOMPARE(messages().last(), box);
        QCOMPARE(world->progress.value(), 1);
    }
}

QTEST_GUILESS_MAIN(tst_DownloadSession)
#include "tst_downloadsession.moc"
