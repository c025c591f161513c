// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <memory>

namespace nivlo::ledger::interchange {

class ZipArchive;

// One part of a ZIP archive, inflated as it is read, never whole: a
// sequential device whose reading stops at the limits of ImportLimits.h.
// A reader of it that meets its end early asks failure() why.
class InflatedPart : public QIODevice
{
public:
    ~InflatedPart() override;

    bool isSequential() const override { return true; }
    // Why the part ended before its end: a limit, or data that does not
    // inflate; empty where it did not.
    const QString &failure() const { return m_failure; }
    // Raises the failure, if any (kFileTooLarge for a limit, else kUnreadableFile).
    void raiseFailure() const;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    friend class ZipArchive;
    InflatedPart(ZipArchive &archive, qint64 compressedSize);
    void fail(const QString &message, bool overLimit);

    ZipArchive &m_archive;
    qint64 m_compressedSize;
    qint64 m_inflated = 0;
    QString m_failure;
    bool m_overLimit = false;
    bool m_finished = false;
};

// A ZIP archive held in memory (an XLSX workbook), its parts read by name,
// one at a time. Raises LedgerError::kUnreadableFile where the bytes are
// not such an archive.
class ZipArchive
{
public:
    explicit ZipArchive(QByteArrayView bytes);
    ~ZipArchive();
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    // The part of that name, or nullptr where the archive has none. Only
    // one part is open at a time.
    std::unique_ptr<InflatedPart> open(const QString &name);

private:
    friend class InflatedPart;
    struct Stream;

    std::unique_ptr<Stream> m_stream;
    void *m_zip = nullptr;
    qint64 m_inflated = 0;  // of all parts read so far
};

// Raises LedgerError::kUnreadableFile: the file is not a workbook that can be read.
[[noreturn]] void raiseUnreadableWorkbook();

}  // namespace nivlo::ledger::interchange
