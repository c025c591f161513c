// SPDX-License-Identifier: Apache-2.0
#pragma once

namespace nivlo::ledger::storage::sqlite {

class Connection;

// Raises LedgerError::kForeignSchema unless the schema of the library file
// (every table, index, view and trigger of sqlite_schema, by type and name,
// with its SQL) is exactly what the migrations up to its version make. What
// they make is worked out once per version and process, by applying them to
// a database in memory. Reads the schema only, never a row of the library:
// SQLite's statistics tables (ANALYZE) are the only objects of another
// maker that are let pass, since they hold no code.
void requireOwnSchema(Connection &connection, int version);

}  // namespace nivlo::ledger::storage::sqlite
