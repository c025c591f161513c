// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/framework/HostNames.h"
#include "tests/support/RecordingObject.h"
#include "tests/support/ScopedEnvironment.h"

#include <memory>

namespace nivlo::testing {

// A shared property store that publishes a property string for the process,
// as the program does once a user has logged in.
class PublishedLogin
{
public:
    explicit PublishedLogin(const QString &propsString)
        : log(std::make_shared<CallLog>()), m_store(framework::HostNames::kShareProps, log)
    {
        m_store.returns(QStringLiteral("GetProperty"), propsString);
    }

    std::shared_ptr<CallLog> log;

private:
    FakeComponent m_store;
};

}  // namespace nivlo::testing
