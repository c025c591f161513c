// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"

#include <QtGlobal>

class QWidget;

namespace nivlo::os {

// Sends a key-down message for a virtual key straight to a window: a real
// key-press event that the widget handles as if the user pressed the key
// (a tree view moves its selection as a keyboard selection). Returns
// whether the widget accepted it.
NIVLO_PLATFORM_EXPORT bool sendKeyDown(QWidget *window, qint16 virtualKey, qint16 shift = 0);

}  // namespace nivlo::os
