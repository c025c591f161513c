// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/interchange/Sheet.h"

namespace nivlo::ledger::interchange {

QString columnName(qsizetype column)
{
    QString name;
    // There is no zero digit, hence the rest - 1: column 27 gives "B", then "A" before it: "AB".
    for (qsizetype rest = column + 1; rest > 0; rest = (rest - 1) / 26)
        name.prepend(QChar(char16_t(u'A' + (rest - 1) % 26)));
    return name;
}

}  // namespace nivlo::ledger::interchange
