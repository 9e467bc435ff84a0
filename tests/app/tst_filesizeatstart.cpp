#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>

// The program's own start makes a write past a file-size limit fail, as on a full disk, instead of
// letting the limit's signal end the program halfway through what it writes.
class tst_FileSizeAtStart : public QObject {
    Q_OBJECT
private slots:
    void writePastTheLimitFails();
};

// The program started as a user starts it, its standard error going to a log already at the limit.
// Its first words there (that it finds no platform to show its windows on) cannot be written; the
// program goes on to its own end, Qt's abort for a missing platform, where the signal would have
// ended it at the write.
void tst_FileSizeAtStart::writePastTheLimitFails() {
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("log"));
    const QByteArray earlier("what the log held\n");
    QFile file(log);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(earlier), earlier.size());
    file.close();

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("sona-no-such-platform"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(dir.path());
    program.setStandardErrorFile(log, QIODevice::Append);
    const rlim_t size = rlim_t(earlier.size());
    program.setChildProcessModifier([size] {
        // As a desktop starts it: with the system's default for the signal and no core file.
        ::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = size;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        limit = rlimit{};
        ::setrlimit(RLIMIT_CORE, &limit);
    });
    program.start(QStringLiteral(SONA_PROGRAM), {});
    QVERIFY2(program.waitForFinished(120000), qPrintable(program.errorString()));

    QCOMPARE(program.exitStatus(), QProcess::CrashExit);
    QCOMPARE(program.exitCode(), SIGABRT); // the signal that ended it
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), earlier);
}

QTEST_GUILESS_MAIN(tst_FileSizeAtStart)
#include "tst_filesizeatstart.moc"
