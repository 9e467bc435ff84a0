#include "EndSignals.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>
#include <csignal>
#include <iterator>

// The system's requests to end wake the event loop instead of ending the process, and a program started
// from here gets neither the handlers nor the pipe.
class tst_EndSignals : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void signalWakesTheLoop_data();
    void signalWakesTheLoop();
    void startedProgramGetsTheDefaults();
    void dispositionsKeptToTheEnd();

private:
    QSet<QString> m_inherited; // the pipes this test was started with
};

namespace {
QSet<QString> pipes() {
    QSet<QString> found;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = QFile::symLinkTarget(fds.filePath(fd));
        if (target.contains(QLatin1String("pipe:")))
            found.insert(target.mid(target.lastIndexOf(u'/') + 1));
    }
    return found;
}

using Handler = void (*)(int);

// The test's own dispositions, given back when it ends; from the system's defaults meanwhile, whatever
// the test was started with.
class Defaults {
public:
    Defaults() {
        for (std::size_t i = 0; i < std::size(EndSignals::CAUGHT); ++i) {
            ::sigaction(EndSignals::CAUGHT[i], nullptr, &m_before[i]);
            std::signal(EndSignals::CAUGHT[i], SIG_DFL);
        }
    }
    ~Defaults() {
        for (std::size_t i = 0; i < std::size(EndSignals::CAUGHT); ++i)
            ::sigaction(EndSignals::CAUGHT[i], &m_before[i], nullptr);
    }
    Defaults(const Defaults&) = delete;
    Defaults& operator=(const Defaults&) = delete;

private:
    struct sigaction m_before[std::size(EndSignals::CAUGHT)]{};
};

Handler handler(int signalNumber) {
    struct sigaction now {};
    ::sigaction(signalNumber, nullptr, &now);
    return now.sa_handler;
}
} // namespace

void tst_EndSignals::initTestCase() {
    m_inherited = pipes();
}

void tst_EndSignals::signalWakesTheLoop_data() {
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGINT") << SIGINT;
}

void tst_EndSignals::signalWakesTheLoop() {
    QFETCH(int, signalNumber);
    const Defaults defaults;
    EndSignals endSignals;
    QSignalSpy arrived(&endSignals, &EndSignals::arrived);
    std::raise(signalNumber);
    QVERIFY(arrived.isEmpty()); // from the loop, not from the handler
    QVERIFY(arrived.wait(10000));
    QCOMPARE(arrived.takeFirst().value(0).toInt(), signalNumber);
}

void tst_EndSignals::startedProgramGetsTheDefaults() {
    EndSignals endSignals;
    // Both ends of one pipe, made once for the process.
    const QSet<QString> ours = pipes() - m_inherited;
    QCOMPARE(ours.size(), 1);
    QProcess child;
    child.start(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("grep -E '^Sig(Cgt|Ign)' /proc/self/status; ls -l /proc/self/fd")});
    QVERIFY(child.waitForFinished(30000));
    const QString said = QString::fromLocal8Bit(child.readAllStandardOutput());
    for (const QString& pipe : ours)
        QVERIFY2(!said.contains(pipe), qPrintable(said));
    for (const QString& line : said.split(u'\n')) {
        if (!line.startsWith(QLatin1String("Sig")))
            continue;
        const quint64 mask = line.section(u':', 1).trimmed().toULongLong(nullptr, 16);
        for (int signalNumber : EndSignals::CAUGHT)
            QVERIFY2(!(mask & (quint64(1) << (signalNumber - 1))), qPrintable(line));
    }
}

// A signal ignored from the start (nohup) stays ignored; the others are caught while the object lives, and once it
// has gone, to the process's exit, where they are only noted: the program's last steps are never cut short.
void tst_EndSignals::dispositionsKeptToTheEnd() {
    const Defaults defaults;
    std::signal(SIGHUP, SIG_IGN);
    {
        EndSignals endSignals;
        QVERIFY(handler(SIGHUP) == SIG_IGN);
        QVERIFY(handler(SIGTERM) != SIG_DFL && handler(SIGTERM) != SIG_IGN);
        QVERIFY(handler(SIGINT) != SIG_DFL && handler(SIGINT) != SIG_IGN);
    }
    QVERIFY(handler(SIGHUP) == SIG_IGN);
    QVERIFY(handler(SIGTERM) != SIG_DFL && handler(SIGTERM) != SIG_IGN);
    QVERIFY(handler(SIGINT) != SIG_DFL && handler(SIGINT) != SIG_IGN);
    std::raise(SIGTERM);
    std::raise(SIGINT);

    // The next one hears only what comes after it.
    EndSignals next;
    QSignalSpy arrived(&next, &EndSignals::arrived);
    QCoreApplication::processEvents();
    QVERIFY(arrived.isEmpty());
    std::raise(SIGINT);
    QVERIFY(arrived.wait(10000));
    QCOMPARE(arrived.size(), 1);
    QCOMPARE(arrived.takeFirst().value(0).toInt(), SIGINT);
}

QTEST_GUILESS_MAIN(tst_EndSignals)

#include "tst_endsignals.moc"
