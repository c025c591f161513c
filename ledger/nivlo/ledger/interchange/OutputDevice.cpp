// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/interchange/OutputDevice.h"

#include "nivlo/ledger/storage/LedgerErrors.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace nivlo::ledger::interchange {

DescriptorDevice::DescriptorDevice(int fd) : m_fd(fd)
{
    // Unbuffered, so that a failure shows in the very write() call that caused it and not at a
    // later flush.
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 DescriptorDevice::writeData(const char *data, qint64 size)
{
    qint64 written = 0;
    // The system may take fewer bytes than offered: if 60 of 100 are taken, the next round offers
    // 40 from offset 60.
    while (written < size) {
        const ssize_t count = ::write(m_fd, data + written, std::size_t(size - written));
        // Interrupted by a signal before anything was written, so the same bytes are offered
        // again.
        if (count < 0 && errno == EINTR)
            continue;
        // A count of 0 sets no errno, so EIO stands in for the reason; going on could loop
        // forever.
        if (count <= 0) {
            setErrorString(QString::fromLocal8Bit(std::strerror(count < 0 ? errno : EIO)));
            return -1;
        }
        written += count;
    }
    return written;
}

void raiseWriteFailed(const QString &file, const QString &reason)
{
    storage::raiseLedgerError(storage::LedgerError::kFileWriteFailed,
                              QCoreApplication::translate("ledger", "无法写入文件“%1”：%2")
                                  .arg(storage::shownLocation(file), reason));
}

void writeAll(QIODevice &out, QByteArrayView bytes)
{
    // A short count is a failure just as -1 is.
    if (out.write(bytes.data(), bytes.size()) == bytes.size())
        return;
    if (!out.objectName().isEmpty())
        raiseWriteFailed(out.objectName(), out.errorString());
    storage::raiseLedgerError(storage::LedgerError::kFileWriteFailed,
                              QCoreApplication::translate("ledger", "导出的内容没有写完：%1")
                                  .arg(out.errorString()));
}

}  // namespace nivlo::ledger::interchange
