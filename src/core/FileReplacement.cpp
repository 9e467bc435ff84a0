#include "FileReplacement.h"

#include "Seams.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {
// Written out in blocks of this size: a writer of many small pieces (a PDF) makes few system calls.
constexpr qsizetype BLOCK = 64 * 1024;

// What QSaveFile puts after the file's name and a dot: six random letters of either case.
constexpr qsizetype SUFFIX = 6;

// A suffix in one case, or capitalised, is a word a person typed ("backup", "Backup"): such a file
// is the user's, though QSaveFile's random letters fall so one time in twenty and stay.
bool randomLetters(QStringView suffix) {
    bool lower = false;
    bool upperInside = false;
    for (qsizetype i = 0; i < suffix.size(); ++i) {
        const char16_t c = suffix[i].unicode();
        if (c >= u'a' && c <= u'z')
            lower = true;
        else if (c >= u'A' && c <= u'Z')
            upperInside = upperInside || i > 0;
        else
            return false;
    }
    return suffix.size() == SUFFIX && lower && upperInside;
}

QString systemCause(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}
} // namespace

FileReplacement::FileReplacement(const QString& path, QObject* parent)
    : QIODevice(parent), m_path(path), m_file(path) {}

FileReplacement::~FileReplacement() {
    close();
}

bool FileReplacement::open(OpenMode mode) {
    if (isOpen() || (mode & ReadOnly) != 0 || (mode & WriteOnly) == 0 || (mode & Append) != 0) {
        setErrorString(QStringLiteral("The file can only be written anew once."));
        return false;
    }
    m_failed = false;
    // QSaveFile follows a loop of links to its depth, then writes a plain file in place of the link.
    struct stat status {};
    if (QFileInfo(m_path).isSymLink() && ::stat(QFile::encodeName(m_path).constData(), &status) != 0 && errno == ELOOP)
        return fail(systemCause(ELOOP));
    if (!m_file.open(WriteOnly | Unbuffered))
        return fail(m_file.errorString());
    return QIODevice::open(WriteOnly | Unbuffered);
}

qint64 FileReplacement::readData(char*, qint64) {
    return -1;
}

qint64 FileReplacement::writeData(const char* data, qint64 size) {
    if (m_failed || !m_file.isOpen())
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
        // A short write says nothing of its cause; the next one, which takes nothing, does.
        const qint64 written = m_file.write(from, left);
        if (written < 0)
            return fail(m_file.errorString());
        if (written == 0)
            return fail(systemCause(ENOSPC));
        from += written;
        left -= written;
    }
    m_buffer.clear();
    return true;
}

bool FileReplacement::commit() {
    if (!m_file.isOpen()) {
        if (!m_failed)
            setErrorString(QStringLiteral("The file was not opened."));
        QIODevice::close();
        return false;
    }
    if (!m_failed && writeOut())
        sync();
    if (m_failed)
        m_file.cancelWriting();
    if (!m_file.commit())
        fail(m_file.errorString());
    else
        removeLeftovers();
    m_buffer.clear();
    QIODevice::close();
    return !m_failed;
}

bool FileReplacement::sync() {
    const int error = Seams::disk().sync(int(m_file.handle()));
    return error == 0 || fail(systemCause(error));
}

// QSaveFile links its temporary file beside the file, named after it, and then renames it: a process
// killed between the two leaves it there. One that nobody wrote for a minute is left so, not a save
// of another process under way.
void FileReplacement::removeLeftovers() const {
    const QFileInfo file(QFileInfo(m_path).canonicalFilePath());
    if (!file.exists())
        return;
    const QString prefix = file.fileName() + u'.';
    const QDir folder = file.dir();
    const QDateTime written = QDateTime::currentDateTimeUtc().addSecs(-60);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (name.size() != prefix.size() + SUFFIX || !name.startsWith(prefix) ||
            !randomLetters(QStringView(name).right(SUFFIX)))
            continue;
        const QFileInfo leftover(folder.filePath(name));
        if (!leftover.isSymLink() && leftover.isFile() && leftover.lastModified() < written)
            QFile::remove(leftover.filePath());
    }
}

void FileReplacement::close() {
    if (m_file.isOpen()) {
        m_file.cancelWriting();
        m_file.commit();
    }
    m_buffer.clear();
    QIODevice::close();
}

bool FileReplacement::fail(const QString& cause) {
    if (!m_failed)
        setErrorString(cause);
    m_failed = true;
    return false;
}
