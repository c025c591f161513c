// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"

#include <QString>

#include <optional>

namespace nivlo::os {

// The room the computer name is read into, its terminating null included.
inline constexpr int kComputerNameBufferSize = 40;

// The local computer's name, or nothing when it cannot be read or does not
// fit the buffer with its terminator (39 characters at most).
NIVLO_PLATFORM_EXPORT std::optional<QString> computerName();

}  // namespace nivlo::os
