#pragma once

#include "FileStamp.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>

// A file written as a temporary file beside it and put in its place only once every byte is on the
// disk, so that a write that fails (a full disk, a file-size limit, a failed sync, close or rename)
// leaves the file byte for byte as it was and nothing half-written behind it. The file at the end of
// a chain of links is the one replaced, every link stays a link, and a loop of links is refused
// (ELOOP). The new file keeps the mode of the one it replaces; a file made anew gets the user's usual
// mode. Every write is checked, since a short write tells a full disk; the blocks kept here spare a
// writer of many small pieces (a PDF) a system call for each.
//
// The temporary file has no name while it is written, so that a save killed meanwhile leaves nothing;
// just before its rename it is named, hidden, ".<name>.sona-save-" and eight random letters and
// digits, a name no person gives a file. Where the file system has no unnamed files it bears that
// name from its first byte: a save killed before its rename leaves one, and a later save of the same
// file removes it, and nothing else.
//
//     FileReplacement file(path);
//     if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
//         report(file.errorString());   // the file is as it was
class FileReplacement : public QIODevice {
    Q_OBJECT
public:
    explicit FileReplacement(const QString& path, QObject* parent = nullptr);
    // Without commit(), the temporary file goes and the file stays as it was.
    ~FileReplacement() override;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Write only. Makes the temporary file in the folder of the file at the end of the links; false,
    // with errorString(), when the folder takes none or the file there may not be replaced.
    bool open(OpenMode mode) override;
    // Writes out what is kept, syncs and renames; false, with errorString(), when any step failed,
    // the file then as it was. Once the file is in place, removes the temporary files that killed
    // saves of it left beside it.
    bool commit();
    // Drops what was written.
    void close() override;

    // The name it was given.
    QString fileName() const { return m_path; }
    // The file put in place by a commit that succeeded.
    FileStamp written() const { return m_written; }

    // The start of the temporary files' names for a file of this name.
    static QString temporaryPrefix(const QString& fileName);

protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool writeOut();
    // Gives the temporary file its marked name, made by `make` (0 or the system's error number);
    // another random end where the name is taken.
    bool giveName(const std::function<int(const QByteArray& temporary)>& make);
    bool sync();
    void drop();
    void removeLeftovers() const;
    bool fail(const QString& cause);

    QString m_path;
    QString m_target;    // the file at the end of the links
    QString m_temporary; // its temporary file's name once it has one
    int m_descriptor = -1;
    QByteArray m_buffer;
    FileStamp m_written;
    bool m_failed = false;
};
