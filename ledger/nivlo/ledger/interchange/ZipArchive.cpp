// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/interchange/ZipArchive.h"

#include "nivlo/ledger/interchange/ImportLimits.h"
#include "nivlo/ledger/storage/LedgerErrors.h"

#include <QCoreApplication>

#include <minizip/unzip.h>

#include <algorithm>

namespace nivlo::ledger::interchange {

// The archive's bytes as minizip reads a file.
struct ZipArchive::Stream
{
    // Only a view: the caller's bytes have to outlive the archive.
    QByteArrayView bytes;
    // Stays between 0 and the size of the bytes; both read and seek keep it there.
    qint64 position = 0;

    // Hands the Stream registered with the function table back as the file handle, so the name
    // passed to minizip plays no part.
    static voidpf open(voidpf self, const void *, int) { return self; }
    static uLong read(voidpf, voidpf self, void *buffer, uLong size)
    {
        Stream &stream = *static_cast<Stream *>(self);
        // At the end the read comes out short: with 100 bytes, position 90 and a request for 20,
        // it gives 10, and the next one 0.
        const qint64 count = std::clamp<qint64>(stream.bytes.size() - stream.position, 0, qint64(size));
        std::copy_n(stream.bytes.data() + stream.position, count, static_cast<char *>(buffer));
        stream.position += count;
        return uLong(count);
    }
    static uLong write(voidpf, voidpf, const void *, uLong) { return 0; }
    static ZPOS64_T tell(voidpf, voidpf self) { return ZPOS64_T(static_cast<Stream *>(self)->position); }
    static long seek(voidpf, voidpf self, ZPOS64_T offset, int origin)
    {
        Stream &stream = *static_cast<Stream *>(self);
        const qint64 base = origin == ZLIB_FILEFUNC_SEEK_SET   ? 0
                            : origin == ZLIB_FILEFUNC_SEEK_CUR ? stream.position
                                                               : stream.bytes.size();
        // The offset is unsigned and is checked before it is cast, so the sum below cannot
        // overflow. A seek therefore never goes back from its base, and from the end only offset 0
        // succeeds, which is enough to learn the size.
        if (offset > ZPOS64_T(stream.bytes.size()))
            return -1;
        const qint64 to = base + qint64(offset);
        if (to < 0 || to > stream.bytes.size())
            return -1;
        stream.position = to;
        return 0;
    }
    static int close(voidpf, voidpf) { return 0; }
    static int error(voidpf, voidpf) { return 0; }
};

void raiseUnreadableWorkbook()
{
    storage::raiseLedgerError(
        storage::LedgerError::kUnreadableFile,
        QCoreApplication::translate("ledger", "文件不是可以读取的XLSX工作簿"));
}

ZipArchive::ZipArchive(QByteArrayView bytes) : m_stream(std::make_unique<Stream>())
{
    // Has to be set before the archive is opened, since minizip reads the directory through the
    // stream during that call.
    m_stream->bytes = bytes;
    zlib_filefunc64_def functions{&Stream::open,  &Stream::read,  &Stream::write, &Stream::tell,
                                  &Stream::seek,  &Stream::close, &Stream::error, m_stream.get()};
    // The table may be a local because minizip copies it into its handle; the Stream it points to
    // is on the heap and lives as long as the archive.
    m_zip = unzOpen2_64("workbook", &functions);
    if (!m_zip)
        raiseUnreadableWorkbook();
}

ZipArchive::~ZipArchive()
{
    // Runs before m_stream is destroyed, which minizip still uses as its file. Parts hold a
    // reference to the archive and have to be gone by now.
    unzClose(m_zip);
}

std::unique_ptr<InflatedPart> ZipArchive::open(const QString &name)
{
    // The 1 asks for a case-sensitive match of the name.
    if (unzLocateFile(m_zip, name.toUtf8().constData(), 1) != UNZ_OK)
        return nullptr;
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile(m_zip) != UNZ_OK)
        raiseUnreadableWorkbook();
    // The compressed data cannot be larger than the archive, whatever its entry says.
    const qint64 compressed = qint64(std::min<ZPOS64_T>(info.compressed_size, ZPOS64_T(m_stream->bytes.size())));
    // The constructor is private to this friend, which std::make_unique could not call.
    std::unique_ptr<InflatedPart> part(new InflatedPart(*this, compressed));
    // Unbuffered, so that QIODevice keeps no buffer of its own on top of the one minizip inflates
    // from.
    part->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    return part;
}

InflatedPart::InflatedPart(ZipArchive &archive, qint64 compressedSize)
    : m_archive(archive), m_compressedSize(std::max<qint64>(compressedSize, 1))
{}

InflatedPart::~InflatedPart()
{
    // Once finished, readData() has closed the entry already. Otherwise it is closed here, so that
    // the archive can open another part.
    if (!m_finished)
        unzCloseCurrentFile(m_archive.m_zip);
}

void InflatedPart::fail(const QString &message, bool overLimit)
{
    // A message that is not empty is what marks the part as failed, so callers must give one.
    m_failure = message;
    m_overLimit = overLimit;
}

void InflatedPart::raiseFailure() const
{
    if (m_failure.isEmpty())
        return;
    if (m_overLimit)
        raiseOverLimit(m_failure);
    raiseUnreadableWorkbook();
}

// Reading never raises: a reader of the device calls it from Qt's own code.
qint64 InflatedPart::readData(char *data, qint64 maxSize)
{
    // A finished entry is closed and can no longer be read, and after a limit nothing more is
    // inflated.
    if (m_finished || !m_failure.isEmpty())
        return 0;
    // At most 1 MiB (1048576 bytes) a call, which keeps the size within unsigned and the result
    // within int; a short read is allowed for a device.
    const int read = unzReadCurrentFile(m_archive.m_zip, data,
                                        unsigned(std::min<qint64>(maxSize, 1 << 20)));
    if (read <= 0) {
        m_finished = true;
        // Closing checks the part's checksum.
        if (unzCloseCurrentFile(m_archive.m_zip) != UNZ_OK || read < 0)
            fail(QCoreApplication::translate("ledger", "文件不是可以读取的XLSX工作簿"), false);
        return 0;
    }
    // Counted for the part and for the archive as a whole, so many parts that each stay below
    // their own limit still add up.
    m_inflated += read;
    m_archive.m_inflated += read;
    if (m_inflated > kMaxPartBytes)
        fail(QCoreApplication::translate("ledger", "XLSX工作簿中有一个部分解压后超过%1 MB，不能导入")
                 .arg(megabytes(kMaxPartBytes)),
             true);
    else if (m_archive.m_inflated > kMaxInflatedBytes)
        fail(QCoreApplication::translate("ledger", "XLSX工作簿解压后超过%1 MB，不能导入")
                 .arg(megabytes(kMaxInflatedBytes)),
             true);
    else if (m_inflated > kRatioCheckedFrom && m_inflated / m_compressedSize > kMaxInflationRatio)
        fail(QCoreApplication::translate(
                 "ledger", "XLSX工作簿中有一个部分解压后是压缩时的%1倍以上，不像是正常的工作簿，不能导入")
                 .arg(kMaxInflationRatio),
             true);
    // The piece that passes a limit is dropped, though it is already in the buffer; the reader
    // sees an end and finds the reason in failure().
    return m_failure.isEmpty() ? read : 0;
}

}  // namespace nivlo::ledger::interchange
