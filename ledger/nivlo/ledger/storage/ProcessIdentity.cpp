// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/storage/ProcessIdentity.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>

namespace nivlo::ledger::storage {

namespace {

QString firstLineOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readLine()).trimmed();
}

}  // namespace

ProcessIdentity currentProcess()
{
    ProcessIdentity self;
    self.host = QString::fromLatin1(QSysInfo::machineUniqueId());
    if (self.host.isEmpty())
        self.host = QSysInfo::machineHostName();
    // The kernel's, the same in every PID namespace and container of the machine.
    self.boot = firstLineOf(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    self.pid = QCoreApplication::applicationPid();
    return self;
}

}  // namespace nivlo::ledger::storage
