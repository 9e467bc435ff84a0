/*
 * Takes a file's device, inode, size and nanosecond modification time, by path through links or
 * from an open descriptor; a failed stat gives the default stamp, which does not exist.
 */
#include "FileStamp.h"

#include <QFile>
#include <sys/stat.h>

namespace {
FileStamp stampOf(const struct stat& status) {
    return FileStamp{true, status.st_dev, status.st_ino, status.st_size,
                     qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}
} // namespace

FileStamp FileStamp::of(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return stampOf(status);
}

FileStamp FileStamp::of(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        return {};
    return stampOf(status);
}
