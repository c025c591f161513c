// SPDX-License-Identifier: Apache-2.0
#include "nivlo/automation/Registry.h"

#include "nivlo/automation/Error.h"

namespace nivlo::automation {

namespace {
// Keeps a process-wide table of factories under case-folded names and makes objects by looking the
// name up. Names are folded here on every access, so a class added in one casing is found,
// replaced or removed in another. A guard changes an entry for a while by saving the old factory
// before it overwrites it.
QString keyOf(const QString &progId)
{
    return progId.toCaseFolded();
}
}  // namespace

Registry &Registry::global()
{
    static Registry registry;
    return registry;
}

void Registry::add(const QString &progId, Factory factory)
{
    m_factories.insert(keyOf(progId), std::move(factory));
}

void Registry::remove(const QString &progId)
{
    m_factories.remove(keyOf(progId));
}

bool Registry::contains(const QString &progId) const
{
    return m_factories.contains(keyOf(progId));
}

Registry::Factory Registry::factory(const QString &progId) const
{
    return m_factories.value(keyOf(progId));
}

ObjectPtr Registry::create(const QString &progId) const
{
    const auto it = m_factories.constFind(keyOf(progId));
    // An entry holding an empty factory counts as unregistered here, although contains() reports
    // it.
    if (it == m_factories.constEnd() || !*it)
        throw Error(
            ErrorCode::CannotCreateObject, QStringLiteral("CreateObject"),
            QStringLiteral("Cannot create object: no class is registered as \"%1\"").arg(progId));
    return (*it)();
}

ObjectPtr createObject(const QString &progId)
{
    return Registry::global().create(progId);
}

ScopedRegistration::ScopedRegistration(QString progId, Registry::Factory factory)
    : m_progId(std::move(progId))
{
    m_previous = Registry::global().factory(m_progId);
    Registry::global().add(m_progId, std::move(factory));
}

// Guards on one name must end in reverse order: with A registered and guards then adding B and C,
// ending C's guard restores B, and ending B's restores A.
ScopedRegistration::~ScopedRegistration()
{
    if (m_previous)
        Registry::global().add(m_progId, std::move(m_previous));
    else
        Registry::global().remove(m_progId);
}

}  // namespace nivlo::automation
