#include "PrivateCopy.h"

#include "DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStorageInfo>
#include <algorithm>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
// The file itself, then what the engine applies to it when it opens it: a journal to roll back, a
// log. A log's index is not copied: the engine makes it anew from the log.
const QStringList SUFFIXES = {QString(), QStringLiteral("-journal"), QStringLiteral("-wal")};
// What the engine may add beside a copy it opens for writing: the log's index.
const QStringList ENGINE_SUFFIXES = {QStringLiteral("-shm")};
const QString FOLDER_PREFIX = QStringLiteral("sona-copy-");
// The end QTemporaryDir puts in place of the template's X: as many letters, upper and lower case.
constexpr qsizetype FOLDER_RANDOM = 6;
const QString OWNER = QStringLiteral("owner.lock");
constexpr int ATTEMPTS = 3;

std::function<void(const QString&)>& beforeEachFile() {
    static std::function<void(const QString&)> hook;
    return hook;
}

// By the file's real path; a copy lives until the run ends or the file changes.
QHash<QString, std::shared_ptr<PrivateCopy>>& madeThisRun() {
    static QHash<QString, std::shared_ptr<PrivateCopy>> made;
    return made;
}

PrivateCopy::Stamp stampOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return {true, info.size(), info.lastModified(), info.metadataChangeTime()};
}

QList<PrivateCopy::Stamp> stampsOf(const QString& file) {
    QList<PrivateCopy::Stamp> stamps;
    for (const QString& suffix : SUFFIXES)
        stamps.append(stampOf(file + suffix));
    return stamps;
}

bool hasRoomFor(const QString& folder, qint64 bytes) {
    const QStorageInfo storage(folder);
    return !storage.isValid() || storage.bytesAvailable() >= bytes;
}

enum class CopyFault { None, Read, Write };

// Copies `source` to `target`, with the system's own cause of a failed read or write ("File too
// large"): Qt's copy tells a failed write as a failed block at best.
CopyFault copyFile(const QString& source, const QString& target, QString* cause) {
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly)) {
        *cause = from.errorString();
        return CopyFault::Read;
    }
    QFile to(target);
    if (!to.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        *cause = to.errorString();
        return CopyFault::Write;
    }
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = from.read(block.data(), block.size());
        if (read < 0) {
            *cause = from.errorString();
            return CopyFault::Read;
        }
        if (read == 0)
            return CopyFault::None;
        // A write cut short at a limit tells its cause only when the rest is written again.
        for (qint64 at = 0; at < read;) {
            const qint64 written = to.write(block.constData() + at, read - at);
            if (written <= 0) {
                *cause = to.errorString();
                return CopyFault::Write;
            }
            at += written;
        }
    }
}

RuntimeError unreadable(const QString& shownName, const QString& source, const QString& detail) {
    return RuntimeError(DbError::CannotOpenFile, DbError::OpenDatabase,
                        QStringLiteral("Cannot open the file '%1': the file '%2' beside it cannot be read. (%3)")
                            .arg(shownName, source, detail));
}
} // namespace

bool PrivateCopy::hasSideFiles(const QString& file) {
    return std::any_of(SUFFIXES.begin() + 1, SUFFIXES.end(),
                       [&](const QString& side) { return QFileInfo::exists(file + side); });
}

QString PrivateCopy::temporaryFolder() {
    // Qt's own answer is empty for a folder that does not exist, which a message could not name.
    const QString set = qEnvironmentVariable("TMPDIR");
    return set.isEmpty() ? QDir::tempPath() : QDir::cleanPath(set);
}

RuntimeError PrivateCopy::folderFault(const QString& shownName, bool noRoom, const QString& detail) {
    const QString folder = temporaryFolder();
    const QFileInfo info(folder);
    QString fault;
    QString remedy = QStringLiteral("Open the logbook from a folder you can write to, or set TMPDIR to a folder you "
                                    "can write to.");
    if (noRoom) {
        fault = QStringLiteral("has no room left");
        remedy = QStringLiteral("Make room there, or open the logbook from a folder you can write to.");
    } else if (!info.exists()) {
        fault = QStringLiteral("does not exist");
    } else if (!info.isDir()) {
        fault = QStringLiteral("is not a folder");
    } else if (!info.isWritable()) {
        fault = QStringLiteral("cannot be written");
    } else {
        fault = QStringLiteral("could not hold it (%1)").arg(detail);
    }
    return RuntimeError(DbError::CannotOpenFile, DbError::OpenDatabase,
                        QStringLiteral("Cannot open the file '%1': the files beside it can only be applied to it in "
                                       "a folder you can write to, so a private copy is made to apply them to, and "
                                       "the temporary folder '%2' %3. %4")
                            .arg(shownName, QDir::toNativeSeparators(folder), fault, remedy));
}

void PrivateCopy::setBeforeEachFile(std::function<void(const QString& source)> hook) {
    beforeEachFile() = std::move(hook);
}

