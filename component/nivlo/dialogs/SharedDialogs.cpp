// SPDX-License-Identifier: Apache-2.0
#include "nivlo/dialogs/SharedDialogs.h"

#include "nivlo/dialogs/frmNivlo.h"
#include "nivlo/dialogs/frmVchGroup.h"

namespace nivlo::dialogs {

// Keeps each shared dialog's holder in a function-local static, built at the first call and the
// same for later callers, and releases both holders together.
ui::SharedForm<frmNivlo> &libraryWindow()
{
    static ui::SharedForm<frmNivlo> instance;
    return instance;
}

ui::SharedForm<frmVchGroup> &groupDialog()
{
    static ui::SharedForm<frmVchGroup> instance;
    return instance;
}

void releaseLibraryDialogs()
{
    libraryWindow().release();
    groupDialog().release();
}

}  // namespace nivlo::dialogs
