// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/HostLogin.h"

#include "nivlo/framework/HostNames.h"
#include "nivlo/ledger/HostComponents.h"
#include "nivlo/ledger/props/PropertyStore.h"
#include "nivlo/ledger/props/PropertyString.h"
#include "nivlo/ledger/shell/Language.h"
#include "nivlo/ledger/shell/ShellServices.h"
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/ledger/tasks/LoginObject.h"

#include <QCoreApplication>

namespace nivlo::ledger {

// Wires the host into the global registry, and ties a user's login to the life of one object. The
// constructor checks the name, settles the language code and the library's key, opens the library
// and makes the login object, and then publishes the two properties that the destructor withdraws.
void registerReferenceHost(const QString &loginLanguage)
{
    automation::Registry &registry = automation::Registry::global();
    registerHostComponents(registry);
    shell::registerShellServices(registry, loginLanguage);
}

namespace {

// A login without a name could not be told from another by its claims and picks.
const QString &namedUser(const QString &user)
{
    // Trimming serves the test only: "  " is refused, while " a " is returned with its blanks.
    if (user.trimmed().isEmpty())
        storage::raiseLedgerError(storage::LedgerError::kNameInvalid,
                                  QCoreApplication::translate("ledger", "用户名不能为空"));
    return user;
}

QString languageCode(const QString &language)
{
    // An unknown code falls back on the installation's language; going through codeOf() again
    // gives one spelling of the code, whatever the caller typed.
    return shell::codeOf(shell::languageOfCode(language).value_or(shell::installationLanguage()));
}

}  // namespace

// Members are initialised in the order in which the header declares them, so the language and
// location must stay declared before the library that is opened with them.
HostLogin::HostLogin(const QString &user, const QString &language, const QString &location)
    : m_user(namedUser(user))
    , m_language(languageCode(language))
    , m_location(
          storage::libraryKey(location.isEmpty() ? storage::defaultLibraryLocation() : location))
    , m_library(storage::openLibrary(m_location, m_language))
    , m_login(std::make_shared<tasks::LoginObject>(user, m_library))
{
    // Publishing comes last because the destructor does not run when a constructor raises: a
    // property published before a failed opening would stay.
    props::PropertyStore &store = props::PropertyStore::instance();
    store.publish(framework::HostNames::kPropsStringProperty,
                  props::PropertyString::build({{props::PropertyString::kUser, user},
                                                {props::PropertyString::kLanguage, m_language},
                                                {props::PropertyString::kLibrary, m_location}}));
    store.publish(framework::HostNames::kLoginProperty, automation::Variant(m_login));
}

HostLogin::~HostLogin()
{
    // Runs before the members are destroyed, so the login object is still held here while its
    // property is withdrawn.
    props::PropertyStore::instance().withdraw(framework::HostNames::kLoginProperty);
    props::PropertyStore::instance().withdraw(framework::HostNames::kPropsStringProperty);
}

}  // namespace nivlo::ledger
