-- SPDX-License-Identifier: Apache-2.0
-- Fenced claims: every grant takes the next generation of the library, and a
-- write made under a claim proves in its own transaction that its claim (id,
-- login and generation) is still there. A claim that was cleared, taken over
-- or lost never matches again, even where a claim id came back.

CREATE TABLE task_generation (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    value INTEGER NOT NULL
);

INSERT INTO task_generation (id, value) VALUES (1, 0);

ALTER TABLE task_claims ADD COLUMN generation INTEGER NOT NULL DEFAULT 0;
