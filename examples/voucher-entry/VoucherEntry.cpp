// SPDX-License-Identifier: Apache-2.0
#include "VoucherEntry.h"

#include "RecordingPickHistory.h"

#include "nivlo/automation/Registry.h"
#include "nivlo/component/ExpView.h"
#include "nivlo/ledger/HostLogin.h"

#include <QCoreApplication>

namespace voucherentry {

VoucherEntry::VoucherEntry(const Options &options)
{
    // 1. The reference host's components and shell services, first: from here
    //    on every failure is shown to the user, in the login's language.
    nivlo::ledger::registerReferenceHost(options.language);
    // 2. Nivlo's own class, "Nivlo.ExpView", which the window creates by name.
    nivlo::component::registerComponentClasses(nivlo::automation::Registry::global());
    // 3. Any host service can be the client's own instead: registered under
    //    the same name after the host's, it is the one Nivlo creates.
    if (options.ownPickService) {
        m_pickLog = std::make_shared<PickLog>();
        m_ownPickService = registerRecordingPickHistory(m_pickLog);
    }
    // 4. The login: opens the library and publishes who works on which
    //    library, where Nivlo looks for it.
    m_login =
        std::make_unique<nivlo::ledger::HostLogin>(options.user, options.language, options.library);
    // 5. The client's own texts follow the login's language, as Nivlo's do.
    if (m_texts.load(QStringLiteral(":/i18n/voucher-entry_") + m_login->language().toLower()))
        QCoreApplication::installTranslator(&m_texts);
    m_window = std::make_unique<VoucherWindow>(m_pickLog.get());
}

// The window goes before the login it works under.
VoucherEntry::~VoucherEntry() = default;

}  // namespace voucherentry
