-- SPDX-License-Identifier: Apache-2.0
-- Whether a claim still lives is told without looking at its process: on the
-- machine of its owner (the same boot) by the lock that the owner holds in
-- the lock file beside the library, and everywhere by its lease. The owner
-- advances the heartbeat of its claims at every renewal; an observer notes,
-- by its own monotonic clock, since when it has seen a claim's heartbeat
-- unchanged, and takes the claim for abandoned once that lasts a whole lease.
-- No two machines' wall clocks are ever compared.

ALTER TABLE task_claims ADD COLUMN heartbeat INTEGER NOT NULL DEFAULT 0;
ALTER TABLE task_claims ADD COLUMN lease_seconds INTEGER NOT NULL DEFAULT 90;
ALTER TABLE task_claims DROP COLUMN start_ticks;
ALTER TABLE task_claims DROP COLUMN lease_until;

-- What one observer (the processes of one boot of a machine, which share a
-- monotonic clock) last saw of a claim: its heartbeat, and since when
-- (milliseconds of the observer's monotonic clock).
CREATE TABLE task_claim_sightings (
    claim_id INTEGER NOT NULL,
    observer TEXT NOT NULL,
    heartbeat INTEGER NOT NULL,
    seen_since INTEGER NOT NULL,
    PRIMARY KEY (claim_id, observer)
);

CREATE TRIGGER task_claims_forget_sightings AFTER DELETE ON task_claims
BEGIN
    DELETE FROM task_claim_sightings WHERE claim_id = old.id;
END;
