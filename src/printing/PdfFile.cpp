/*
 * Writes the PDF through a FileReplacement opened at construction. checkWritable and commit throw
 * RuntimeError PathFileAccess, naming the file and its error, when opening or committing failed.
 */
#include "PdfFile.h"

#include "FileReplacement.h"
#include "RuntimeError.h"

PdfFile::PdfFile(const QString& path) : PdfFile(std::make_unique<FileReplacement>(path)) {}

// The writer holds its device from its construction on; it writes nothing before the first page.
PdfFile::PdfFile(std::unique_ptr<FileReplacement> file) : QPdfWriter(file.get()), m_file(std::move(file)) {
    m_opened = m_file->open(QIODevice::WriteOnly);
}

PdfFile::~PdfFile() = default;

void PdfFile::checkWritable() const {
    if (!m_opened)
        fail();
}

void PdfFile::commit() {
    if (m_committed)
        return;
    // The flag is set before the attempt, so a later call does not retry a failed commit.
    m_committed = true;
    if (!m_opened || !m_file->commit())
        fail();
}

void PdfFile::fail() const {
    throw RuntimeError(
        RuntimeError::PathFileAccess, QStringLiteral("Printer"),
        QStringLiteral("The file '%1' could not be written: %2").arg(m_file->fileName(), m_file->errorString()));
}
