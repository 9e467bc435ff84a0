#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

// A file written under a temporary name beside it and put in its place only once every byte is on
// the disk, so that a write that fails (a full disk, a file-size limit, a failed sync or rename)
// leaves the file byte for byte as it was and nothing half-written behind it. QSaveFile makes the
// temporary file, renames, keeps the file's mode and follows a chain of links to the file at its
// end. Its commit syncs but renames whatever the sync answers, so the temporary file is synced here
// first and dropped when that fails. A failure told only by the close of the temporary file is not
// seen: QSaveFile closes it after the rename and drops the answer (a network file system tells a
// lost write at the sync already). It is opened unbuffered, since its commit misses a failure of its
// own last flush, and every write is checked here, since it takes a short write for a whole one; the
// blocks kept here spare a writer of many small pieces (a PDF) a system call for each. A loop of
// links is refused (ELOOP), where QSaveFile would put a plain file in place of a link of it.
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
    // the file then as it was. Once the file is in place, removes the temporary files of earlier
    // replacements of it that a killed process left beside it.
    bool commit();
    // Drops what was written.
    void close() override;

    // The name it was given.
    QString fileName() const { return m_path; }

protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool writeOut();
    bool sync();
    void removeLeftovers() const;
    bool fail(const QString& cause);

    QString m_path;
    QSaveFile m_file;
    QByteArray m_buffer;
    bool m_failed = false;
};
