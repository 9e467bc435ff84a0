#include "LockHolder.h"
#include "LogbookFixture.h"
#include "TestEnvironment.h"
#include "TreeNodeKey.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>
#include <csignal>
#include <optional>
#include <signal.h>

// The system ends the program (a desktop session's end, a shutdown, kill, Ctrl+C) as File > Exit does, without
// its question: what the diver typed is stored, every window closes and the program says 0. The real program
// runs on a logbook of the test's own; a Qt input plugin of the tests works its windows as the user would.
class tst_SessionEnd : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void typedNameStored_data();
    void typedNameStored();
    void endFromAnyLoop_data();
    void endFromAnyLoop();
    void refusedNameLeavesTheLogbook();
    void renameEditorOpen_data();
    void renameEditorOpen();
    void endDuringStartUp_data();
    void endDuringStartUp();

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<LogbookFixture> m_logbook;
    qint32 m_fileID = 0;
    qint32 m_diveID = 0;
};

namespace {

// The program, started with the plugin's steps, read line by line as the plugin tells where it is.
class Program {
public:
    explicit Program(const QString& steps, const QString& home) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("SONA_HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("config"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(SONA_TEST_PLUGINS));
        environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("sessionuser:") + steps);
        m_process.setProcessEnvironment(environment);
        // As a desktop starts it, whatever this test was started with (a background job ignores SIGINT).
        m_process.setChildProcessModifier([] {
            for (int signalNumber : {SIGTERM, SIGHUP, SIGINT})
                ::signal(signalNumber, SIG_DFL);
        });
        m_process.start(QStringLiteral(SONA_EXECUTABLE), {});
    }
    ~Program() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // False when the program ends or goes quiet first.
    bool reaches(const char* line) {
        while (!m_said.split('\n').contains(line)) {
            if (!m_process.waitForReadyRead(120000))
                return false;
            m_said += m_process.readAllStandardOutput();
        }
        return true;
    }
    void send(int signalNumber) { ::kill(static_cast<pid_t>(m_process.processId()), signalNumber); }
    // The signal `times` times, `ms` apart; with `times` 0, until the program has ended (at most two minutes).
    void send(int signalNumber, int times, int ms) {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; times == 0 || i < times; ++i) {
            if (i > 0 && m_process.waitForFinished(ms))
                return;
            if (times == 0 && clock.hasExpired(120000))
                return;
            send(signalNumber);
        }
    }
    // The exit code, or -1 when the program did not end by itself within `ms`.
    int ends(int ms = 120000) {
        const bool ended = m_process.state() == QProcess::NotRunning || m_process.waitForFinished(ms);
        m_said += m_process.readAllStandardOutput();
        m_errors = m_process.readAllStandardError();
        return ended && m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    QByteArray said() const { return m_said; }
    QByteArray errors() const { return m_errors; }
    QString report() const {
        const QString end = m_process.state() != QProcess::NotRunning ? QStringLiteral("still running")
                            : m_process.exitStatus() == QProcess::CrashExit
                                ? QStringLiteral("ended by a signal")
                                : QStringLiteral("exit code %1").arg(m_process.exitCode());
        return QStringLiteral("%1, said:\n%2\n%3")
            .arg(end)
            .arg(QString::fromLocal8Bit(m_said), QString::fromLocal8Bit(m_errors));
    }

private:
    QProcess m_process;
    QByteArray m_said;
    QByteArray m_errors;
};

QStringList snapshot(Database& db) {
    QStringList rows;
    for (const char* statement : {"SELECT * FROM FILE ORDER BY FILE_ID", "SELECT * FROM DIVE ORDER BY DIVE_ID"}) {
        for (Recordset rs(db, QLatin1String(statement)); !rs.eof(); rs.moveNext()) {
            QStringList values;
            for (int i = 0; i < rs.fieldCount(); ++i)
                values << rs.value(i).toString();
            rows << values.join(u'|');
        }
    }
    return rows;
}

