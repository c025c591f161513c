// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/interchange/ImportInput.h"

#include "nivlo/ledger/interchange/ImportLimits.h"
#include "nivlo/ledger/interchange/LibraryImport.h"
#include "nivlo/ledger/storage/LedgerErrors.h"

#include <QCoreApplication>
#include "nivlo/os/FileNames.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nivlo::ledger::interchange {

namespace {

// Upper bound of a single read, 1 MiB; it is also the spare room that readImportInput reserves
// beyond a regular file's size.
constexpr qint64 kChunk = qint64(1) << 20;

QString shownName(const QString &file)
{
    return file == u"-" ? QCoreApplication::translate("ledger", "标准输入")
                        : storage::shownLocation(file);
}

[[noreturn]] void raiseUnusable(const QString &message)
{
    storage::raiseLedgerError(storage::LedgerError::kFileUnusable, message);
}

[[noreturn]] void raiseUnreadable(const QString &file, int error)
{
    // Both values go into one arg() call, which fills the places in a single pass, so a "%2"
    // inside a file name stays as it is.
    raiseUnusable(QCoreApplication::translate("ledger", "无法读取文件“%1”：%2")
                      .arg(shownName(file), QString::fromLocal8Bit(std::strerror(error))));
}

[[noreturn]] void raiseTooLarge(const QString &file)
{
    raiseOverLimit(QCoreApplication::translate("ledger", "文件“%1”超过%2 MB，不能导入")
                       .arg(shownName(file))
                       .arg(megabytes(kMaxImportBytes)));
}

// A descriptor of ours, closed when it goes; standard input is only borrowed.
class Input
{
public:
    explicit Input(const QString &file)
        : m_fd(file == u"-" ? STDIN_FILENO
                            // Non-blocking, so that opening a FIFO without a writer returns.
                            : ::open(os::fileNameToBytes(file).constData(),
                                     O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)),
          m_owned(file != u"-")
    {}
    ~Input()
    {
        // A failed open leaves -1 here, which must not reach close().
        if (m_owned && m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would hold the same descriptor and close it a second time.
    Input(const Input &) = delete;
    Input &operator=(const Input &) = delete;

    int fd() const { return m_fd; }

private:
    int m_fd;
    bool m_owned;
};

}  // namespace

QByteArray readImportInput(const QString &file)
{
    const Input input(file);
    if (input.fd() < 0)
        raiseUnreadable(file, errno);
    // The checks look at the open descriptor rather than the path, so they describe the very file
    // that is read below.
    struct stat status {};
    if (::fstat(input.fd(), &status) != 0)
        raiseUnreadable(file, errno);
    // Standard input redirected from a file is regular too, and then gets the same early size
    // check and reservation; a pipe gets neither.
    const bool regular = S_ISREG(status.st_mode);
    if (!regular && file != u"-")
        raiseUnusable(QCoreApplication::translate(
                          "ledger", "“%1”不是普通文件，不能导入（设备、管道和文件夹都不能导入）")
                          .arg(shownName(file)));
    // Refuses before anything is read; a file of exactly 268,435,456 bytes still passes.
    if (regular && status.st_size > kMaxImportBytes)
        raiseTooLarge(file);
    QByteArray bytes;
    if (regular)  // room for the last read as well, so that the bytes never move
        bytes.reserve(qsizetype(status.st_size + kChunk));
    // One byte past the limit tells a file that grew, or standard input, that is too large.
    for (qint64 room = kMaxImportBytes + 1; room > 0;) {
        const qsizetype used = bytes.size();
        // The buffer grows by what may be read next and is cut back to what came. For a 10-byte
        // file the second pass asks for 10 + 1,048,576 bytes, just what was reserved.
        bytes.resize(used + qsizetype(std::min(kChunk, room)));
        const ssize_t read = ::read(input.fd(), bytes.data() + used, std::size_t(bytes.size() - used));
        // A signal came before any data: the unread tail is dropped and the same read is tried
        // again, with room unchanged.
        if (read < 0 && errno == EINTR) {
            bytes.resize(used);
            continue;
        }
        if (read < 0)
            raiseUnreadable(file, errno);
        bytes.resize(used + qsizetype(read));
        if (read == 0)
            break;
        // Only bytes received count, so the short reads of a pipe cost further passes but no data.
        room -= read;
    }
    if (bytes.size() > kMaxImportBytes)
        raiseTooLarge(file);
    return bytes;
}

}  // namespace nivlo::ledger::interchange
