// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/service/VoucherExpGroupInfo.h"

#include "nivlo/framework/RecordList.h"
#include "nivlo/ledger/service/ExplanationFields.h"
#include "nivlo/ledger/service/ServiceCall.h"

namespace nivlo::ledger::service {

using automation::Args;
using automation::Variant;

namespace {

// Copies the explanation groups of the library that the property string names into a list of
// records, one per group and in the order the storage gives them. The member table accepts exactly
// one argument, the property string, and passes the call on to this function.
Variant getList(Args &args)
{
    auto list = std::make_shared<framework::RecordList>();
    for (const storage::ExplanationGroup &group : libraryFor(args[0].value())->groups()) {
        auto row = std::make_shared<framework::RecordFields>();
        row->SetValue(GroupFieldName::kId, group.id);
        row->SetValue(GroupFieldName::kName, group.name);
        // A host can hand the row back to VoucherExpGroupUpdate, which reads the version from it;
        // a double holds whole numbers exactly up to 2^53.
        row->SetValue(GroupFieldName::kVersion, double(group.version));
        list->append(std::move(row));
    }
    return Variant(std::move(list));
}

}  // namespace

const automation::MemberTable<VoucherExpGroupInfo> &VoucherExpGroupInfo::members()
{
    static const auto kTable = automation::MemberTable<VoucherExpGroupInfo>().method(
        QStringLiteral("GetList"), 1, 1, [](VoucherExpGroupInfo &, Args &args) {
            return automation::asMember(QStringLiteral("VoucherExpGroupInfo.GetList"),
                                        [&] { return getList(args); });
        });
    return kTable;
}

}  // namespace nivlo::ledger::service
