#include "FailingSync.h"
#include "FileReplacement.h"
#include "FileSizeLimit.h"
#include "Neighbours.h"
#include "Seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// The system's disk, steered where a test needs it: a file system without unnamed files, or a close
// that fails as a network file system's does when it lost a write.
class SteeredDisk : public DiskService {
public:
    explicit SteeredDisk(bool unnamedFiles, int closeError = 0)
        : m_unnamedFiles(unnamedFiles), m_closeError(closeError) {}
    int sync(int descriptor) override { return m_system.sync(descriptor); }
    int openUnnamed(const QByteArray& folder, unsigned mode) override {
        return m_unnamedFiles ? m_system.openUnnamed(folder, mode) : -EOPNOTSUPP;
    }
    int close(int descriptor) override {
        const int error = m_system.close(descriptor);
        return m_closeError != 0 ? m_closeError : error;
    }

private:
    DiskService& m_system = Seams::disk();
    bool m_unnamedFiles;
    int m_closeError;
};

bool hasUnnamedFiles(const QString& folder) {
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    ::close(descriptor);
    return true;
}

// Sets the time of the entry itself, also of a link or a folder.
bool setAge(const QString& path, int seconds) {
    const time_t then = ::time(nullptr) - seconds;
    const timespec times[2] = {{then, 0}, {then, 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// Under a umask of the test's until it goes.
class Umask {
public:
    explicit Umask(mode_t mask) : m_saved(::umask(mask)) {}
    ~Umask() { ::umask(m_saved); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t m_saved;
};
} // namespace

// A file replaced whole or not at all: what it held stays until every new byte is on the disk, and
// nothing written for it is left beside it when that fails.
class tst_FileReplacement : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void replacesWholeWithTheRightMode_data();
    void replacesWholeWithTheRightMode();
    void killedSaveLeavesNothing_data();
    void killedSaveLeavesNothing();
    void failedStepKeepsTheFile_data();
    void failedStepKeepsTheFile();
    void linksStayLinks_data();
    void linksStayLinks();
    void fullDiskKeepsTheFile_data();
    void fullDiskKeepsTheFile();
    void failedSyncKeepsTheFile();
    void notCommittedKeepsTheFile();
    void missingFolderIsTold();
    void loopOfLinksIsTold_data();
    void loopOfLinksIsTold();
    void leftoversGoAtTheNextSave_data();
    void leftoversGoAtTheNextSave();
    void neighboursStay();
    void longNameIsSaved();

private:
    QString target() const { return m_dir->filePath(QStringLiteral("file.txt")); }
    QStringList files() const { return QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
    }
    static void write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    const QByteArray m_old = QByteArray("what the file held\n").repeated(20);
};

void tst_FileReplacement::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    write(target(), m_old);
}

void tst_FileReplacement::cleanup() {
    Seams::install(std::unique_ptr<DiskService>());
}

void tst_FileReplacement::replacesWholeWithTheRightMode_data() {
    QTest::addColumn<bool>("unnamedFiles"); // whether the file system has them
    QTest::addColumn<bool>("replaces");
    QTest::addColumn<int>("mode"); // of the file replaced
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("expected");
    for (const bool unnamed : {true, false}) {
        const char* system = unnamed ? "" : ", no unnamed files";
        // The mode of the file replaced, whatever the umask would give a new one.
        QTest::addRow("replaced, 0640 under umask 077%s", system) << unnamed << true << 0640 << 0077 << 0640;
        QTest::addRow("replaced, 0604 under umask 022%s", system) << unnamed << true << 0604 << 0022 << 0604;
        QTest::addRow("replaced, 0600 under umask 022%s", system) << unnamed << true << 0600 << 0022 << 0600;
        // A new file as any the user makes: a new PDF is not private unless the umask says so.
        QTest::addRow("new under umask 022%s", system) << unnamed << false << 0 << 0022 << 0644;
        QTest::addRow("new under umask 002%s", system) << unnamed << false << 0 << 0002 << 0664;
        QTest::addRow("new under umask 077%s", system) << unnamed << false << 0 << 0077 << 0600;
    }
}

void tst_FileReplacement::replacesWholeWithTheRightMode() {
    QFETCH(bool, unnamedFiles);
    QFETCH(bool, replaces);
    QFETCH(int, mode);
    QFETCH(int, umask);
    QFETCH(int, expected);
    if (unnamedFiles && !hasUnnamedFiles(m_dir->path()))
        QSKIP("the temporary folder's file system has no unnamed files");
    Seams::install(std::make_unique<SteeredDisk>(unnamedFiles));
    if (replaces)
        QCOMPARE(::chmod(QFile::encodeName(target()).constData(), mode_t(mode)), 0);
    else
        QVERIFY(QFile::remove(target()));
    const Umask mask{mode_t(umask)};
    FileReplacement file(target());
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    const QByteArray bytes = QByteArray("new ").repeated(50000);
    QCOMPARE(file.write(bytes), bytes.size());
    QVERIFY2(file.commit(), qPrintable(file.errorString()));
    QCOMPARE(read(target()), bytes);
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(target()).constData(), &status), 0);
    QCOMPARE(QString::number(status.st_mode & 07777, 8), QString::number(expected, 8));
    QCOMPARE(files(), QStringList{QStringLiteral("file.txt")});
}