qint64 dives(Database& db) {
    Recordset rs(db, QStringLiteral("SELECT COUNT(*) FROM DIVE"));
    return rs.value(0).toLongLong();
}

// The device on serial port 1 of the program folder, holding `dives` dives, its transfer lasting `ms`.
QByteArray makeDevice(const QString& folder, int dives, int ms) {
    const QString path = folder + QStringLiteral("devices/COM1.json");
    QProcess tool;
    tool.start(QStringLiteral(SONA_MAKE_DEVICE_IMAGE),
               {QStringLiteral("1"), QStringLiteral("--dives"), QString::number(dives), QStringLiteral("--minutes"),
                QStringLiteral("10"), QStringLiteral("--transfer-ms"), QString::number(ms), QStringLiteral("--output"),
                path});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    QFile image(path);
    return image.open(QIODevice::ReadOnly) ? image.readAll() : QByteArray();
}

} // namespace

void tst_SessionEnd::init() {
    m_env = std::make_unique<TestEnvironment>();
    m_env->storeSetting(QStringLiteral("Language"), QStringLiteral("0"));
    m_env->storeSetting(QStringLiteral("DiveComputer"), QStringLiteral("1"));
    m_env->restart();
    m_logbook = std::make_unique<LogbookFixture>();
    m_fileID = m_logbook->logbook(QStringLiteral("Red Sea"), 1);
    m_diveID = m_logbook->dive(m_fileID, at(2021, 5, 14), {{QStringLiteral("DIVER"), QStringLiteral("Ann")}});
}

void tst_SessionEnd::cleanup() {
    m_logbook.reset();
    m_env.reset();
}

void tst_SessionEnd::typedNameStored_data() {
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<QString>("then");
    QTest::addColumn<int>("times");
    QTest::addColumn<int>("apart");
    QTest::newRow("SIGTERM") << SIGTERM << "" << 1 << 0;
    QTest::newRow("SIGHUP") << SIGHUP << "" << 1 << 0;
    QTest::newRow("SIGINT") << SIGINT << "" << 1 << 0;
    // The end waits for the box's own loop, closes the box and goes on as the signal asked.
    QTest::newRow("SIGTERM while Exit's question is up") << SIGTERM << "exit" << 1 << 0;
    QTest::newRow("SIGHUP while Exit's question is up") << SIGHUP << "exit" << 1 << 0;
    // Ending once: the second finds the end under way, whichever of its steps runs, to the process's exit.
    QTest::newRow("SIGTERM twice") << SIGTERM << "" << 2 << 0;
    QTest::newRow("SIGTERM twice while Exit's question is up") << SIGTERM << "exit" << 2 << 0;
    QTest::newRow("SIGTERM twice 50 ms apart") << SIGTERM << "" << 2 << 50;
    QTest::newRow("SIGINT twice 50 ms apart while Exit's question is up") << SIGINT << "exit" << 2 << 50;
    QTest::newRow("SIGTERM every 10 ms until the end") << SIGTERM << "" << 0 << 10;
    QTest::newRow("SIGHUP every 10 ms until the end, from Exit's question") << SIGHUP << "exit" << 0 << 10;
}

void tst_SessionEnd::typedNameStored() {
    QFETCH(int, signalNumber);
    QFETCH(QString, then);
    QFETCH(int, times);
    QFETCH(int, apart);
    const QString path = Settings::instance().databaseName();
    Program program(QStringLiteral("dive=%1/%2:name=Nemo:then=%3")
                        .arg(TreeNodeKey::logbook(m_fileID), TreeNodeKey::dive(m_diveID), then),
                    m_env->folder());
    QVERIFY2(program.reaches(then.isEmpty() ? "typed" : "dialog"), qPrintable(program.report()));
    program.send(signalNumber, times, apart);

    const int code = program.ends();
    QVERIFY2(code == 0, qPrintable(program.report()));
    QCOMPARE(m_logbook->column(m_diveID, QStringLiteral("DIVER")).toString(), QStringLiteral("Nemo"));
    QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
}

