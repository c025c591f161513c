// SPDX-License-Identifier: Apache-2.0
#include "RecordingPickHistory.h"

#include "nivlo/framework/HostNames.h"
#include "nivlo/framework/RecordList.h"

#include <QDateTime>

#include <algorithm>
#include <functional>
#include <vector>

namespace voucherentry {

using nivlo::automation::Args;
using nivlo::automation::Variant;

void PickLog::addCall(const QString &call)
{
    m_calls.append(call);
    // Emitted after the append, so a slot that reads calls() already finds the new line there.
    Q_EMIT callAdded(call);
}

void PickLog::recordPick(qint32 explanationId)
{
    // The first pick of an id inserts a zeroed entry here, so its count becomes 1 below; later
    // picks reuse the entry and overwrite its time.
    Pick &pick = m_picks[explanationId];
    ++pick.count;
    pick.lastPickedMSecs = QDateTime::currentMSecsSinceEpoch();
}

const nivlo::automation::MemberTable<RecordingPickHistory> &RecordingPickHistory::members()
{
    // The property string (the first argument) names the user; one run has one.
    static const auto table =
        nivlo::automation::MemberTable<RecordingPickHistory>()
            .method(QStringLiteral("GetList"), 1, 1,
                    [](RecordingPickHistory &self, Args &) { return self.getList(); })
            .method(QStringLiteral("Record"), 2, 2, [](RecordingPickHistory &self, Args &args) {
                // args[0], the property string, is not read: picks made under different users
                // would be counted together.
                self.record(args[1].value().toInt32());
                return Variant();
            });
    return table;
}

Variant RecordingPickHistory::getList()
{
    m_log->addCall(QStringLiteral("GetList"));
    // Copied out because the map is ordered by id and cannot be sorted by time.
    std::vector<std::pair<qint32, PickLog::Pick>> picks(m_log->picks().begin(),
                                                        m_log->picks().end());
    // Descending by time: id 3 picked at 1000 and id 7 at 2000 give 7, 3. Picks with the same
    // millisecond come in no fixed order.
    std::ranges::sort(picks, std::greater{},
                      [](const auto &pick) { return pick.second.lastPickedMSecs; });
    auto list = std::make_shared<nivlo::framework::RecordList>();
    for (const auto &[id, pick] : picks) {
        auto row = std::make_shared<nivlo::framework::RecordFields>();
        row->SetValue(QStringLiteral("FVoucherExpID"), id);
        row->SetValue(QStringLiteral("FPickCount"), pick.count);
        // A double holds whole milliseconds exactly up to 2^53, far beyond current epoch times.
        row->SetValue(QStringLiteral("FLastPicked"), double(pick.lastPickedMSecs));
        list->append(std::move(row));
    }
    return Variant(std::move(list));
}

void RecordingPickHistory::record(qint32 explanationId)
{
    // Counted before the call is logged, so a slot on callAdded sees picks() up to date.
    m_log->recordPick(explanationId);
    m_log->addCall(QStringLiteral("Record %1").arg(explanationId));
}

std::unique_ptr<nivlo::automation::ScopedRegistration> registerRecordingPickHistory(
    std::shared_ptr<PickLog> log)
{
    // The factory's copy of the pointer keeps the log alive while the factory exists.
    return std::make_unique<nivlo::automation::ScopedRegistration>(
        nivlo::framework::HostNames::kExpPicks,
        [log] { return std::make_shared<RecordingPickHistory>(log); });
}

}  // namespace voucherentry
