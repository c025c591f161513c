#pragma once

#include <QtGlobal>

#include <functional>

namespace nivlo::ledger::storage {

// The clocks a library reads on this machine: the wall clock, for what it
// shows (since when a claim is held), and the machine's monotonic clock,
// which judges the leases of claims. The monotonic clock runs on through a
// suspend and is the same for every process of one boot of the machine; the
// wall clocks of two machines may differ by any amount and never decide a
// lease. Tests pass clocks of their own.
struct Clocks
{
    std::function<qint64()> wallSeconds;  // seconds since the epoch
    std::function<qint64()> monotonicMs;  // milliseconds since the machine booted

    static Clocks system();
};

}  // namespace nivlo::ledger::storage
