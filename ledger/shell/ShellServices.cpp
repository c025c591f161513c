#include "ledger/shell/ShellServices.h"

#include "ledger/shell/FontLoader.h"
#include "ledger/shell/HelpTool.h"
#include "ledger/shell/LangInfo.h"
#include "ledger/shell/Language.h"
#include "ledger/shell/MessageBoxPresenter.h"
#include "ledger/shell/Notation.h"
#include "ledger/shell/ResourceLoader.h"
#include "ledger/shell/Translations.h"
#include "platform/automation/Registry.h"
#include "platform/framework/HostNames.h"

namespace nivlo::shell {

namespace {

template<class T>
void registerClass(const QString &name)
{
    automation::Registry::global().add(name, [] { return std::make_shared<T>(); });
}

}  // namespace

void registerShellServices(const QString &loginLanguage)
{
    registerClass<LangInfo>(HostNames::LangInfo);
    registerClass<ResourceLoader>(HostNames::ResLoader);
    registerClass<FontLoader>(HostNames::FontLoader);
    registerClass<HelpTool>(HostNames::HelpTool);
    registerClass<Notation>(HostNames::Notation);
    framework::ErrorReporter::instance().setPresenter(std::make_shared<MessageBoxPresenter>());
    installHostTranslations(languageOfCode(loginLanguage).value_or(installationLanguage()));
}

}  // namespace nivlo::shell
