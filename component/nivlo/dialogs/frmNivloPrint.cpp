// SPDX-License-Identifier: Apache-2.0
// The library window's print: the listing of the whole library, handed to
// the host's notation component, which shows it under its caption.
#include "nivlo/dialogs/frmNivlo.h"

#include "nivlo/dialogs/ExpListing.h"
#include "nivlo/dialogs/ObjectVariable.h"
#include "nivlo/login/MMTS.h"
#include "nivlo/automation/Registry.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/ui/HandlerErrors.h"
#include "nivlo/ui/TreeView.h"

namespace nivlo::dialogs {

void frmNivlo::printListing()
{
    ui::reportingErrors([this] {
        const QString listing =
            ExpListing::buildListing(objectOf(m_state.ExpList, QStringLiteral("ExpList")),
                                     objectOf(m_state.GroupList, QStringLiteral("GroupList")),
                                     ExpListing::translatedTexts());
        m_controls.Tv->setVisible(true);
        const automation::ObjectPtr notation =
            automation::createObject(framework::HostNames::kNotation);
        notation->put(QStringLiteral("Text"), listing);
        notation->call(QStringLiteral("ShowDialog"),
                       {login::MMTS::TranslateText(QStringLiteral("凭证摘要"))});
    });
}

}  // namespace nivlo::dialogs
