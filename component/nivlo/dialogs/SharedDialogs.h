// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ui/SharedForm.h"

namespace nivlo::dialogs {

class frmNivlo;
class frmVchGroup;

// The shared instance of the library window, through which the dialog
// drivers open it.
ui::SharedForm<frmNivlo> &libraryWindow();

// The shared instance of the group dialog, opened from the library window.
ui::SharedForm<frmVchGroup> &groupDialog();

// What the library window's unload releases: its own shared instance and
// that of the group dialog opened from it, so that a group dialog left
// hidden is discarded with the window.
void releaseLibraryDialogs();

}  // namespace nivlo::dialogs
