/*
 * Tests PrivateCopy, which copies a logbook and its side files into a folder named sona-copy-* in
 * the temporary folder. Each test builds a fresh environment with a database at dives.mdb and
 * points TMPDIR at its tmp folder, so the copies land where copyFolders looks. cleanup restores
 * TMPDIR and clears the copy hook. PrivateCopy::of hands back the same applied copy while the
 * files stand unchanged, and makes a new copy otherwise. removeLeftovers deletes only folders from
 * ended runs. To get a run that is killed, main starts this same binary with a variable naming the
 * logbook, and that child holds a copy until killed.
 */
#include "DbError.h"
#include "ErrorOf.h"
#include "FileSizeLimit.h"
#include "PrivateCopy.h"
#include "SqlScript.h"
#include "StaleLock.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QtTest>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The private copies of read-only logbooks: one a run while the file stands, made again when a
// side file goes while it is copied, and gone with the run that made them, even a killed one.
class tst_PrivateCopy : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void oneCopyWhileTheFileStands();
    void sideFileGoneDuringTheCopy_data();
    void sideFileGoneDuringTheCopy();
    void leftoversOfEndedRunsAreRemoved();
    void onlyTheProgramsOwnFoldersGo_data();
    void onlyTheProgramsOwnFoldersGo();
    void copyPastASizeLimitIsTold();

