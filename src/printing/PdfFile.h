#pragma once

#include <QPdfWriter>
#include <memory>

class FileReplacement;

// The PDF file that the PDF-file printer prints into. The document is written beside the chosen file
// and takes its place only when the job has ended whole and every byte is on the disk: on a full disk
// the user is told, and a file that was there stays as it was, so no truncated document passes for
// the whole job.
class PdfFile : public QPdfWriter {
public:
    explicit PdfFile(const QString& path);
    ~PdfFile() override;
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;

    // RuntimeError 75, naming the file and the cause, when the file cannot be written at all; before
    // the first page, so that nothing is drawn for nothing.
    void checkWritable() const;
    // Puts the ended document in place; RuntimeError 75 when it cannot be, the file then as it was.
    // Once: later calls do nothing.
    void commit();

private:
    explicit PdfFile(std::unique_ptr<FileReplacement> file);
    [[noreturn]] void fail() const;

    std::unique_ptr<FileReplacement> m_file;
    bool m_opened = false;
    bool m_committed = false;
};
