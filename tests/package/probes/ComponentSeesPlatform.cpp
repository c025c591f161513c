// SPDX-License-Identifier: Apache-2.0
// Control of the boundary test: what the component may include compiles.
#include "nivlo/automation/Registry.h"
#include "nivlo/dialogs/frmNivlo.h"
#include "nivlo/search/ExplanationIndex.h"