private:
    QString logbook() const { return m_env->folder() + QStringLiteral("dives.mdb"); }
    QString temporary() const { return m_env->folder() + QStringLiteral("tmp"); }
    QStringList copyFolders() const {
        return QDir(temporary()).entryList({QStringLiteral("sona-copy-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    }

    std::unique_ptr<TestEnvironment> m_env;
    // Holds TMPDIR as it was before init, so that cleanup can put it back.
    QByteArray m_savedTemporary;
};

namespace {
// When this variable is set, main runs holdCopyUntilKilled on its path instead of the tests.
const char* childVariable = "SONA_TEST_HOLD_COPY_OF";

// The child: a run that holds a copy of the logbook until it is killed.
int holdCopyUntilKilled(const QString& path) {
    const std::shared_ptr<PrivateCopy> copy = PrivateCopy::of(path, path);
    // The parent learns the child's copy folder from this line, which it reads up to the newline.
    std::printf("copied %s\n", qPrintable(QFileInfo(copy->path()).absolutePath()));
    // stdout is a pipe here, so without the flush the line could sit in the buffer while the
    // parent waits.
    std::fflush(stdout);
    // Never returns, so the copy stays held until the parent kills the process.
    for (;;)
        QThread::sleep(1);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // WriteOnly truncates an existing file, so rewriting the journal replaces its size and
    // content.
    file.write(bytes);
}

QByteArray contents(const QString& path) {
    QFile file(path);
    // A file that cannot be read yields a marker that no test file holds, so the comparison fails.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
}

// Not written for two days, the entry itself rather than what a link leads to.
bool makeOld(const QString& path) {
    // Two days before now, applied to both access and modification times below.
    const time_t old = ::time(nullptr) - 2 * 24 * 3600;
    const timespec times[2] = {{old, 0}, {old, 0}};
    // With AT_SYMLINK_NOFOLLOW, a link is aged itself and its target is left alone.
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}
} // namespace

void tst_PrivateCopy::init() {
    m_env = std::make_unique<TestEnvironment>();
    // A real database with the current schema gives the copies a file to take.
    SqlScript::createDatabase(logbook(), SqlScript::currentSchema());
    QDir().mkpath(temporary());
    m_savedTemporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary()));
}

void tst_PrivateCopy::cleanup() {
    // Clears the hook so that one test's hook does not run during the next.
    PrivateCopy::setBeforeEachFile({});
    // An empty saved value is restored as unset.
    if (m_savedTemporary.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_savedTemporary);
    m_env.reset();
}

void tst_PrivateCopy::oneCopyWhileTheFileStands() {
    // A journal gives the copy a side file to take along.
    writeFile(logbook() + QStringLiteral("-journal"), QByteArray(512, 'j'));
    std::shared_ptr<PrivateCopy> first = PrivateCopy::of(logbook(), logbook());
    QVERIFY(QFileInfo::exists(first->path() + QStringLiteral("-journal")));
    // Only an applied copy is handed out again, as the later check without setApplied shows.
    first->setApplied();
    QCOMPARE(PrivateCopy::of(logbook(), logbook()), first);
    QCOMPARE(copyFolders().size(), 1);

    // Another program's write: the copy no longer shows the file as it stands.
    writeFile(logbook() + QStringLiteral("-journal"), QByteArray(1024, 'j'));
    const std::shared_ptr<PrivateCopy> second = PrivateCopy::of(logbook(), logbook());
    QVERIFY(second != first);
    // The new copy took the 1024-byte journal as it now stands.
    QCOMPARE(QFileInfo(second->path() + QStringLiteral("-journal")).size(), 1024);

    // Not applied (its engine failed), a copy is not handed out again.
    QVERIFY(PrivateCopy::of(logbook(), logbook()) != second);
    first.reset();
    QCOMPARE(copyFolders().size(), 2);
}

void tst_PrivateCopy::sideFileGoneDuringTheCopy_data() {
    QTest::addColumn<bool>("everyTime");
    // Another program finished its write between the look at the journal and its copy.
    QTest::newRow("once") << false;
    // It keeps writing: the file is in use.
    QTest::newRow("every time") << true;
}

void tst_PrivateCopy::sideFileGoneDuringTheCopy() {
    QFETCH(bool, everyTime);
    const QString journal = logbook() + QStringLiteral("-journal");
    writeFile(journal, QByteArray(512, 'j'));
    int gone = 0;
    // The hook runs before each file is copied, with the source path. In the "every time" row the
    // count traces three attempts. On the first, the journal from above is removed and gone
    // becomes 1. On each later attempt, the logbook step rewrites the journal and the journal step
    // removes it again. After the third, PrivateCopy gives up with Locked.
    PrivateCopy::setBeforeEachFile([&](const QString& source) {
        if (source == logbook() && everyTime && gone > 0)
            writeFile(journal, QByteArray(512, 'j'));
        if (source == journal && (everyTime || gone == 0)) {
            QFile::remove(journal);
            ++gone;
        }
    });

    QString description;
    std::shared_ptr<PrivateCopy> copy;
    // errorOf runs the call and returns its error number, with the description, and 0 when it
    // succeeded.
    const qint32 error = errorOf([&] { copy = PrivateCopy::of(logbook(), logbook()); }, &description);
    if (everyTime) {
        QCOMPARE(error, DbError::Locked);
        QVERIFY2(description.contains(QStringLiteral("in use by another program")), qPrintable(description));
        QCOMPARE(gone, 3);
    } else {
        QCOMPARE(error, 0);
        // Removed once, the journal is not seen again, and the copy succeeds without one.
        QCOMPARE(gone, 1);
        QVERIFY(QFileInfo::exists(copy->path()));
        QVERIFY(!QFileInfo::exists(copy->path() + QStringLiteral("-journal")));
    }
}

void tst_PrivateCopy::leftoversOfEndedRunsAreRemoved() {
    // Starts this binary as a child copying the logbook into the same temporary folder. Reads its
    // output until a newline arrives or 60 seconds pass with none. Returns the copy folder's name,
    // or empty if no "copied " line came.
    const auto startRun = [&](QProcess& run) -> QString {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(childVariable), logbook());
        environment.insert(QStringLiteral("TMPDIR"), temporary());
        run.setProcessEnvironment(environment);
        run.start(QCoreApplication::applicationFilePath(), {});
        QByteArray output;
        while (!output.contains('\n') && run.waitForReadyRead(60000))
            output += run.readAllStandardOutput();
        if (!output.startsWith("copied "))
            return {};
        // mid(7) skips "copied " to leave the folder path.
        return QFileInfo(QString::fromLocal8Bit(output.mid(7).trimmed())).fileName();
    };
    QProcess killed;
    const QString killedFolder = startRun(killed);
    QVERIFY(!killedFolder.isEmpty());
    // Killing the child leaves its folder behind, with the lock of a run that no longer exists.
    killed.kill();
    QVERIFY(killed.waitForFinished());
    QProcess running;
    const QString runningFolder = startRun(running);
    QVERIFY(!runningFolder.isEmpty());
    const std::shared_ptr<PrivateCopy> own = PrivateCopy::of(logbook(), logbook());
    const QString ownFolder = QFileInfo(own->path()).absoluteDir().dirName();
    // Three folders: the killed child's, the running child's and this process's own.
    QCOMPARE(copyFolders().size(), 3);

    // Only the killed run's folder goes. The running child and this process still hold theirs.
    PrivateCopy::removeLeftovers();
    QStringList alive{ownFolder, runningFolder};
    alive.sort();
    QStringList kept = copyFolders();
    kept.sort();
    QCOMPARE(kept, alive);

    running.kill();
    QVERIFY(running.waitForFinished());
    // Once the second child is killed too, its folder also goes, leaving only this process's own.
    PrivateCopy::removeLeftovers();
    QCOMPARE(copyFolders(), QStringList{ownFolder});
}

