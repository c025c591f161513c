// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/storage/LeaseWatch.h"

namespace nivlo::ledger::storage {

namespace {

// Past this many claims watched, those unseen for two leases are dropped.
constexpr std::size_t kPruneAbove = 256;

}  // namespace

LeaseWatch::LeaseWatch(std::function<qint64()> monotonicMs) : m_monotonicMs(std::move(monotonicMs))
{}

bool LeaseWatch::hasLapsed(Sighting &sighting, qint64 nowMs)
{
    if (nowMs < sighting.sinceMs)
        sighting.sinceMs = nowMs;  // the clock went back: no evidence either way
    sighting.lastMs = nowMs;
    // The end of the lease counts as lapsed: with a lease of 30 s and a heartbeat first seen at
    // 1000 ms, that is from 31000 ms on.
    return nowMs - sighting.sinceMs >= sighting.leaseMs;
}

bool LeaseWatch::lapsed(qint32 claimId, qint64 heartbeat, qint64 leaseSeconds)
{
    const qint64 nowMs = m_monotonicMs();
    if (m_seen.size() > kPruneAbove)
        prune(nowMs);
    // An entry already there is left as it is, so the time its heartbeat was first seen survives.
    // A new claim starts its lease now, however long its owner has been silent.
    const auto [found, first] =
        m_seen.try_emplace(claimId, Sighting{heartbeat, nowMs, nowMs, leaseSeconds * 1000});
    Sighting &sighting = found->second;
    // Taken anew at each call, so a changed lease length also applies to the time already counted.
    sighting.leaseMs = leaseSeconds * 1000;
    if (!first && sighting.heartbeat != heartbeat) {
        sighting.heartbeat = heartbeat;  // renewed: the lease starts again from now
        sighting.sinceMs = nowMs;
    }
    return hasLapsed(sighting, nowMs);
}

std::vector<std::pair<qint32, qint64>> LeaseWatch::lapsedClaims()
{
    const qint64 nowMs = m_monotonicMs();
    std::vector<std::pair<qint32, qint64>> lapsed;
    for (auto &[claimId, sighting] : m_seen)
        if (hasLapsed(sighting, nowMs))
            lapsed.emplace_back(claimId, sighting.heartbeat);
    return lapsed;
}

void LeaseWatch::prune(qint64 nowMs)
{
    std::erase_if(m_seen, [&](const auto &entry) {
        const Sighting &sighting = entry.second;
        // With a lease of 30 s an entry goes once unseen for more than 60 s. One last seen later
        // than now goes too, since the clock went back; if its claim turns up again, its watch
        // starts afresh.
        return nowMs - sighting.lastMs > 2 * sighting.leaseMs || nowMs < sighting.lastMs;
    });
}

}  // namespace nivlo::ledger::storage
