-- SPDX-License-Identifier: Apache-2.0
-- A claim's id is its generation: task_claims takes its ids from its
-- AUTOINCREMENT sequence, which every grant advances and which never gives
-- an id twice, so the counter of generations beside it only cost every grant
-- one more statement and page. The few claims in use at a time fill one
-- page, which a grant or a commit now writes alone; their indexes only cost
-- every grant and commit two more pages.

DROP INDEX task_claims_by_function;
DROP INDEX task_claims_by_login;
DROP TABLE task_generation;
ALTER TABLE task_claims DROP COLUMN generation;
