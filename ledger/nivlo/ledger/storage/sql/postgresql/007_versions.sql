-- SPDX-License-Identifier: Apache-2.0
-- Every explanation and group carries a version that every write of it
-- advances, so that a change made from what a user saw is refused once
-- someone else changed the record meanwhile.

ALTER TABLE explanations ADD COLUMN version bigint NOT NULL DEFAULT 1;
ALTER TABLE explanation_groups ADD COLUMN version bigint NOT NULL DEFAULT 1;
