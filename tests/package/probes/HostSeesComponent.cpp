// SPDX-License-Identifier: Apache-2.0
// Must not compile: the host's services never include a dialog of the component.
#include "nivlo/dialogs/frmNivlo.h"
