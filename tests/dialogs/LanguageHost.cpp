// SPDX-License-Identifier: Apache-2.0
#include "tests/dialogs/LanguageHost.h"

#include "nivlo/dialogs/SharedDialogs.h"
#include "nivlo/ledger/HostComponents.h"
#include "nivlo/ledger/props/PropertyStore.h"
#include "nivlo/ledger/props/PropertyString.h"
#include "nivlo/ledger/shell/ShellServices.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/login/MMTS.h"
#include "nivlo/automation/Registry.h"
#include "nivlo/framework/ErrorReporter.h"
#include "nivlo/framework/HostNames.h"

namespace nivlo::testing {

void LanguageHost::SetUp()
{
    login::MMTS::Unload();
    // A fatal failure in SetUp() keeps the test body from running, so no test works without its
    // library file.
    ASSERT_TRUE(m_folder.isValid());
    const QString location = m_folder.filePath(QStringLiteral("ledger.sqlite"));
    ledger::storage::createLibrary(location, ledger::storage::Opening::NewStandard);
    ledger::registerHostComponents(automation::Registry::global());
    // The current presenter is taken out while the shell services register and is put back
    // afterwards. Whatever they set in between does not stay, and errors keep reaching the
    // recording.
    auto previous = framework::ErrorReporter::instance().setPresenter(nullptr);
    ledger::shell::registerShellServices(automation::Registry::global(),
                                         QString::fromLatin1(GetParam()));
    framework::ErrorReporter::instance().setPresenter(previous);
    ledger::props::PropertyStore::instance().publish(
        framework::HostNames::kPropsStringProperty,
        ledger::props::PropertyString::build(
            {{ledger::props::PropertyString::kUser, QStringLiteral("wang")},
             {ledger::props::PropertyString::kLanguage, QString::fromLatin1(GetParam())},
             {ledger::props::PropertyString::kLibrary, location}}));
}

void LanguageHost::TearDown()
{
    // The dialogs go first, while the login and the library they were opened on are still there.
    dialogs::groupDialog().release();
    dialogs::libraryWindow().release();
    ledger::props::PropertyStore::instance().withdraw(framework::HostNames::kPropsStringProperty);
    // The library has to be closed before m_folder is destroyed, since some platforms cannot
    // delete a file that is still open.
    ledger::storage::closeLibraries();
    login::MMTS::Unload();
}

}  // namespace nivlo::testing
