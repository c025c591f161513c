// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

#include <optional>

namespace nivlo::app {

// A number of the command line as the program lists such numbers: digits
// only, above 0 and at most `largest`; nothing for anything else.
std::optional<qint64> positiveNumber(const QString &text, qint64 largest = 999999999999);

}  // namespace nivlo::app
