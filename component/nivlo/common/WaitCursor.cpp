// SPDX-License-Identifier: Apache-2.0
#include "nivlo/common/WaitCursor.h"

#include "nivlo/common/Publics.h"

namespace nivlo::common {

WaitCursor::WaitCursor()
{
    Publics::BeginWait();
}

// Also runs when an exception unwinds the holder's scope, so the count stays balanced.
WaitCursor::~WaitCursor()
{
    Publics::EndWait();
}

}  // namespace nivlo::common
