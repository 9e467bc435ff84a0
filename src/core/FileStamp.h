#pragma once

#include <QString>
#include <QtGlobal>
#include <sys/types.h>

// What tells one state of a file from another without reading it: a file put in place of another
// is a new inode, a write into it changes its time or size.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modifiedNs = 0;

    // Through links, as the file is read; a stamp that does not exist when there is no such file.
    static FileStamp of(const QString& path);
    static FileStamp of(int descriptor);
    bool operator==(const FileStamp&) const = default;
};
