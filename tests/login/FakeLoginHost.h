// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/login/MMTS.h"
#include "nivlo/automation/Error.h"
#include "nivlo/automation/Registry.h"
#include "nivlo/framework/HostNames.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingObject.h"

#include <gtest/gtest.h>

namespace nivlo::testing {

// The host components that the login context reaches, as recording fakes
// sharing one log: the property store publishes propsString and, as the login
// object, a recording object named LoginName; the resource loader answers
// LoadString with "EN(" key ")". Each test starts and ends with the module
// state of a freshly loaded component.
class FakeLoginHost : public ::testing::Test
{
public:
    static inline const QString kLoginName = QStringLiteral("Test.OVLogin");

protected:
    FakeLoginHost()
    {
        store.on(QStringLiteral("GetProperty"), [this](Args &args) -> Variant {
            const QString name = args[1].value().toString();
            if (name == framework::HostNames::kPropsStringProperty)
                return propsString;
            if (name == framework::HostNames::kLoginProperty)
                return automation::createObject(kLoginName);
            return {};
        });
        langInfo.returns(QStringLiteral("CurrentLanguage"), QStringLiteral("cht"));
        resLoader.on(QStringLiteral("LoadString"), [](Args &args) {
            return Variant(QStringLiteral("EN(%1)").arg(args[0].value().toString()));
        });
    }

    void SetUp() override { fresh(); }
    void TearDown() override { fresh(); }

    static void fresh()
    {
        login::MMTS::Unload();
        automation::CurrentError::clear();
    }

    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    QString propsString = QStringLiteral("UserID=16;UserName=王明;Language=en;AcctDB=demo");
    FakeComponent store{framework::HostNames::kShareProps, log};
    FakeComponent langInfo{framework::HostNames::kLangInfo, log};
    FakeComponent resLoader{framework::HostNames::kResLoader, log};
    FakeComponent fontLoader{framework::HostNames::kFontLoader, log};
    FakeComponent helpTool{framework::HostNames::kHelpTool, log};
    FakeComponent login{kLoginName, log};
};

}  // namespace nivlo::testing
