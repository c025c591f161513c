// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"

#include <QByteArray>
#include <QString>

namespace nivlo::os {

// File names as the system holds them: bytes, UTF-8 by convention but not
// by rule. A name is carried as text with every byte that is not part of
// valid UTF-8 kept as a lone surrogate U+DC80 to U+DCFF, so that turning it
// back gives exactly the bytes given (the system's text conversions replace
// such bytes, and would name a different file).
NIVLO_PLATFORM_EXPORT QString fileNameFromBytes(const QByteArray &bytes);
NIVLO_PLATFORM_EXPORT QByteArray fileNameToBytes(const QString &name);

// The value of an environment variable, decoded as a file name; empty when unset.
NIVLO_PLATFORM_EXPORT QString environmentFileName(const char *variable);

// The current folder, as a file name.
NIVLO_PLATFORM_EXPORT QString currentFolder();

}  // namespace nivlo::os
