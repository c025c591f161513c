#pragma once

#include "nivlo/PlatformExport.h"
#include "nivlo/automation/Object.h"

#include <QHash>
#include <QString>

#include <functional>

namespace nivlo::automation {

// Creates objects by registered name, matched without regard to case. Host
// components register their classes here; tests register recording fakes.
class NIVLO_PLATFORM_EXPORT Registry
{
public:
    using Factory = std::function<ObjectPtr()>;

    static Registry &global();

    // Registers (or replaces) the class of that name.
    void add(const QString &progId, Factory factory);
    void remove(const QString &progId);
    bool contains(const QString &progId) const;
    // The factory registered under that name, or an empty one.
    Factory factory(const QString &progId) const;
    // Raises CannotCreateObject (429) for a name nobody registered.
    ObjectPtr create(const QString &progId) const;

private:
    QHash<QString, Factory> m_factories;
};

// Creates an object by registered name through the global registry.
NIVLO_PLATFORM_EXPORT ObjectPtr createObject(const QString &progId);

// Registers a class for the life of the guard and puts back what was
// registered under that name before.
class NIVLO_PLATFORM_EXPORT ScopedRegistration
{
public:
    ScopedRegistration(QString progId, Registry::Factory factory);
    ~ScopedRegistration();
    ScopedRegistration(const ScopedRegistration &) = delete;
    ScopedRegistration &operator=(const ScopedRegistration &) = delete;

private:
    QString m_progId;
    Registry::Factory m_previous;
};

}  // namespace nivlo::automation
