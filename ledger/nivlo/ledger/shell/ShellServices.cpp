// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/shell/ShellServices.h"

#include "nivlo/ledger/shell/FontLoader.h"
#include "nivlo/ledger/shell/HelpTool.h"
#include "nivlo/ledger/shell/LangInfo.h"
#include "nivlo/ledger/shell/Language.h"
#include "nivlo/ledger/shell/MessageBoxPresenter.h"
#include "nivlo/ledger/shell/Notation.h"
#include "nivlo/ledger/shell/ResourceLoader.h"
#include "nivlo/ledger/shell/Translations.h"
#include "nivlo/framework/HostNames.h"

namespace nivlo::ledger::shell {

namespace {

// Connects the shell components to the automation registry under their host names, then sets the
// program-wide error presenter and the language of the host's own texts. Registering creates no
// component; that happens when the registry runs the stored factory.
template<class T>
void registerClass(automation::Registry &registry, const QString &name)
{
    // Each run of the factory makes a new object, so two resource loaders keep separate languages.
    registry.add(name, [] { return std::make_shared<T>(); });
}

}  // namespace

void registerShellServices(automation::Registry &registry, const QString &loginLanguage)
{
    registerClass<LangInfo>(registry, framework::HostNames::kLangInfo);
    registerClass<ResourceLoader>(registry, framework::HostNames::kResLoader);
    registerClass<FontLoader>(registry, framework::HostNames::kFontLoader);
    registerClass<HelpTool>(registry, framework::HostNames::kHelpTool);
    registerClass<Notation>(registry, framework::HostNames::kNotation);
    framework::ErrorReporter::instance().setPresenter(std::make_shared<MessageBoxPresenter>());
    // The parameter hides the function loginLanguage here, so the property store is not asked.
    installHostTranslations(languageOfCode(loginLanguage).value_or(installationLanguage()));
}

}  // namespace nivlo::ledger::shell
