#include "FileReplacement.h"

#include <cerrno>
#include <cstring>

namespace {
// Written out in blocks of this size: a writer of many small pieces (a PDF) makes few system calls.
constexpr qsizetype BLOCK = 64 * 1024;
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
            return fail(QString::fromLocal8Bit(std::strerror(ENOSPC)));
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
    if (!m_failed)
        writeOut();
    if (m_failed)
        m_file.cancelWriting();
    if (!m_file.commit())
        fail(m_file.errorString());
    m_buffer.clear();
    QIODevice::close();
    return !m_failed;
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
