// SPDX-License-Identifier: Apache-2.0
#include "app/CommandNumbers.h"

#include <QRegularExpression>

namespace nivlo::app {

// Matches one to twelve ASCII digits before converting, so toLongLong cannot overflow: "007" gives
// 7, while "+5", "0" and "" give nothing.
std::optional<qint64> positiveNumber(const QString &text, qint64 largest)
{
    static const QRegularExpression kDigits(QStringLiteral("^[0-9]{1,12}$"));
    if (!kDigits.match(text).hasMatch())
        return std::nullopt;
    const qint64 number = text.toLongLong();
    if (number <= 0 || number > largest)
        return std::nullopt;
    return number;
}

}  // namespace nivlo::app
