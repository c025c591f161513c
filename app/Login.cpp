#include "app/Login.h"

#include "ledger/HostComponents.h"
#include "ledger/props/PropertyStore.h"
#include "ledger/props/PropertyString.h"
#include "ledger/shell/ShellServices.h"
#include "ledger/storage/Libraries.h"
#include "ledger/tasks/LoginObject.h"
#include "platform/framework/HostNames.h"

namespace nivlo::app {

using ledger::PropertyStore;
namespace PropertyString = ledger::PropertyString;

void registerComponents(const QString &language)
{
    automation::Registry &registry = automation::Registry::global();
    ledger::registerHostComponents(registry);
    shell::registerShellServices(registry, language);
}

Login::Login(const Options &options)
    : m_options(options)
    , m_library(ledger::openLibrary(options.library))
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
