-- SPDX-License-Identifier: Apache-2.0
-- A lease is judged by each observing process alone, by its own monotonic
-- clock, in its own memory: no sighting of one process is read by another,
-- so that no clock reading of one process is ever compared with another's.
-- The locks that tell a live owner on its machine are held on the library
-- file itself, so no lock file is made beside it.

DROP TRIGGER task_claims_forget_sightings;
DROP TABLE task_claim_sightings;
