// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/automation/MemberTable.h"
#include "nivlo/automation/Registry.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

namespace voucherentry {

// What the client's own pick history saw: each call as a line, and the picks
// of this run. The window lists the calls as they come.
class PickLog : public QObject
{
    Q_OBJECT

public:
    struct Pick
    {
        qint32 count = 0;
        qint64 lastPickedMSecs = 0;
    };

    void addCall(const QString &call);
    void recordPick(qint32 explanationId);

    const QStringList &calls() const { return m_calls; }
    // By explanation id.
    const std::map<qint32, Pick> &picks() const { return m_picks; }

Q_SIGNALS:
    void callAdded(const QString &call);

private:
    QStringList m_calls;
    std::map<qint32, Pick> m_picks;
};

// The client's own implementation of the pick history service, which Nivlo
// creates by its registered name (framework::HostNames::kExpPicks) to rank a user's
// frequent picks first in its search and to record each confirmed pick. This
// one keeps the picks of the run in memory and logs every call; a real client
// would keep them in its own database. The members are the service's:
//
//   GetList(propertyString)            -> RecordList of FVoucherExpID, FPickCount and
//                                         FLastPicked (milliseconds since the epoch),
//                                         the most recent pick first
//   Record(propertyString, FVoucherExpID)
class RecordingPickHistory : public nivlo::automation::Dispatchable<RecordingPickHistory>
{
public:
    explicit RecordingPickHistory(std::shared_ptr<PickLog> log) : m_log(std::move(log)) {}

    static const nivlo::automation::MemberTable<RecordingPickHistory> &members();

private:
    nivlo::automation::Variant getList();
    void record(qint32 explanationId);

    std::shared_ptr<PickLog> m_log;
};

// Registers RecordingPickHistory under the service's name for the life of the
// guard, in place of the reference host's; every object it creates logs to
// the same log.
std::unique_ptr<nivlo::automation::ScopedRegistration> registerRecordingPickHistory(
    std::shared_ptr<PickLog> log);

}  // namespace voucherentry
