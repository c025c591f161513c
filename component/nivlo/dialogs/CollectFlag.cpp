// SPDX-License-Identifier: Apache-2.0
#include "nivlo/dialogs/CollectFlag.h"

namespace nivlo::dialogs {

// Compares FIsCollect with 0, then with 1, so a value equal to neither, such as 2, falls through
// to before.
bool collectFlagAfterPick(const framework::RecordFields &row, bool before)
{
    const automation::Variant collect = row.Value(QStringLiteral("FIsCollect"));
    if (collect.equals(qint32(0)))
        return false;
    if (collect.equals(qint32(1)))
        return true;
    return before;
}

}  // namespace nivlo::dialogs
