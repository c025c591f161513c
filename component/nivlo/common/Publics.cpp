// SPDX-License-Identifier: Apache-2.0
#include "nivlo/common/Publics.h"

#include "nivlo/os/WaitPointer.h"

namespace nivlo::common::Publics {

namespace {
qint32 g_waitCount = 0;
}

void BeginWait()
{
    if (++g_waitCount == 1)
        os::showWaitPointer();
}

void EndWait()
{
    // An EndWait without a matching BeginWait changes nothing, so the count never drops below
    // zero.
    if (g_waitCount == 0)
        return;
    if (--g_waitCount == 0)
        os::restorePointer();
}

qint32 WaitCount()
{
    return g_waitCount;
}

QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    // end is exclusive: for " a b " it goes from 5 to 4 and begin to 1, which leaves "a b".
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

}  // namespace nivlo::common::Publics
