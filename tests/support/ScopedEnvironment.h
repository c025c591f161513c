// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>

#include <optional>

namespace nivlo::testing {

// Sets (or with nothing, removes) an environment variable while it lives.
class ScopedEnvironment
{
public:
    // The old value is saved before set() changes it. Asking whether the variable is set keeps an
    // empty value apart from a missing one, as qgetenv() returns an empty array for both.
    ScopedEnvironment(const char *name, std::optional<QByteArray> value)
        : m_name(name)
        , m_previous(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        set(value);
    }
    ~ScopedEnvironment() { set(m_previous); }
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

private:
    void set(const std::optional<QByteArray> &value)
    {
        if (value)
            qputenv(m_name, *value);
        else
            qunsetenv(m_name);
    }

    // Only the pointer is kept, so the name must outlive the object, as a literal does.
    const char *m_name;
    std::optional<QByteArray> m_previous;
};

}  // namespace nivlo::testing
