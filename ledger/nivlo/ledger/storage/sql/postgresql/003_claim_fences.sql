-- SPDX-License-Identifier: Apache-2.0
-- Fenced claims: every grant takes the next generation of the library, and a
-- write made under a claim proves in its own transaction that its claim (id,
-- login, generation and the session that holds its lock) is still there. A
-- claim that was cleared, taken over or lost with its session never matches
-- again.

CREATE SEQUENCE task_generation;

ALTER TABLE task_claims ADD COLUMN generation bigint NOT NULL DEFAULT 0;
