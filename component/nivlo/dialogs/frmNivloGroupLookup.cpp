// SPDX-License-Identifier: Apache-2.0
// The library window's group lookup: the picture button beside the group
// combo opens the group dialog, and the combo reloads once the dialog closes.
#include "nivlo/dialogs/frmNivlo.h"

#include "nivlo/dialogs/SharedDialogs.h"
#include "nivlo/dialogs/frmVchGroup.h"
#include "nivlo/ui/CommandButton.h"
#include "nivlo/ui/HandlerErrors.h"

namespace nivlo::dialogs {

void frmNivlo::connectGroupLookup()
{
    connect(m_controls.btn_Srh, &QPushButton::clicked, this, &frmNivlo::lookUpGroups);
}

// The combo then shows the groups as the dialog left them; its selection is
// kept by name, nothing chosen in the dialog is taken over. An error of the
// dialog's load is reported, and the combo is left as it was.
void frmNivlo::lookUpGroups()
{
    const bool shown = ui::reportingErrors([] {
        // Held for the showing: the dialog's close box releases the shared instance.
        const std::shared_ptr<frmVchGroup> dialog = groupDialog().get();
        dialog->showModal();
    });
    if (shown)
        LoadGroups();
}

}  // namespace nivlo::dialogs
