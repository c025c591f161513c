// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/service/VoucherExpInfo.h"

#include "nivlo/ledger/service/ExplanationFields.h"
#include "nivlo/ledger/service/ExplanationRecordset.h"
#include "nivlo/ledger/service/ServiceCall.h"
#include "nivlo/ledger/storage/LedgerErrors.h"

#include <QCoreApplication>

namespace nivlo::ledger::service {

using automation::argAt;
using automation::Args;
using automation::Variant;

namespace {

// Answers GetList by turning its optional filter and order into a storage query and wrapping the
// resulting rows in a recordset. An absent, empty, null or blank filter leaves the group unset,
// which lists every group.
std::optional<qint32> groupFilter(const Variant &filter)
{
    if (filter.isMissing() || filter.isEmpty() || filter.isNull())
        return std::nullopt;
    if (filter.isString()) {
        const QString text = filter.toString().trimmed();
        if (text.isEmpty())
            return std::nullopt;
        bool isNumber = false;
        // The whole text must be a number that fits an int: " 12 " selects group 12, while "12a"
        // or "3000000000" raises kBadFilter.
        const int groupId = text.toInt(&isNumber);
        if (!isNumber)
            storage::raiseLedgerError(
                storage::LedgerError::kBadFilter,
                QCoreApplication::translate("ledger", "无法按“%1”筛选摘要").arg(text));
        return groupId;
    }
    return filter.toInt32();
}

Variant getList(Args &args)
{
    storage::ExplanationQuery query;
    // argAt is used because the call may end after the first argument. Filter and order are both
    // parsed before the library is opened, so a malformed one raises without any read.
    query.groupId = groupFilter(argAt(args, 1));
    query.order = parseExplanationOrder(optionalText(argAt(args, 2)));
    auto rows = libraryFor(args[0].value())->explanations(query);
    return Variant(std::make_shared<ExplanationRecordset>(std::move(rows)));
}

}  // namespace

const automation::MemberTable<VoucherExpInfo> &VoucherExpInfo::members()
{
    static const auto kTable = automation::MemberTable<VoucherExpInfo>().method(
        QStringLiteral("GetList"), 1, 3, [](VoucherExpInfo &, Args &args) {
            return automation::asMember(QStringLiteral("VoucherExpInfo.GetList"),
                                        [&] { return getList(args); });
        });
    return kTable;
}

}  // namespace nivlo::ledger::service
