// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace nivlo::ledger::storage::sqlite {
class SqliteStorage;
}  // namespace nivlo::ledger::storage::sqlite

// A SQLite library of a benchmark's size, written straight into the file in
// one transaction: far quicker than through the data service.
namespace nivlo::bench {

// One explanation of a benchmark library: the index of its group counts from 0.
struct FilledExplanation
{
    QString code;
    QString text;
    int group = 0;
    bool collect = false;
};

// Creates the library at path with groups groups ("类别0", "类别1", ...) and
// count explanations made by explanation(0) to explanation(count - 1) in
// place of the standard ones.
std::shared_ptr<ledger::storage::sqlite::SqliteStorage>
createFilledLibrary(const QString &path,
                    int groups,
                    int count,
                    const std::function<FilledExplanation(int)> &explanation);

}  // namespace nivlo::bench
