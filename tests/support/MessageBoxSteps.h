// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QtCore/qnamespace.h>

#include <functional>

class QMessageBox;

namespace nivlo::testing {

// Runs steps on the real message box that the code under test shows next,
// once it is the active window; use before the call that shows it. The steps
// answer it; a box that they leave open fails the test and is rejected.
void whenMessageBoxShown(std::function<void(QMessageBox &box)> steps);

// Presses a key on the box as the user does: on the control that has the focus.
void pressOnBox(QMessageBox &box, Qt::Key key);

}  // namespace nivlo::testing