// The rows show what removal requires. The name must be sona-copy- followed by exactly six
// letters. The entry must be a real folder of the same user, with a lock whose run has ended. It
// may hold only the files of one copy, or none.
void tst_PrivateCopy::onlyTheProgramsOwnFoldersGo_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind"); // "folder", "link" (to such a folder elsewhere), "file", "another user's"
    QTest::addColumn<QString>("lock"); // "none", "stale" (its run killed), "live" (its run going on), "user's"
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("removed");
    // All of them two days old: only what they are and hold tells them apart.
    const QStringList copy{QStringLiteral("dives.mdb"), QStringLiteral("dives.mdb-journal"),
                           QStringLiteral("dives.mdb-shm")};
    QTest::newRow("left by a killed run") << "sona-copy-DeAdLk"
                                          << "folder"
                                          << "stale" << copy << true;
    QTest::newRow("killed before it copied") << "sona-copy-EmPtYx"
                                             << "folder"
                                             << "stale" << QStringList() << true;
    QTest::newRow("a user's photos") << "sona-copy-photos"
                                     << "folder"
                                     << "none" << QStringList{QStringLiteral("a.jpg")} << false;
    QTest::newRow("a user's, with a file named as the lock")
        << "sona-copy-Photos"
        << "folder"
        << "user's" << QStringList{QStringLiteral("a.jpg")} << false;
    QTest::newRow("of the shape, without a lock") << "sona-copy-AbCdEf"
                                                  << "folder"
                                                  << "none" << copy << false;
    QTest::newRow("a longer end") << "sona-copy-AbCdEfG"
                                  << "folder"
                                  << "stale" << copy << false;
    QTest::newRow("a shorter end") << "sona-copy-AbCdE"
                                   << "folder"
                                   << "stale" << copy << false;
    QTest::newRow("a digit in the end") << "sona-copy-AbC1Ef"
                                        << "folder"
                                        << "stale" << copy << false;
    QTest::newRow("held by a running copy") << "sona-copy-LiVeLk"
                                            << "folder"
                                            << "live" << copy << false;
    QTest::newRow("holding a file no copy makes")
        << "sona-copy-MiXeDd"
        << "folder"
        << "stale" << QStringList{QStringLiteral("dives.mdb"), QStringLiteral("notes.txt")} << false;
    QTest::newRow("holding two copies' files")
        << "sona-copy-TwOcPy"
        << "folder"
        << "stale" << QStringList{QStringLiteral("dives.mdb"), QStringLiteral("other.mdb")} << false;
    QTest::newRow("a link") << "sona-copy-LiNkEd"
                            << "link"
                            << "stale" << copy << false;
    QTest::newRow("a plain file") << "sona-copy-PlAiNf"
                                  << "file"
                                  << "none" << QStringList() << false;
    QTest::newRow("another user's") << "sona-copy-OtHeRs"
                                    << "another user's"
                                    << "stale" << copy << false;
}

