// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/automation/MemberTable.h"

#include <QHash>
#include <QString>

namespace nivlo::ledger::props {

// The shared properties of the processes of this ledger client, each found
// under its process id and name (matched without regard to case). The host's
// components live in the client's process, so the store is in that process:
// the program publishes the properties of its own process, and the component
// reads them through "PropsMgr.ShareProps".
class PropertyStore
{
public:
    static PropertyStore &instance();

    // Publishes (or replaces) a property of the current process.
    void publish(const QString &name, automation::Variant value);
    void withdraw(const QString &name);
    // The property published for that process, or empty.
    automation::Variant value(qint64 pid, const QString &name) const;
    // The property of the current process, or empty.
    automation::Variant own(const QString &name) const;

private:
    QHash<QString, automation::Variant> m_properties;  // by "pid/name"
};

// "PropsMgr.ShareProps": GetProperty(pid, name), both by reference, gives the
// property published for that process.
class ShareProps : public automation::Dispatchable<ShareProps>
{
public:
    static const automation::MemberTable<ShareProps> &members();
};

}  // namespace nivlo::ledger::props
