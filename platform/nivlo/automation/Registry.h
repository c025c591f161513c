// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"
#include "nivlo/automation/Object.h"

#include <QHash>
#include <QString>

#include <functional>

namespace nivlo::automation {

// Creates objects by registered name, matched without regard to case. Host
// components register their classes here; tests register recording fakes.
// Not thread-safe: registered and used on the user-interface thread, as the
// component creates every host service there (docs/embedding.md).
class NIVLO_PLATFORM_EXPORT Registry
{
public:
    using Factory = std::function<ObjectPtr()>;

    // The process's registry, where the component creates the host's services.
    static Registry &global();

    // Registers (or replaces) the class of that name; the factory is called
    // for every object created by the name.
    void add(const QString &progId, Factory factory);
    void remove(const QString &progId);
    bool contains(const QString &progId) const;
    // The factory registered under that name, or an empty one.
    Factory factory(const QString &progId) const;
    // A new object of the class of that name, as its factory makes it.
    // Raises CannotCreateObject (429, source "CreateObject") for a name nobody
    // registered, and what the factory raises.
    ObjectPtr create(const QString &progId) const;

private:
    QHash<QString, Factory> m_factories;
};

// Creates an object by registered name through the global registry; raises
// as Registry::create does.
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
