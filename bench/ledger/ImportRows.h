// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

namespace nivlo::ledger::storage::postgresql {
class Connection;
}  // namespace nivlo::ledger::storage::postgresql
namespace nivlo::ledger::storage::sqlite {
class Connection;
}  // namespace nivlo::ledger::storage::sqlite

// The rows that the import benchmarks write, and their floor: the same rows
// inserted past the storage with one statement each, in one transaction.
namespace nivlo::bench {

inline constexpr int kImportGroups = 1000;
inline constexpr int kImportExplanations = 100000;

QString importGroupName(int group);
QString importCode(int row);
QString importText(int row);
// Row `row` is in group row % kImportGroups and collects when it is odd.

void insertImportRows(ledger::storage::sqlite::Connection &db);
void insertImportRows(ledger::storage::postgresql::Connection &db);

}  // namespace nivlo::bench
