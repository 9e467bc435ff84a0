#include "FileReplacement.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
// Written out in blocks of this size: a writer of many small pieces (a PDF) makes few system calls.
constexpr qsizetype BLOCK = 64 * 1024;
constexpr int NAME_ATTEMPTS = 100;
} // namespace

FileReplacement::FileReplacement(const QString& path, QObject* parent) : QIODevice(parent), m_path(path) {
    const QFileInfo info(path);
    if (info.isSymLink())
        m_path = info.symLinkTarget();
}

FileReplacement::~FileReplacement() {
    discard();
}

bool FileReplacement::open(OpenMode mode) {
    if (isOpen() || m_fd >= 0 || (mode & ReadOnly) != 0 || (mode & WriteOnly) == 0 || (mode & Append) != 0) {
        setErrorString(QStringLiteral("The file can only be written anew once."));
        return false;
    }
    m_failed = false;
    const QFileInfo existing(m_path);
    // As a file opened for writing in place would: a file that may not be written is not replaced.
    if (existing.exists() && !existing.isWritable())
        return fail(EACCES);
    struct stat status {};
    const bool keepMode = ::stat(QFile::encodeName(m_path).constData(), &status) == 0;
    for (int attempt = 0; attempt < NAME_ATTEMPTS && m_fd < 0; ++attempt) {
        const QString name = m_path + u'.' + QString::number(QRandomGenerator::global()->generate(), 36);
        m_fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0)
            m_temporary = name;
        else if (errno != EEXIST)
            return fail(errno);
    }
    if (m_fd < 0)
        return fail(EEXIST);
    // The file keeps who may read it.
    if (keepMode)
        ::fchmod(m_fd, status.st_mode & 07777);
    return QIODevice::open(WriteOnly | Unbuffered);
}

qint64 FileReplacement::readData(char*, qint64) {
    return -1;
}

qint64 FileReplacement::writeData(const char* data, qint64 size) {
    if (m_failed || m_fd < 0)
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
        const ssize_t written = ::write(m_fd, from, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        // A write that takes nothing cannot go on: the disk is full.
        if (written <= 0)
            return fail(written < 0 ? errno : ENOSPC);
        from += written;
        left -= written;
    }
    m_buffer.clear();
    return true;
}

bool FileReplacement::commit() {
    if (m_fd < 0) {
        if (!m_failed)
            setErrorString(QStringLiteral("The file was not opened."));
        discard();
        QIODevice::close();
        return false;
    }
    if (!m_failed && writeOut() && ::fsync(m_fd) != 0)
        fail(errno);
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0 && !m_failed)
        fail(errno);
    if (!m_failed &&
        std::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_path).constData()) != 0)
        fail(errno);
    if (!m_failed)
        m_temporary.clear();
    discard();
    QIODevice::close();
    return !m_failed;
}

void FileReplacement::close() {
    discard();
    QIODevice::close();
}

bool FileReplacement::fail(int error) {
    if (!m_failed)
        setErrorString(QString::fromLocal8Bit(std::strerror(error)));
    m_failed = true;
    return false;
}

void FileReplacement::discard() {
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (!m_temporary.isEmpty())
        ::unlink(QFile::encodeName(std::exchange(m_temporary, QString())).constData());
    m_buffer.clear();
}
