/*
 * Describes a process with the help of Qt and Linux's /proc. currentProcess() collects machine,
 * boot and pid, then asks processStartTicks() for its own start time, as a caller may for another
 * pid. What /proc cannot give becomes an empty string or no value instead of an error.
 */
#include "ledger/storage/ProcessIdentity.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>

namespace nivlo::ledger {

namespace {

QString firstLineOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readLine()).trimmed();
}

}  // namespace

std::optional<qint64> processStartTicks(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The command name (field 2) may hold blanks and parentheses: the fields
    // after it start behind the last ")". The start time is field 22.
    const QByteArray stat = file.readAll();
    const qsizetype nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0)
        return std::nullopt;
    // nameEnd + 2 skips the parenthesis and the blank: "7 (a) b) S 1" splits from "S" on. Index 0
    // is thus field 3, and field 22 is index 19.
    const QList<QByteArray> fields = stat.mid(nameEnd + 2).split(' ');
    constexpr int kStartTimeAfterName = 22 - 3;
    if (fields.size() <= kStartTimeAfterName)
        return std::nullopt;
    bool ok = false;
    const qint64 ticks = fields[kStartTimeAfterName].toLongLong(&ok);
    return ok ? std::optional<qint64>(ticks) : std::nullopt;
}

ProcessIdentity currentProcess()
{
    ProcessIdentity self;
    self.host = QString::fromLatin1(QSysInfo::machineUniqueId());
    if (self.host.isEmpty())
        self.host = QSysInfo::machineHostName();
    self.boot = firstLineOf(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    self.pid = QCoreApplication::applicationPid();
    // 0 stands for a start time that could not be read.
    self.startTicks = processStartTicks(self.pid).value_or(0);
    return self;
}

}  // namespace nivlo::ledger
