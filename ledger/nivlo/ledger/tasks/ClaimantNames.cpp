#include "nivlo/ledger/tasks/ClaimantNames.h"

#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/storage/LineBreaks.h"

#include <QCoreApplication>

namespace nivlo::ledger::tasks {

namespace {

bool isPrintable(const QString &name)
{
    return !storage::holdsLineBreak(name);
}

}  // namespace

void requirePrintableUserName(const QString &user)
{
    if (!isPrintable(user))
        storage::raiseLedgerError(
            storage::LedgerError::kNameInvalid,
            QCoreApplication::translate("ledger", "用户名不能含有制表符、换行符等控制字符"));
}

void requirePrintableComputerName(const QString &computer)
{
    if (!isPrintable(computer))
        storage::raiseLedgerError(
            storage::LedgerError::kNameInvalid,
            QCoreApplication::translate("ledger", "计算机名不能含有制表符、换行符等控制字符"));
}

QString escapedForListing(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\')
            escaped += QStringLiteral("\\\\");
        else if (c == u'\t')
            escaped += QStringLiteral("\\t");
        else if (c == u'\n')
            escaped += QStringLiteral("\\n");
        else if (c == u'\r')
            escaped += QStringLiteral("\\r");
        else if (storage::breaksLine(c))
            escaped += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    return escaped;
}

}  // namespace nivlo::ledger::tasks