void tst_SessionEnd::endFromAnyLoop_data() {
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<QString>("then");
    QTest::addColumn<QString>("until");
    QTest::addColumn<int>("stored");
    // An hour's transfer: the end stops it, and nothing of it is stored.
    QTest::newRow("SIGTERM during a download's transfer") << SIGTERM << "download"
                                                          << "transferring" << 0;
    // Raised as the store begins: the store finishes and is committed, its summary waits for no one.
    QTest::newRow("SIGHUP during a download's store") << SIGHUP << "download"
                                                      << "storing" << 20;
    // A menu's own loop, over the preview's.
    QTest::newRow("SIGINT with the preview's overflow menu open") << SIGINT << "overflow"
                                                                  << "menu" << 0;
    QTest::newRow("SIGHUP with the preview's context menu open") << SIGHUP << "context menu"
                                                                 << "menu" << 0;
    // A list runs no loop of its own, but stands over the preview.
    QTest::newRow("SIGTERM with the preview's zoom list open") << SIGTERM << "zoom list"
                                                               << "menu" << 0;
    // A menu's own loop over the program's.
    QTest::newRow("SIGTERM with a toolbar button's menu open") << SIGTERM << "toolbar menu"
                                                               << "menu" << 0;
}

// One signal ends the program whatever loop runs, a dialog's, a menu's or a download's: every box and menu
// closes, the typed entry is stored, the logbook is whole and the device keeps its dives.
void tst_SessionEnd::endFromAnyLoop() {
    QFETCH(int, signalNumber);
    QFETCH(QString, then);
    QFETCH(QString, until);
    QFETCH(int, stored);
    const QString path = Settings::instance().databaseName();
    const QByteArray device = makeDevice(m_env->folder(), 20, until == QLatin1String("transferring") ? 3600000 : 200);
    QVERIFY(!device.isEmpty());
    const qint64 before = dives(m_logbook->db);
    const bool raised = until == QLatin1String("storing");
    QString steps = QStringLiteral("dive=%1/%2:name=Nemo:then=%3")
                        .arg(TreeNodeKey::logbook(m_fileID), TreeNodeKey::dive(m_diveID), then);
    if (raised)
        steps += QStringLiteral(":raise=%1@storing").arg(signalNumber);
    Program program(steps, m_env->folder());
    const QByteArray line = raised ? QByteArray("raised") : until.toUtf8();
    QVERIFY2(program.reaches(line.constData()), qPrintable(program.report()));
    QElapsedTimer clock;
    clock.start();
    if (!raised)
        program.send(signalNumber);

    // Far within the hour's transfer and a menu that waits for ever, and beyond an end slowed by the checks.
    const int code = program.ends(30000);
    QVERIFY2(code == 0, qPrintable(program.report()));
    qDebug("ended %lld ms after the signal", static_cast<long long>(clock.elapsed()));
    QCOMPARE(m_logbook->column(m_diveID, QStringLiteral("DIVER")).toString(), QStringLiteral("Nemo"));
    QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
    QCOMPARE(dives(m_logbook->db), before + stored);
    Recordset check(m_logbook->db, QStringLiteral("PRAGMA integrity_check"));
    QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
    QFile image(m_env->folder() + QStringLiteral("devices/COM1.json"));
    QVERIFY(image.open(QIODevice::ReadOnly));
    QCOMPARE(image.readAll(), device);
}