void tst_FileReplacement::killedSaveLeavesNothing_data() {
    QTest::addColumn<bool>("unnamedFiles");
    QTest::addColumn<int>("leftovers");
    QTest::newRow("unnamed files") << true << 0;
    // Its temporary file is named from the start; a later save removes it.
    QTest::newRow("no unnamed files") << false << 1;
}

// A save killed in its write (a logout, a crash) leaves the file as it was and, where the file
// system has unnamed files, nothing beside it.
void tst_FileReplacement::killedSaveLeavesNothing() {
    QFETCH(bool, unnamedFiles);
    QFETCH(int, leftovers);
    if (unnamedFiles && !hasUnnamedFiles(m_dir->path()))
        QSKIP("the temporary folder's file system has no unnamed files");
    Seams::install(std::make_unique<SteeredDisk>(unnamedFiles));
    int channel[2];
    QCOMPARE(::pipe(channel), 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(channel[0]);
        FileReplacement file(target());
        const QByteArray bytes(2 << 20, 'k');
        const char written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? 'w' : 'f';
        if (::write(channel[1], &written, 1) == 1) {
            for (;;)
                ::pause();
        }
        ::_exit(1);
    }
    ::close(channel[1]);
    char written = 0;
    const ssize_t told = ::read(channel[0], &written, 1);
    ::close(channel[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QCOMPARE(told, ssize_t(1));
    QCOMPARE(written, 'w');

    QCOMPARE(read(target()), m_old);
    QStringList left = files();
    QVERIFY(left.removeOne(QStringLiteral("file.txt")));
    QCOMPARE(left.size(), leftovers);
    for (const QString& name : left)
        QVERIFY2(name.startsWith(FileReplacement::temporaryPrefix(QStringLiteral("file.txt"))), qPrintable(name));
}

void tst_FileReplacement::failedStepKeepsTheFile_data() {
    QTest::addColumn<bool>("unnamedFiles");
    QTest::addColumn<QString>("step");
    for (const bool unnamed : {true, false}) {
        const char* system = unnamed ? "" : ", no unnamed files";
        // A network file system may tell a lost write only at the close.
        QTest::addRow("close%s", system) << unnamed << "close";
        // Another program put a folder where the file was.
        QTest::addRow("rename%s", system) << unnamed << "rename";
    }
}

// A close or a rename that fails is told in the system's words; what stands at the file's name
// stays, and nothing written for it is left beside it.
void tst_FileReplacement::failedStepKeepsTheFile() {
    QFETCH(bool, unnamedFiles);
    QFETCH(QString, step);
    if (unnamedFiles && !hasUnnamedFiles(m_dir->path()))
        QSKIP("the temporary folder's file system has no unnamed files");
    const bool close = step == QLatin1String("close");
    Seams::install(std::make_unique<SteeredDisk>(unnamedFiles, close ? EIO : 0));
    FileReplacement file(target());
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write("never in place"), 14);
    const QString kept = target() + QStringLiteral("/kept.txt");
    if (!close) {
        QVERIFY(QFile::remove(target()));
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("file.txt")));
        write(kept, m_old);
    }
    QVERIFY(!file.commit());
    QCOMPARE(file.errorString(), qt_error_string(close ? EIO : EISDIR));
    QCOMPARE(read(close ? target() : kept), m_old);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("file.txt")});
}

void tst_FileReplacement::linksStayLinks_data() {
    QTest::addColumn<QStringList>("links"); // each pointing at the next, the last at the file
    QTest::newRow("one link") << QStringList{QStringLiteral("link.txt")};
    // A relative link in another folder, as a user who keeps the file elsewhere makes it.
    QTest::newRow("a chain of two") << QStringList{QStringLiteral("link1.txt"), QStringLiteral("store/link2.txt")};
}

