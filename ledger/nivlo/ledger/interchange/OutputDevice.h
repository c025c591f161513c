// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/HostExport.h"

#include <QByteArrayView>
#include <QIODevice>

namespace nivlo::ledger::interchange {

// A write-only device over a file descriptor that it does not own, without
// a buffer of its own: every byte handed to it is written before write()
// returns, and a failed write (a full disk, a file size limit, a closed
// pipe) fails the call, its reason in errorString().
class NIVLO_HOST_EXPORT DescriptorDevice : public QIODevice
{
public:
    explicit DescriptorDevice(int fd);

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    int m_fd;
};

// Writes all of the bytes to the device; raises LedgerError::kFileWriteFailed
// with the device's reason where it takes fewer, naming the file that the
// device's objectName() names, if any.
void writeAll(QIODevice &out, QByteArrayView bytes);

// Raises LedgerError::kFileWriteFailed: the file cannot be written, for the reason.
[[noreturn]] void raiseWriteFailed(const QString &file, const QString &reason);

}  // namespace nivlo::ledger::interchange
