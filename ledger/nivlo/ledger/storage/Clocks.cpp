// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/storage/Clocks.h"

#include <QDateTime>

#include <time.h>

namespace nivlo::ledger::storage {

// Supplies the process's real clocks as two callables that take a fresh reading at every call.
Clocks Clocks::system()
{
    return {[] { return QDateTime::currentSecsSinceEpoch(); },
            [] {
                timespec now = {};
                clock_gettime(CLOCK_MONOTONIC, &now);
                // Whole milliseconds, rounded down: 2 s and 345678901 ns give 2345.
                return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
            }};
}

}  // namespace nivlo::ledger::storage