void tst_FileReplacement::linksStayLinks() {
    QFETCH(QStringList, links);
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("store")));
    QString next = target();
    for (qsizetype i = links.size() - 1; i >= 0; --i) {
        const QString link = m_dir->filePath(links[i]);
        QVERIFY(QFile::link(QFileInfo(link).dir().relativeFilePath(next), link));
        next = link;
    }
    FileReplacement file(next);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("through the links");
    QVERIFY2(file.commit(), qPrintable(file.errorString()));
    for (const QString& link : links)
        QVERIFY2(QFileInfo(m_dir->filePath(link)).isSymLink(), qPrintable(link));
    QCOMPARE(read(target()), QByteArray("through the links"));
}

void tst_FileReplacement::fullDiskKeepsTheFile_data() {
    QTest::addColumn<int>("room");
    QTest::addColumn<int>("pieces");
    QTest::newRow("no room, one small write") << 0 << 1;
    QTest::newRow("room for half, one small write") << 2000 << 1;
    // Full while it is written, not only at the end.
    QTest::newRow("room for a few blocks, many writes") << 200000 << 1000;
}

void tst_FileReplacement::fullDiskKeepsTheFile() {
    QFETCH(int, room);
    QFETCH(int, pieces);
    const QString path = target();
    const QString told = FileSizeLimit::run(rlim_t(room), [&] {
        FileReplacement file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QStringLiteral("open: ") + file.errorString();
        const QByteArray piece = QByteArray("0123456789abcdef").repeated(4000 / 16 / pieces + 64);
        for (int i = 0; i < pieces; ++i) {
            if (file.write(piece) != piece.size())
                return QStringLiteral("write: ") + file.errorString();
        }
        return file.commit() ? QStringLiteral("committed") : QStringLiteral("commit: ") + file.errorString();
    });
    QCOMPARE(read(path), m_old);
    QCOMPARE(files(), QStringList{QStringLiteral("file.txt")});
    QVERIFY2(told.endsWith(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(told));
}

// A disk that did not take what was written (a network home, a stick pulled out) says so only at the
// sync: the file stays as it was.
void tst_FileReplacement::failedSyncKeepsTheFile() {
    FailingSync disk;
    FileReplacement file(target());
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write("never on the disk"), 17);
    QVERIFY(!file.commit());
    QCOMPARE(file.errorString(), QString::fromLocal8Bit(std::strerror(EIO)));
    QCOMPARE(disk.syncs(), 1);
    QCOMPARE(read(target()), m_old);
    QCOMPARE(files(), QStringList{QStringLiteral("file.txt")});
}

void tst_FileReplacement::notCommittedKeepsTheFile() {
    {
        FileReplacement file(target());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(100000, 'x'));
    }
    QCOMPARE(read(target()), m_old);
    QCOMPARE(files(), QStringList{QStringLiteral("file.txt")});
}

void tst_FileReplacement::missingFolderIsTold() {
    FileReplacement file(m_dir->filePath(QStringLiteral("missing/file.txt")));
    QVERIFY(!file.open(QIODevice::WriteOnly));
    QVERIFY(!file.commit());
    // The cause as the platform's files word it, in the program's language rather than the desktop's.
    QFile plain(m_dir->filePath(QStringLiteral("missing/file.txt")));
    QVERIFY(!plain.open(QIODevice::WriteOnly));
    QCOMPARE(file.errorString(), plain.errorString());
}

void tst_FileReplacement::loopOfLinksIsTold_data() {
    QTest::addColumn<QStringList>("links"); // each pointing at the next, the last at the first
    QTest::newRow("a link to itself") << QStringList{QStringLiteral("a.txt")};
    QTest::newRow("two links to each other") << QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")};
}

// A loop of links leads to no file to replace: the write is refused, saying so, and every link stays.
void tst_FileReplacement::loopOfLinksIsTold() {
    QFETCH(QStringList, links);
    for (qsizetype i = 0; i < links.size(); ++i)
        QVERIFY(QFile::link(links[(i + 1) % links.size()], m_dir->filePath(links[i])));
    FileReplacement file(m_dir->filePath(links[0]));
    QVERIFY(!file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write("lost"), -1);
    QVERIFY(!file.commit());
    QCOMPARE(file.errorString(), QString::fromLocal8Bit(std::strerror(ELOOP)));
    for (const QString& link : links)
        QVERIFY2(QFileInfo(m_dir->filePath(link)).isSymLink(), qPrintable(link));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), links.size() + 1);
}

