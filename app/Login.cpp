/*
 * Opens the library for one run and makes the login known to the process through the shared
 * PropertyStore. The constructor publishes the property string and then the login object, and the
 * destructor withdraws them in reverse order. Component registration is a separate step.
 */
#include "app/Login.h"

#include "nivlo/ledger/HostComponents.h"
#include "nivlo/ledger/props/PropertyStore.h"
#include "nivlo/ledger/props/PropertyString.h"
#include "nivlo/ledger/shell/ShellServices.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/ledger/tasks/LoginObject.h"
#include "nivlo/framework/HostNames.h"

namespace nivlo::app {

using ledger::PropertyStore;
namespace PropertyString = ledger::PropertyString;

void registerComponents(const QString &language)
{
    automation::Registry &registry = automation::Registry::global();
    ledger::registerHostComponents(registry);
    shell::registerShellServices(registry, language);
}

// The members are built in their declared order, since the login object needs the open library. If
// opening throws, nothing has been published and the destructor does not run.
Login::Login(const Options &options)
    : m_options(options)
    , m_library(ledger::storage::openLibrary(options.library))
    , m_login(std::make_shared<ledger::LoginObject>(options.user, m_library))
{
    PropertyStore &store = PropertyStore::instance();
    store.publish(HostNames::PropsStringProperty,
                  PropertyString::build({{PropertyString::User, options.user},
                                         {PropertyString::Language, options.language},
                                         {PropertyString::Library, options.library}}));
    store.publish(HostNames::LoginProperty, automation::Variant(m_login));
}

Login::~Login()
{
    PropertyStore::instance().withdraw(HostNames::LoginProperty);
    PropertyStore::instance().withdraw(HostNames::PropsStringProperty);
}

}  // namespace nivlo::app
