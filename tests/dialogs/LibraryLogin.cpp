// SPDX-License-Identifier: Apache-2.0
#include "tests/dialogs/LibraryLogin.h"

#include "nivlo/dialogs/SharedDialogs.h"
#include "nivlo/host/SysObjects.h"
#include "nivlo/ledger/HostComponents.h"
#include "nivlo/ledger/props/PropertyStore.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/login/MMTS.h"
#include "nivlo/framework/RecordFields.h"

namespace nivlo::testing {

LibraryLogin::LibraryLogin(const QString &location, const QString &propsString)
{
    // Both modules are unloaded before anything is published, so nothing they kept from an earlier
    // login is used with this one.
    login::MMTS::Unload();
    host::SysObjects::Unload();
    ledger::registerHostComponents(automation::Registry::global());
    m_login = std::make_shared<ledger::tasks::LoginObject>(QStringLiteral("wang"),
                                                           ledger::storage::openLibrary(location));
    ledger::props::PropertyStore &store = ledger::props::PropertyStore::instance();
    store.publish(framework::HostNames::kPropsStringProperty, propsString);
    // The store gets the same login object that m_login holds, so the destructor has to withdraw
    // it as well as reset the member.
    store.publish(framework::HostNames::kLoginProperty, automation::Variant(m_login));
    // An empty record answers every font request.
    m_fontLoader.on(QStringLiteral("GetQ7FontProps"), [](automation::Args &) {
        return automation::Variant(std::make_shared<framework::RecordFields>());
    });
}

LibraryLogin::~LibraryLogin()
{
    // The order matters: the dialogs go while the login is still published, then both properties
    // are withdrawn, and only then is the login object given up.
    dialogs::groupDialog().release();
    dialogs::libraryWindow().release();
    ledger::props::PropertyStore::instance().withdraw(framework::HostNames::kLoginProperty);
    ledger::props::PropertyStore::instance().withdraw(framework::HostNames::kPropsStringProperty);
    m_login.reset();
    host::SysObjects::Unload();
    login::MMTS::Unload();
}

}  // namespace nivlo::testing
