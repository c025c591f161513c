// SPDX-License-Identifier: Apache-2.0
#include "app/TasksCommand.h"

#include "app/ExitCodes.h"
#include "nivlo/ledger/HostLogin.h"
#include "nivlo/ledger/storage/LineBreaks.h"
#include "nivlo/ledger/storage/Storage.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextStream>

#include <optional>

namespace nivlo::app {

namespace {

// Carries out the tasks command on the claims held by the login's library. runTasks picks the
// action from the arguments: none leads to listClaims, "clear" with a well-formed id leads to
// clearClaim, and anything else prints the usage text. Results go to stdout, while failures go to
// stderr with an exit code of their own, so a script can tell an unknown id from a mistyped
// command.
int listClaims(ledger::HostLogin &login)
{
    QTextStream out(stdout);
    const std::vector<ledger::storage::TaskClaim> claims = login.library()->claims();
    if (claims.empty()) {
        out << QCoreApplication::translate("ledger", "没有正在使用的任务") << "\n";
        return 0;
    }
    const QStringList header = {QStringLiteral("ID"), QCoreApplication::translate("ledger", "功能"),
                                QCoreApplication::translate("ledger", "用户"),
                                QCoreApplication::translate("ledger", "计算机"),
                                QCoreApplication::translate("ledger", "开始时间")};
    out << header.join(QLatin1Char('\t')) << "\n";
    // Texts from the library are escaped: one stored with a tab or a newline
    // would otherwise forge columns or lines of the listing.
    using ledger::storage::escapedLine;
    for (const ledger::storage::TaskClaim &claim : claims)
        out << claim.id << '\t' << escapedLine(claim.functionCode) << '\t'
            << escapedLine(claim.user) << '\t' << escapedLine(claim.computer) << '\t'
            << claim.since.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << "\n";
    return ExitCode::kDone;
}

// The library's return value decides the outcome: false is reported as no claim with this number,
// and the exit code then differs from that of a usage error.
int clearClaim(ledger::HostLogin &login, qint32 id)
{
    if (!login.library()->clearClaim(id)) {
        QTextStream(stderr) << QCoreApplication::translate("ledger", "没有编号为 %1 的任务").arg(id)
                            << "\n";
        return ExitCode::kNothingChosen;
    }
    QTextStream(stdout) << QCoreApplication::translate("ledger", "任务 %1 已结束").arg(id) << "\n";
    return ExitCode::kDone;
}

// A claim's id as listed: digits only.
std::optional<qint32> claimId(const QString &text)
{
    // Nine digits at most keep the value below the qint32 limit of 2147483647, so toInt cannot
    // overflow. "0042" gives 42, while "-5", "1a" and an empty text give no id.
    static const QRegularExpression kDigits(QStringLiteral("^[0-9]{1,9}$"));
    if (!kDigits.match(text).hasMatch())
        return std::nullopt;
    return text.toInt();
}

}  // namespace

int runTasks(ledger::HostLogin &login, const QStringList &arguments)
{
    if (arguments.isEmpty())
        return listClaims(login);
    // An id that claimId rejects falls through to the usage message below, and the library is not
    // touched.
    if (arguments.size() == 2 && arguments[0] == QLatin1String("clear"))
        if (const std::optional<qint32> id = claimId(arguments[1]))
            return clearClaim(login, *id);
    QTextStream(stderr)
        << "usage: nivlo tasks [clear ID]  (ID: the number that nivlo tasks lists)\n";
    return ExitCode::kUsageError;
}

}  // namespace nivlo::app
