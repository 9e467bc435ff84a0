#include "FileReplacement.h"

#include "Seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Written out in blocks of this size: a writer of many small pieces (a PDF) makes few system calls.
constexpr qsizetype BLOCK = 64 * 1024;

// The random end of a temporary file's name.
constexpr qsizetype RANDOM = 8;
constexpr char16_t MARKER[] = u".sona-save-";

// As many links as the system follows before it calls them a loop.
constexpr int MOST_LINKS = 40;

// A temporary file that nobody wrote for this long belongs to no save under way.
constexpr time_t LEFTOVER_AGE = 60;

QString systemCause(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A failure to make, write, close or rename a file, in the words Qt's own files use for it.
QString fileCause(int error) {
    return qt_error_string(error);
}

bool randomCharacter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

QString randomCharacters() {
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString text;
    for (qsizetype i = 0; i < RANDOM; ++i)
        text += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return text;
}

// The file at the end of the chain of links from `path`, which need not exist yet; empty, with
// `error`, when the chain is a loop or a link cannot be read.
QString endOfLinks(const QString& path, int& error) {
    QString current = path;
    for (int links = 0;; ++links) {
        struct stat status {};
        if (::lstat(QFile::encodeName(current).constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            return current;
        if (links == MOST_LINKS) {
            error = ELOOP;
            return {};
        }
        char target[PATH_MAX];
        const ssize_t size = ::readlink(QFile::encodeName(current).constData(), target, sizeof target);
        // A link that cannot be followed is left as it is: replaced, it would become a plain file.
        if (size <= 0 || size == ssize_t(sizeof target)) {
            error = size < 0 ? errno : ENAMETOOLONG;
            return {};
        }
        const QString next = QFile::decodeName(QByteArray(target, size));
        // Not cleaned: ".." after a linked folder is the folder the system reaches, not the one the
        // text names.
        current = next.startsWith(u'/') ? next : QFileInfo(current).path() + u'/' + next;
    }
}

QByteArray descriptorPath(int descriptor) {
    return "/proc/self/fd/" + QByteArray::number(descriptor);
}

// Whether an unnamed file can be given a name: through its path under /proc, which needs no
// privilege, where /proc is there.
bool nameable(int descriptor) {
    return ::access(descriptorPath(descriptor).constData(), F_OK) == 0;
}

// Gives the unnamed file open at `descriptor` a name: 0 or the system's error number.
std::function<int(const QByteArray&)> linkTo(int descriptor) {
    return [descriptor](const QByteArray& name) {
        if (::linkat(AT_FDCWD, descriptorPath(descriptor).constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) ==
            0)
            return 0;
        const int error = errno;
        // Without /proc only a privileged process may name it by its descriptor alone.
        if (error != EEXIST && ::linkat(descriptor, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH) == 0)
            return 0;
        return error;
    };
}
} // namespace

FileReplacement::FileReplacement(const QString& path, QObject* parent) : QIODevice(parent), m_path(path) {}

FileReplacement::~FileReplacement() {
    close();
}

QString FileReplacement::temporaryPrefix(const QString& fileName) {
    // A long name is cut so that the temporary one still fits in a folder's entry.
    QString name = fileName;
    const QString marker = QString::fromUtf16(MARKER);
    while (!name.isEmpty() && QFile::encodeName(u'.' + name + marker).size() + RANDOM > NAME_MAX)
        name.chop(name.size() >= 2 && name.back().isLowSurrogate() ? 2 : 1);
    return u'.' + name + marker;
}

bool FileReplacement::open(OpenMode mode) {
    if (isOpen() || m_descriptor >= 0 || (mode & ReadOnly) != 0 || (mode & WriteOnly) == 0 || (mode & Append) != 0) {
        setErrorString(QStringLiteral("The file can only be written anew once."));
        return false;
    }
    m_failed = false;
    m_written = {};
    int error = 0;
    m_target = endOfLinks(m_path, error);
    if (error != 0)
        return fail(systemCause(error));

    // The new file is made with the mode of the one it replaces, or as any new file of the user's.
    mode_t permissions = 0666;
    bool replaces = false;
    struct stat status {};
    if (::stat(QFile::encodeName(m_target).constData(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            return fail(systemCause(EISDIR));
        if (::access(QFile::encodeName(m_target).constData(), W_OK) != 0)
            return fail(fileCause(errno));
        permissions = status.st_mode & 07777;
        replaces = true;
    }

    // Unnamed while it is written: a save killed meanwhile leaves nothing behind. Only where the
    // process can name it later, through its descriptor.
    const int unnamed =
        Seams::disk().openUnnamed(QFile::encodeName(QFileInfo(m_target).path()), replaces ? 0600 : 0666);
    if (unnamed >= 0 && nameable(unnamed))
        m_descriptor = unnamed;
    else if (unnamed >= 0)
        ::close(unnamed);
    // A file system without unnamed files, or a system that does not know them, takes a named one.
    else if (unnamed != -EOPNOTSUPP && unnamed != -EISDIR && unnamed != -EINVAL)
        return fail(fileCause(-unnamed));
    const auto makeNamed = [&](const QByteArray& temporary) {
        m_descriptor = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replaces ? 0600 : 0666);
        return m_descriptor >= 0 ? 0 : errno;
    };
    if (m_descriptor < 0 && !giveName(makeNamed))
        return false;
    // A file system without modes keeps the one it gives every file.
    if (replaces)
        ::fchmod(m_descriptor, permissions);
    return QIODevice::open(WriteOnly | Unbuffered);
}

bool FileReplacement::giveName(const std::function<int(const QByteArray& temporary)>& make) {
    const QString folder = QFileInfo(m_target).path();
    const QString prefix = temporaryPrefix(QFileInfo(m_target).fileName());
    for (int attempt = 0;; ++attempt) {
        const QString temporary = folder + u'/' + prefix + randomCharacters();
        const int error = make(QFile::encodeName(temporary));
        if (error == 0) {
            m_temporary = temporary;
            return true;
        }
        if (error != EEXIST || attempt == 100)
            return fail(fileCause(error));
    }
}

qint64 FileReplacement::readData(char*, qint64) {
    return -1;
}

qint64 FileReplacement::writeData(const char* data, qint64 size) {
    if (m_failed || m_descriptor < 0)
        return -1;
    m_buffer.append(data, size);
    if (m_buffer.size() >= BLOCK && !writeOut())
        return -1;
    return size;
}

bool FileReplacement::writeOut() {
    const char* from = m_buffer.constData();
    qsizetype left = m_buffer.size();
    while (left > 0) {
        const ssize_t written = ::write(m_descriptor, from, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return fail(fileCause(errno));
        // A short write is followed by another, which names the cause; one that takes nothing without
        // a cause is a full disk's.
        if (written == 0)
            return fail(fileCause(ENOSPC));
        from += written;
        left -= written;
    }
    m_buffer.clear();
    return true;
}

bool FileReplacement::commit() {
    if (m_descriptor < 0) {
        if (!m_failed)
            setErrorString(QStringLiteral("The file was not opened."));
        QIODevice::close();
        return false;
    }
    if (!m_failed && writeOut() && sync() && (!m_temporary.isEmpty() || giveName(linkTo(m_descriptor))))
        m_written = FileStamp::of(m_descriptor);
    if (const int error = Seams::disk().close(m_descriptor); error != 0)
        fail(fileCause(error));
    m_descriptor = -1;
    if (!m_failed && ::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0)
        fail(fileCause(errno));
    if (m_failed) {
        drop();
        m_written = {};
    } else {
        m_temporary.clear();
        removeLeftovers();
    }
    m_buffer.clear();
    QIODevice::close();
    return !m_failed;
}

bool FileReplacement::sync() {
    const int error = Seams::disk().sync(m_descriptor);
    return error == 0 || fail(systemCause(error));
}

void FileReplacement::drop() {
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
    if (!m_temporary.isEmpty())
        ::unlink(QFile::encodeName(m_temporary).constData());
    m_temporary.clear();
}

// A save killed before its rename leaves its temporary file beside the file. Only a name this class
// makes is taken for one, and only a plain file of this user's that nobody wrote for a minute: not a
// save of another copy under way.
void FileReplacement::removeLeftovers() const {
    const QFileInfo target(m_target);
    const QString prefix = temporaryPrefix(target.fileName());
    const QDir folder(target.path());
    const time_t before = ::time(nullptr) - LEFTOVER_AGE;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.size() != prefix.size() + RANDOM || !name.startsWith(prefix) ||
            !std::all_of(name.cbegin() + prefix.size(), name.cend(), randomCharacter))
            continue;
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        struct stat status {};
        if (::lstat(path.constData(), &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
            status.st_mtim.tv_sec < before)
            ::unlink(path.constData());
    }
}

void FileReplacement::close() {
    drop();
    m_buffer.clear();
    QIODevice::close();
}

bool FileReplacement::fail(const QString& cause) {
    if (!m_failed)
        setErrorString(cause);
    m_failed = true;
    return false;
}