// Entries the logbook refuses at the end (another program holds it) are dropped, the logbook kept as it was,
// and the program ends all the same, with 0: it did what was asked, and says on its error output what it dropped.
void tst_SessionEnd::refusedNameLeavesTheLogbook() {
    const QString path = Settings::instance().databaseName();
    const QStringList before = snapshot(m_logbook->db);
    Program program(
        QStringLiteral("dive=%1/%2:name=Nemo").arg(TreeNodeKey::logbook(m_fileID), TreeNodeKey::dive(m_diveID)),
        m_env->folder());
    QVERIFY2(program.reaches("typed"), qPrintable(program.report()));
    int code = -1;
    {
        const LockHolder other(path);
        QVERIFY(other.locked());
        program.send(SIGTERM);
        code = program.ends();
    }
    QVERIFY2(code == 0, qPrintable(program.report()));
    QVERIFY2(program.errors().contains("The entries could not be saved."), qPrintable(program.report()));
    QCOMPARE(snapshot(m_logbook->db), before);
    QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
}

void tst_SessionEnd::renameEditorOpen_data() {
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("stored");
    // The name as it was is no edit: nothing to store, nothing to refuse.
    QTest::newRow("SIGTERM, the name unchanged") << SIGTERM << "" << false;
    QTest::newRow("SIGHUP, the name unchanged") << SIGHUP << "" << false;
    QTest::newRow("SIGINT, the name unchanged") << SIGINT << "" << false;
    QTest::newRow("SIGTERM, a new name") << SIGTERM << "Coral Sea" << true;
    // Its refusal opens as the end closes the windows, and is closed as every box then.
    QTest::newRow("SIGHUP, another logbook's name") << SIGHUP << "Lake" << false;
}

// Logbook > Rename's editor open when the system ends the program: a new name is stored as the editor's close
// stores it, a refused one is dropped, the name left as it was is no edit, and the program ends within seconds.
void tst_SessionEnd::renameEditorOpen() {
    QFETCH(int, signalNumber);
    QFETCH(QString, label);
    QFETCH(bool, stored);
    m_logbook->logbook(QStringLiteral("Lake"), 1);
    const QStringList before = snapshot(m_logbook->db);
    QString steps =
        QStringLiteral("dive=%1/%2:then=rename").arg(TreeNodeKey::logbook(m_fileID), TreeNodeKey::dive(m_diveID));
    if (!label.isEmpty())
        steps += QStringLiteral(":label=") + label;
    Program program(steps, m_env->folder());
    QVERIFY2(program.reaches("editing"), qPrintable(program.report()));
    program.send(signalNumber);

    // Far within a box that waits for ever, and beyond an end slowed by the checks.
    const int code = program.ends(30000);
    QVERIFY2(code == 0, qPrintable(program.report()));
    if (stored) {
        Recordset name(m_logbook->db, QStringLiteral("SELECT FILENAME FROM FILE WHERE FILE_ID = ?"), {m_fileID});
        QCOMPARE(name.value(0).toString(), label);
    } else {
        QCOMPARE(snapshot(m_logbook->db), before);
    }
}

void tst_SessionEnd::endDuringStartUp_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("held");
    QTest::newRow("splash") << "frmSplash" << false;
    // The logbook held by another program: start-up asks whether to try again.
    QTest::newRow("start-up's box") << "QMessageBox" << true;
}

// A signal during start-up: it stops before the main window, and the program says 0.
void tst_SessionEnd::endDuringStartUp() {
    QFETCH(QString, window);
    QFETCH(bool, held);
    const QStringList before = snapshot(m_logbook->db);
    std::optional<LockHolder> other;
    if (held)
        other.emplace(Settings::instance().databaseName());
    Program program(QStringLiteral("raise=%1@%2").arg(SIGTERM).arg(window), m_env->folder());
    QVERIFY2(program.reaches("raised"), qPrintable(program.report()));
    const int code = program.ends();
    QVERIFY2(code == 0, qPrintable(program.report()));
    QVERIFY2(!program.said().contains("main window"), qPrintable(program.report()));
    other.reset();
    QCOMPARE(snapshot(m_logbook->db), before);
}

QTEST_MAIN(tst_SessionEnd)

#include "tst_sessionend.moc"
