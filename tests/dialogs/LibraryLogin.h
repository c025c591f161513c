// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/tasks/LoginObject.h"
#include "nivlo/framework/HostNames.h"
#include "tests/support/RecordingObject.h"

#include <QString>

#include <memory>

namespace nivlo::testing {

// The reference host around the dialogs on a real library: its components
// registered, the login of "wang" on the library published with the property
// string as this process's, and stand-ins for fonts and help. The component
// starts freshly loaded; at the end the dialogs are released and the login
// withdrawn and ended.
class LibraryLogin
{
public:
    LibraryLogin(const QString &location, const QString &propsString);
    ~LibraryLogin();
    LibraryLogin(const LibraryLogin &) = delete;
    LibraryLogin &operator=(const LibraryLogin &) = delete;

private:
    std::shared_ptr<ledger::tasks::LoginObject> m_login;
    std::shared_ptr<CallLog> m_log = std::make_shared<CallLog>();
    FakeComponent m_fontLoader{framework::HostNames::kFontLoader, m_log};
    FakeComponent m_helpTool{framework::HostNames::kHelpTool, m_log};
};

}  // namespace nivlo::testing
