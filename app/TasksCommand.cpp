#include "app/TasksCommand.h"

#include "app/Login.h"
#include "ledger/tasks/ClaimantNames.h"

#include <QCoreApplication>
#include <QTextStream>

namespace nivlo::app {

namespace {

int listClaims(Login &login)
{
    QTextStream out(stdout);
    const std::vector<ledger::TaskClaim> claims = login.library()->claims();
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
    using ledger::escapedForListing;
    for (const ledger::TaskClaim &claim : claims)
        out << claim.id << '\t' << escapedForListing(claim.functionCode) << '\t'
            << escapedForListing(claim.user) << '\t' << escapedForListing(claim.computer) << '\t'
            << claim.since.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << "\n";
    return 0;
}

int clearClaim(Login &login, const QString &idText)
{
    bool isNumber = false;
    const qint32 id = idText.toInt(&isNumber);
    if (!isNumber || !login.library()->clearClaim(id)) {
        QTextStream(stderr)
            << QCoreApplication::translate("ledger", "没有编号为 %1 的任务").arg(idText) << "\n";
        return 1;
    }
    QTextStream(stdout) << QCoreApplication::translate("ledger", "任务 %1 已结束").arg(id) << "\n";
    return 0;
}

}  // namespace

int runTasks(Login &login, const QStringList &arguments)
{
    if (arguments.isEmpty())
        return listClaims(login);
    if (arguments.size() == 2 && arguments[0] == QLatin1String("clear"))
        return clearClaim(login, arguments[1]);
    QTextStream(stderr) << "usage: nivlo tasks [clear ID]\n";
    return 2;
}

}  // namespace nivlo::app