std::shared_ptr<PrivateCopy> PrivateCopy::of(const QString& file, const QString& shownName) {
    auto& made = madeThisRun();
    if (const auto found = made.constFind(file);
        found != made.cend() && (*found)->m_applied && (*found)->m_stamps == stampsOf(file))
        return *found;

    std::shared_ptr<PrivateCopy> copy(new PrivateCopy);
    const QString folder = temporaryFolder();
    copy->m_folder = std::make_unique<QTemporaryDir>(folder + u'/' + FOLDER_PREFIX + QStringLiteral("XXXXXX"));
    if (!copy->m_folder->isValid())
        throw folderFault(shownName, !hasRoomFor(folder, 1), copy->m_folder->errorString());
    copy->m_owner = std::make_unique<QLockFile>(copy->m_folder->filePath(OWNER));
    if (!copy->m_owner->tryLock(0))
        throw folderFault(shownName, !hasRoomFor(folder, 1), QStringLiteral("its lock could not be made"));
    copy->m_path = copy->m_folder->filePath(QFileInfo(file).fileName());

    for (int attempt = 1;; ++attempt) {
        if (copy->copyAsItStands(file, shownName))
            break;
        if (attempt == ATTEMPTS)
            throw DbError::inUse(shownName, QStringLiteral("it kept changing while it was copied"));
    }
    made.insert(file, copy);
    return copy;
}

bool PrivateCopy::copyAsItStands(const QString& file, const QString& shownName) {
    QList<Stamp> before;
    for (const QString& suffix : SUFFIXES) {
        const QString source = file + suffix;
        const QString target = m_path + suffix;
        before.append(stampOf(source));
        QFile::remove(target);
        if (!before.last().exists)
            continue;
        if (beforeEachFile())
            beforeEachFile()(source);
        QString cause;
        const CopyFault fault = copyFile(source, target, &cause);
        if (fault != CopyFault::None) {
            // Another program finished its write meanwhile (a journal it deleted): copy again.
            if (stampOf(source) != before.last())
                return false;
            if (fault == CopyFault::Read)
                throw unreadable(shownName, source, cause);
            qint64 needed = 0;
            for (const QString& each : SUFFIXES)
                needed += QFileInfo(file + each).size();
            throw folderFault(shownName, !hasRoomFor(m_folder->path(), needed), cause);
        }
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // The copies belong together only when nothing changed while they were made.
    if (stampsOf(file) != before)
        return false;
    m_stamps = before;
    return true;
}

void PrivateCopy::discard(const std::shared_ptr<PrivateCopy>& copy) {
    auto& made = madeThisRun();
    for (auto it = made.cbegin(); it != made.cend(); ++it) {
        if (*it == copy) {
            made.erase(it);
            return;
        }
    }
}

namespace {
bool isFolderName(const QString& name) {
    return name.size() == FOLDER_PREFIX.size() + FOLDER_RANDOM && name.startsWith(FOLDER_PREFIX) &&
           std::all_of(name.cbegin() + FOLDER_PREFIX.size(), name.cend(), [](QChar c) {
               const char16_t u = c.unicode();
               return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
           });
}

bool isOwnPlainFile(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode) &&
           status.st_uid == ::geteuid();
}

bool isOwnFolder(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid();
}

// The files of a run's copy in `folder` besides its lock: one file and the side files the copy and
// the engine give it, each a plain file of this user's. None when anything else is there: then
// nothing in it is taken for the program's.
std::optional<QStringList> copyFiles(const QDir& folder) {
    QStringList names = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.removeOne(OWNER);
    if (names.isEmpty())
        return names;
    const QString copy = *std::min_element(names.cbegin(), names.cend(),
                                           [](const QString& a, const QString& b) { return a.size() < b.size(); });
    for (const QString& name : names) {
        const QString suffix = name.startsWith(copy) ? name.mid(copy.size()) : QStringLiteral("/");
        if (!(SUFFIXES.contains(suffix) || ENGINE_SUFFIXES.contains(suffix)) || !isOwnPlainFile(folder.filePath(name)))
            return std::nullopt;
    }
    return names;
}
} // namespace

// Only what a run of the program provably made goes: a folder of this user's named as QTemporaryDir
// names ours, holding a lock whose program has ended and, besides it, only a copy's files. A folder
// without such a lock is not the program's, however old; one holding anything else keeps it all.
void PrivateCopy::removeLeftovers() {
    const QDir folder(temporaryFolder());
    const QStringList found =
        folder.entryList({FOLDER_PREFIX + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& name : found) {
        const QString path = folder.filePath(name);
        const QString lock = path + u'/' + OWNER;
        const QDir copy(path);
        if (!isFolderName(name) || !isOwnFolder(path) || !isOwnPlainFile(lock) || !copyFiles(copy))
            continue;
        QLockFile owner(lock);
        // However old, a lock whose program still runs is kept.
        owner.setStaleLockTime(0);
        if (!owner.tryLock(0))
            continue;
        // Looked at again under the lock, as it stands now.
        const std::optional<QStringList> files = copyFiles(copy);
        for (const QString& file : files.value_or(QStringList()))
            QFile::remove(copy.filePath(file));
        owner.unlock();
        if (files)
            folder.rmdir(name);
    }
}

PrivateCopy::~PrivateCopy() {
    // The lock goes before the folder it is in.
    m_owner.reset();
}
