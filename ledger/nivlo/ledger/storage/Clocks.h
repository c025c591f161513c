// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QtGlobal>

#include <functional>

namespace nivlo::ledger::storage {

// The clocks a library reads in this process: the wall clock, for what it
// shows (since when a claim is held), and this process's monotonic clock,
// which alone judges the leases of claims (LeaseWatch). Neither is ever
// compared with a reading of another process or machine: a time namespace,
// a faked clock or a machine whose clock is off changes no other process's
// judgement. The monotonic clock stops while the machine sleeps, so a
// suspend of the observer is no evidence that an owner died. Tests pass
// clocks of their own.
struct Clocks
{
    std::function<qint64()> wallSeconds;  // seconds since the epoch
    std::function<qint64()> monotonicMs;  // milliseconds of CLOCK_MONOTONIC

    static Clocks system();
};

}  // namespace nivlo::ledger::storage
