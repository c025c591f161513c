// SPDX-License-Identifier: Apache-2.0
#include "nivlo/dialogs/PickHistory.h"

#include "nivlo/login/MMTS.h"
#include "nivlo/automation/Error.h"
#include "nivlo/automation/Registry.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/framework/RecordList.h"
#include "nivlo/search/ExplanationIndex.h"

namespace nivlo::dialogs::PickHistory {

namespace {

// A new pick service, or none when the host registers none.
automation::ObjectPtr pickService()
{
    try {
        return automation::createObject(framework::HostNames::kExpPicks);
    } catch (const automation::Error &error) {
        // The error number separates a service that cannot be created, which gives an empty
        // pointer that both callers test, from other failures, which go on to them.
        if (error.number() == automation::ErrorCode::CannotCreateObject)
            return {};
        throw;
    }
}

}  // namespace

std::vector<search::Pick> read()
{
    const automation::ObjectPtr service = pickService();
    if (!service)
        return {};
    const auto list = service->call(QStringLiteral("GetList"), {login::MMTS::GetPropsString()})
                          .toObjectOf<framework::RecordList>();
    std::vector<search::Pick> picks;
    picks.reserve(std::size_t(list->Count()));
    // Positions start at 1, and the picks are added in the order of the list, so their order is
    // the one the service returned.
    for (qint32 position = 1; position <= list->Count(); ++position) {
        const framework::RecordFieldsPtr row = list->Item(position);
        // The last-picked value goes through a double because it may exceed 32 bits; the cast to
        // qint64 then drops any fraction.
        picks.push_back({row->Value(QStringLiteral("FVoucherExpID")).toInt32(),
                         row->Value(QStringLiteral("FPickCount")).toInt32(),
                         qint64(row->Value(QStringLiteral("FLastPicked")).toDouble())});
    }
    return picks;
}

void record(qint32 explanationId)
{
    // A service object is created for each call, so no state is held between reading and
    // recording.
    const automation::ObjectPtr service = pickService();
    if (service)
        service->call(QStringLiteral("Record"), {login::MMTS::GetPropsString(), explanationId});
}

}  // namespace nivlo::dialogs::PickHistory
