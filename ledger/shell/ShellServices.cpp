/*
 * Sets up the shell at start: it registers a factory for each service class, then gives the error
 * reporter its message-box presenter, and last installs the translations. The factories create
 * objects only when called, while the other two steps take effect at once.
 */
#include "ledger/shell/ShellServices.h"

#include "ledger/shell/FontLoader.h"
#include "ledger/shell/HelpTool.h"
#include "ledger/shell/LangInfo.h"
#include "ledger/shell/Language.h"
#include "ledger/shell/MessageBoxPresenter.h"
#include "ledger/shell/Notation.h"
#include "ledger/shell/ResourceLoader.h"
#include "ledger/shell/Translations.h"
#include "platform/framework/HostNames.h"

namespace nivlo::shell {

namespace {

template<class T>
void registerClass(automation::Registry &registry, const QString &name)
{
    registry.add(name, [] { return std::make_shared<T>(); });
}

}  // namespace

void registerShellServices(automation::Registry &registry, const QString &loginLanguage)
{
    registerClass<LangInfo>(registry, HostNames::LangInfo);
    registerClass<ResourceLoader>(registry, HostNames::ResLoader);
    registerClass<FontLoader>(registry, HostNames::FontLoader);
    registerClass<HelpTool>(registry, HostNames::HelpTool);
    registerClass<Notation>(registry, HostNames::Notation);
    framework::ErrorReporter::instance().setPresenter(std::make_shared<MessageBoxPresenter>());
    // The installation's language stands in when the login code names no language. Without an
    // application object the call returns with nothing installed.
    installHostTranslations(languageOfCode(loginLanguage).value_or(installationLanguage()));
}

}  // namespace nivlo::shell
