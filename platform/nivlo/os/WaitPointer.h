#pragma once

namespace nivlo::os {

// The application's mouse pointer: the hourglass while work runs.
void showWaitPointer();
void restorePointer();
bool isWaitPointerShown();

}  // namespace nivlo::os
