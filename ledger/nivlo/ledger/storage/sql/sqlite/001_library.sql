-- SPDX-License-Identifier: Apache-2.0
-- The explanation library: groups, explanations, the ledger's system profile
-- and the claims of task control with the table of conflicting functions.

CREATE TABLE explanation_groups (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL UNIQUE CHECK (length(trim(name)) > 0)
);

CREATE TABLE explanations (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    code TEXT NOT NULL UNIQUE CHECK (length(trim(code)) > 0 AND length(code) <= 40),
    text TEXT NOT NULL CHECK (length(trim(text)) > 0 AND length(text) <= 80),
    group_id INTEGER NOT NULL REFERENCES explanation_groups (id) ON DELETE RESTRICT,
    is_collect INTEGER NOT NULL DEFAULT 0 CHECK (is_collect IN (0, 1))
);

-- The list is read by group, then by code.
CREATE INDEX explanations_by_group_code ON explanations (group_id, code);

CREATE TABLE system_profile (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    current_year INTEGER NOT NULL CHECK (current_year > 0),
    current_period INTEGER NOT NULL CHECK (current_period > 0)
);

-- A claim of function_code is refused while another login holds a claim of
-- a function it conflicts with. Both directions of a pair are listed.
CREATE TABLE task_conflicts (
    function_code TEXT NOT NULL COLLATE NOCASE,
    conflicts_with TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (function_code, conflicts_with)
);

INSERT INTO task_conflicts (function_code, conflicts_with) VALUES
    ('Gl0704', 'Gl0704'),
    ('Gl0704', 'Gl0705'),
    ('Gl0705', 'Gl0704'),
    ('Gl0705', 'Gl0705');

-- Who holds a function, from which computer and since when; the owning
-- process (machine, boot, pid, start time) and a lease that the owner renews
-- tell whether the claim is still in use.
CREATE TABLE task_claims (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    function_code TEXT NOT NULL COLLATE NOCASE,
    user_name TEXT NOT NULL,
    computer TEXT NOT NULL,
    login_id TEXT NOT NULL,
    host TEXT NOT NULL,
    boot TEXT NOT NULL,
    pid INTEGER NOT NULL,
    start_ticks INTEGER NOT NULL,
    claimed_at INTEGER NOT NULL,
    lease_until INTEGER NOT NULL,
    ledger_year INTEGER NOT NULL,
    ledger_period INTEGER NOT NULL
);

CREATE INDEX task_claims_by_function ON task_claims (function_code);
CREATE INDEX task_claims_by_login ON task_claims (login_id);
