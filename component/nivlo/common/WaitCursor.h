// SPDX-License-Identifier: Apache-2.0
#pragma once

namespace nivlo::common {

// Shows the hourglass pointer for as long as it lives. A handler holds one for
// its whole run; nested holders do not flicker, only the outermost changes
// the pointer.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

}  // namespace nivlo::common
