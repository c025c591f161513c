// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/service/VoucherExpPicks.h"

#include "nivlo/framework/RecordList.h"
#include "nivlo/ledger/props/PropertyString.h"
#include "nivlo/ledger/service/ExplanationFields.h"
#include "nivlo/ledger/service/ServiceCall.h"

#include <QDateTime>

namespace nivlo::ledger::service {

using automation::Args;
using automation::Variant;

namespace {

// Reads and records which explanations a user has picked. The property string supplies both the
// library and the user. Unlike authorOf, this takes the user from the string alone and does not
// fall back on the published login, so a caller has to give the same user to Record and GetList to
// see its own picks.
QString userOf(const Variant &propertyString)
{
    return props::PropertyString::value(optionalText(propertyString), props::PropertyString::kUser);
}

Variant getList(Args &args)
{
    auto list = std::make_shared<framework::RecordList>();
    const Variant &props = args[0].value();
    for (const storage::ExplanationPick &pick : libraryFor(props)->picks(userOf(props))) {
        auto row = std::make_shared<framework::RecordFields>();
        row->SetValue(PickFieldName::kExplanationId, pick.explanationId);
        row->SetValue(PickFieldName::kCount, pick.count);
        // Milliseconds since the epoch, such as 1700000000000, exceed a 32-bit integer but fit a
        // double exactly.
        row->SetValue(PickFieldName::kLastPicked, double(pick.lastPickedMSecs));
        list->append(std::move(row));
    }
    return Variant(std::move(list));
}

// Stamps the pick with this computer's clock at the moment of the call; the caller cannot supply a
// time. The count is left to the storage, and the host gets an empty result.
Variant record(Args &args)
{
    const Variant &props = args[0].value();
    libraryFor(props)->recordPick(userOf(props), args[1].value().toInt32(),
                                  QDateTime::currentMSecsSinceEpoch());
    return Variant();
}

}  // namespace

const automation::MemberTable<VoucherExpPicks> &VoucherExpPicks::members()
{
    static const auto kTable =
        automation::MemberTable<VoucherExpPicks>()
            .method(QStringLiteral("GetList"), 1, 1,
                    [](VoucherExpPicks &, Args &args) {
                        return automation::asMember(QStringLiteral("VoucherExpPicks.GetList"),
                                                    [&] { return getList(args); });
                    })
            .method(QStringLiteral("Record"), 2, 2, [](VoucherExpPicks &, Args &args) {
                return automation::asMember(QStringLiteral("VoucherExpPicks.Record"),
                                            [&] { return record(args); });
            });
    return kTable;
}

}  // namespace nivlo::ledger::service
