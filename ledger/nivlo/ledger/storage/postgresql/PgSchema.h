// SPDX-License-Identifier: Apache-2.0
#pragma once

namespace nivlo::ledger::storage::postgresql {

class Connection;

// Raises LedgerError::kForeignSchema unless the library's schema (the
// session's current schema) holds exactly the objects that the migrations up
// to its version make, with the same definitions as the server prints them:
// tables and their columns, constraints, indexes, sequences, views,
// functions, types, operators and the rest of what a schema can hold, and
// what is attached to its tables from anywhere (triggers, rules, row
// security policies, inheritance, foreign keys). What the migrations make is
// worked out on the same server: they are applied to the session's temporary
// schema in a transaction that is rolled back, so nothing stays behind. Reads
// the catalogue only, never a row of the library. Needs the TEMPORARY
// privilege on the database (PostgreSQL grants it to everybody unless an
// administrator revoked it); a standby, where nothing can be made, is not
// checked: it repeats its primary, which its writers check.
void requireOwnSchema(Connection &connection, int version);

}  // namespace nivlo::ledger::storage::postgresql