// A start removes what a killed run of the program left in the temporary folder, and nothing a
// person or another program put there, whatever its name or age.
void tst_PrivateCopy::onlyTheProgramsOwnFoldersGo() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, lock);
    QFETCH(QStringList, files);
    QFETCH(bool, removed);
    // Handing a folder to another owner with chown needs superuser rights.
    if (kind == QLatin1String("another user's") && ::geteuid() != 0)
        QSKIP("only the superuser can give a folder to another user");
    const QString entry = temporary() + u'/' + name;
    // For the link row the folder is made elsewhere, and the entry in the temporary folder is a
    // link to it.
    const QString folder = kind == QLatin1String("link") ? m_env->folder() + QStringLiteral("elsewhere") : entry;
    // A live lock is held by this process until the test function returns.
    std::unique_ptr<QLockFile> live;
    if (kind == QLatin1String("file")) {
        writeFile(entry, "a file of the user's");
    } else {
        QVERIFY(QDir().mkpath(folder));
        for (const QString& file : files)
            writeFile(folder + u'/' + file, file.toUtf8());
        const QString lockPath = folder + QStringLiteral("/owner.lock");
        if (lock == QLatin1String("stale"))
            QVERIFY(leaveStaleLock(lockPath));
        if (lock == QLatin1String("user's"))
            writeFile(lockPath, "a list of the user's");
        if (lock == QLatin1String("live")) {
            live = std::make_unique<QLockFile>(lockPath);
            // tryLock(0) takes the lock without waiting.
            QVERIFY(live->tryLock(0));
        }
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(folder, entry));
        if (kind == QLatin1String("another user's"))
            QCOMPARE(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
        // The folder is aged as well as the entry, since for a link they are different paths.
        QVERIFY(makeOld(folder));
    }
    QVERIFY(makeOld(entry));

    PrivateCopy::removeLeftovers();
    // exists follows a link, so a link whose target is gone would read as absent. isSymLink still
    // counts the link itself.
    QCOMPARE(QFileInfo::exists(entry) || QFileInfo(entry).isSymLink(), !removed);
    if (!removed) {
        for (const QString& file : files)
            QCOMPARE(contents(folder + u'/' + file), file.toUtf8());
        if (lock != QLatin1String("none"))
            QVERIFY(QFileInfo::exists(folder + QStringLiteral("/owner.lock")));
    }
}

// A file-size limit is not a full folder: the copy's failure names the system's cause.
void tst_PrivateCopy::copyPastASizeLimitIsTold() {
    writeFile(logbook() + QStringLiteral("-journal"), QByteArray(512, 'j'));
    // A limit of half the logbook's size makes the copy fail partway. FileSizeLimit::run returns
    // what the lambda reports.
    const QString told = FileSizeLimit::run(rlim_t(QFileInfo(logbook()).size() / 2), [&] {
        QString description;
        const qint32 error = errorOf([&] { PrivateCopy::of(logbook(), logbook()); }, &description);
        return QStringLiteral("[%1] %2").arg(error).arg(description);
    });
    QVERIFY2(told.startsWith(QStringLiteral("[%1] ").arg(DbError::CannotOpenFile)), qPrintable(told));
    // The message names the temporary folder and the system's text for EFBIG, rather than
    // reporting a full disk.
    QVERIFY2(told.contains(QStringLiteral("'%1' could not hold it (%2)")
                               .arg(QDir::toNativeSeparators(temporary()), qt_error_string(EFBIG))),
             qPrintable(told));
    // A failed copy leaves no folder behind.
    QCOMPARE(copyFolders(), QStringList());
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // A custom main is needed so that a run started with the variable acts as the child and never
    // runs the tests.
    const QString childPath = qEnvironmentVariable(childVariable);
    if (!childPath.isEmpty())
        return holdCopyUntilKilled(childPath);
    tst_PrivateCopy test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_privatecopy.moc"
