// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/props/PropertyStore.h"

#include "nivlo/os/ProcessId.h"

namespace nivlo::ledger::props {

using automation::Args;
using automation::Variant;

namespace {

// Keeps properties in one hash for the whole process, under a key of process id and case-folded
// name: for process 4711 "Language" becomes "4711/language". Publishing, withdrawing and reading
// all build the key here, so they agree on it, and ShareProps gives automation callers read access
// to the same store.
QString keyOf(qint64 pid, const QString &name)
{
    return QString::number(pid) + QLatin1Char('/') + name.toCaseFolded();
}

}  // namespace

PropertyStore &PropertyStore::instance()
{
    static PropertyStore store;
    return store;
}

void PropertyStore::publish(const QString &name, Variant value)
{
    m_properties.insert(keyOf(os::currentProcessId(), name), std::move(value));
}

void PropertyStore::withdraw(const QString &name)
{
    m_properties.remove(keyOf(os::currentProcessId(), name));
}

Variant PropertyStore::value(qint64 pid, const QString &name) const
{
    // QHash gives a default-constructed Variant for a key it does not hold.
    return m_properties.value(keyOf(pid, name));
}

Variant PropertyStore::own(const QString &name) const
{
    return value(os::currentProcessId(), name);
}

const automation::MemberTable<ShareProps> &ShareProps::members()
{
    // Built on the first call and shared by all instances.
    static const auto kTable = automation::MemberTable<ShareProps>().method(
        QStringLiteral("GetProperty"), 2, 2, [](ShareProps &, Args &args) {
            return PropertyStore::instance().value(args[0].value().toInt32(),
                                                   args[1].value().toString());
        });
    return kTable;
}

}  // namespace nivlo::ledger::props
