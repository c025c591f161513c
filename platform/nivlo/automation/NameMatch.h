// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QStringView>

namespace nivlo::automation {

// Whether two names are equal without regard to case. Member names and field
// keys are mostly ASCII, so those characters are folded here directly; any
// other character goes through Qt's full case folding.
inline bool sameName(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y)
            continue;
        if (x >= 0x80 || y >= 0x80)
            return a.mid(i).compare(b.mid(i), Qt::CaseInsensitive) == 0;
        if ((x | 0x20) != (y | 0x20) || (x | 0x20) < u'a' || (x | 0x20) > u'z')
            return false;
    }
    return true;
}

}  // namespace nivlo::automation
