#pragma once

#include "platform/framework/HostNames.h"
#include "tests/support/RecordingObject.h"

#include <QByteArray>

#include <memory>
#include <optional>

namespace nivlo::testing {

// A shared property store that publishes a property string for the process,
// as the program does once a user has logged in.
class PublishedLogin
{
public:
    explicit PublishedLogin(const QString &propsString)
        : log(std::make_shared<CallLog>()), m_store(HostNames::ShareProps, log)
    {
        m_store.returns(QStringLiteral("GetProperty"), propsString);
    }

    std::shared_ptr<CallLog> log;

private:
    FakeComponent m_store;
};

// Sets (or with nothing, removes) an environment variable while it lives.
class ScopedEnvironment
{
public:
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

    const char *m_name;
    std::optional<QByteArray> m_previous;
};

}  // namespace nivlo::testing
