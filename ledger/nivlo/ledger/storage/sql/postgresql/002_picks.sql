-- SPDX-License-Identifier: Apache-2.0
-- How often and when each user last picked each explanation, so that the
-- library's search ranks a user's own explanations first. A deleted
-- explanation takes its picks with it.
CREATE TABLE explanation_picks (
    user_name text NOT NULL,
    explanation_id integer NOT NULL REFERENCES explanations (id) ON DELETE CASCADE,
    pick_count integer NOT NULL CHECK (pick_count > 0),
    last_picked bigint NOT NULL,
    PRIMARY KEY (user_name, explanation_id)
);

CREATE INDEX explanation_picks_by_explanation ON explanation_picks (explanation_id);
