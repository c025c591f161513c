-- SPDX-License-Identifier: Apache-2.0
-- The library's history. Every write transaction that changes explanations
-- or groups records one batch (who, from which computer, with which command
-- or dialog, and when by the writing process's clock, in seconds since the
-- epoch) and one change for each explanation or group it added, changed or
-- deleted, with the record as it was before and after. A change of a group
-- keeps the group's name in the text columns; a record that was added has no
-- "before", one that was deleted no "after" (NULL text).
--
-- Batches older than the library's retention are pruned as the library is
-- written; their changes follow them. A change names its batch without a
-- foreign key, so that a pruned batch's changes can go in bounded steps.

CREATE TABLE library_batches (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    written_at INTEGER NOT NULL,
    user_name TEXT NOT NULL,
    computer TEXT NOT NULL,
    command TEXT NOT NULL,
    dialog TEXT NOT NULL
);

CREATE INDEX library_batches_by_time ON library_batches (written_at);

CREATE TABLE library_changes (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    batch_id INTEGER NOT NULL,
    record_kind TEXT NOT NULL CHECK (record_kind IN ('explanation', 'group')),
    record_id INTEGER NOT NULL,
    before_code TEXT,
    before_text TEXT,
    before_group_id INTEGER,
    before_collect INTEGER,
    after_code TEXT,
    after_text TEXT,
    after_group_id INTEGER,
    after_collect INTEGER
);

CREATE INDEX library_changes_by_batch ON library_changes (batch_id);

-- How many days the history keeps a batch.
CREATE TABLE history_settings (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    retention_days INTEGER NOT NULL CHECK (retention_days > 0)
);

INSERT INTO history_settings (id, retention_days) VALUES (1, 730);