void tst_FileReplacement::leftoversGoAtTheNextSave_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind"); // "file", "link" (to a file elsewhere), "folder" or "another user's"
    QTest::addColumn<int>("age");      // seconds since it (and what a link leads to) was last written
    QTest::addColumn<bool>("removed");
    // Each kept one differs from the removed one in one thing only, the length of its name kept.
    const QString leftover = QStringLiteral(".file.txt.sona-save-qWE4tY7u");
    QTest::newRow("left by a killed save") << leftover << "file" << 120 << true;
    QTest::newRow("a save of another copy under way") << leftover << "file" << 5 << false;
    QTest::newRow("a link") << leftover << "link" << 120 << false;
    QTest::newRow("a folder") << leftover << "folder" << 120 << false;
    QTest::newRow("another user's") << leftover << "another user's" << 120 << false;
    QTest::newRow("of another file") << ".fila.txt.sona-save-qWE4tY7u"
                                     << "file" << 120 << false;
    QTest::newRow("not hidden") << "xfile.txt.sona-save-qWE4tY7u"
                                << "file" << 120 << false;
    QTest::newRow("another mark") << ".file.txt.sona-copy-qWE4tY7u"
                                  << "file" << 120 << false;
    QTest::newRow("a character no save makes") << ".file.txt.sona-save-qWE4t-7u"
                                               << "file" << 120 << false;
    QTest::newRow("a longer end") << ".file.txt.sona-save-qWE4tY7uv"
                                  << "file" << 120 << false;
    QTest::newRow("a shorter end") << ".file.txt.sona-save-qWE4tY7"
                                   << "file" << 120 << false;
    // As QSaveFile named its temporary files, and as people name their copies.
    QTest::newRow("the file, a dot and mixed case") << "file.txt.qWErtY"
                                                    << "file" << 120 << false;
}

// A save killed before its rename leaves its temporary file beside the file. The next save removes
// such files, and nothing else.
void tst_FileReplacement::leftoversGoAtTheNextSave() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(int, age);
    QFETCH(bool, removed);
    if (kind == QLatin1String("another user's") && ::geteuid() != 0)
        QSKIP("only the superuser can give a file to another user");
    const QString path = m_dir->filePath(name);
    QString written = path;
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(m_dir->path()).mkdir(name));
    } else {
        if (kind == QLatin1String("link")) {
            QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("elsewhere")));
            written = m_dir->filePath(QStringLiteral("elsewhere/kept.txt"));
            QVERIFY(QFile::link(written, path));
        }
        write(written, m_old);
        QVERIFY(setAge(written, age));
        if (kind == QLatin1String("another user's"))
            QCOMPARE(::chown(QFile::encodeName(written).constData(), Neighbours::OTHER_USER, Neighbours::OTHER_USER),
                     0);
    }
    // A link or a folder as old as a leftover: only what it is keeps it.
    QVERIFY(setAge(path, age));

    FileReplacement file(target());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("new");
    QVERIFY2(file.commit(), qPrintable(file.errorString()));
    QCOMPARE(QFileInfo::exists(path) || QFileInfo(path).isSymLink(), !removed);
    // Nor is the file a link leads to.
    if (kind == QLatin1String("link"))
        QCOMPARE(read(written), m_old);
    QCOMPARE(read(target()), QByteArray("new"));
}

// The user's copies beside the file, whatever their names, age, mode or owner, stay as they were; a
// temporary file of a save killed long ago goes.
void tst_FileReplacement::neighboursStay() {
    const Neighbours neighbours(target());
    FileReplacement file(target());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("new");
    QVERIFY2(file.commit(), qPrintable(file.errorString()));
    QCOMPARE(neighbours.changed(), QStringList());
    QVERIFY(!QFileInfo::exists(neighbours.leftover()));
    QCOMPARE(files().size(), 25);
}

// A name too long for its temporary file's mark is cut for it: the save works, and its leftovers are
// still found.
void tst_FileReplacement::longNameIsSaved() {
    const QString path = m_dir->filePath(QString(250, u'n'));
    write(path, m_old);
    const QString leftover =
        m_dir->filePath(FileReplacement::temporaryPrefix(QFileInfo(path).fileName()) + QStringLiteral("qWE4tY7u"));
    QCOMPARE(QFileInfo(leftover).fileName().size(), 255);
    write(leftover, m_old);
    QFile old(leftover);
    QVERIFY(old.open(QIODevice::ReadWrite));
    QVERIFY(old.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
    old.close();

    FileReplacement file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    file.write("new");
    QVERIFY2(file.commit(), qPrintable(file.errorString()));
    QCOMPARE(read(path), QByteArray("new"));
    QVERIFY(!QFileInfo::exists(leftover));
}

QTEST_GUILESS_MAIN(tst_FileReplacement)
#include "tst_filereplacement.moc"
