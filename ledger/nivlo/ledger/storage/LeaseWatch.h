// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QtGlobal>

#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace nivlo::ledger::storage {

// Tells whether the owner of a claim has stopped renewing it, by this
// process's own monotonic clock alone: a claim whose heartbeat (a counter its
// owner advances at every renewal) this watch has seen unchanged for a whole
// lease has lapsed. No reading of another process's clock, nor any wall
// clock, is ever compared with one of this clock; a reading that goes back
// starts the watch of a claim again, so that a clock that jumps is never
// taken for a dead owner.
class LeaseWatch
{
public:
    explicit LeaseWatch(std::function<qint64()> monotonicMs);

    // Notes that the claim is seen now with that heartbeat; whether it has
    // been seen with that heartbeat for a whole lease.
    bool lapsed(qint32 claimId, qint64 heartbeat, qint64 leaseSeconds);
    // The claims that have lapsed as of now, each with the heartbeat seen:
    // what a server checks before it releases them.
    std::vector<std::pair<qint32, qint64>> lapsedClaims();

private:
    struct Sighting
    {
        qint64 heartbeat = 0;
        qint64 sinceMs = 0;  // first seen with that heartbeat
        qint64 lastMs = 0;   // last seen
        qint64 leaseMs = 0;
    };
    bool hasLapsed(Sighting &sighting, qint64 nowMs);
    // Forgets the claims not seen for long, which have ended.
    void prune(qint64 nowMs);

    std::function<qint64()> m_monotonicMs;
    std::unordered_map<qint32, Sighting> m_seen;
};

}  // namespace nivlo::ledger::storage
