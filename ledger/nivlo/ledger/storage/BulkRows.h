// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/storage/Records.h"

#include <QByteArrayView>

#include <cstddef>
#include <functional>
#include <vector>

namespace nivlo::ledger::storage {

class Storage;

// One row of the library, its texts in UTF-8, each followed by a NUL byte as
// C interfaces want them, and valid until the next row: a group with one of
// its explanations, or a group alone (code and text empty).
struct StoredRow
{
    QByteArrayView group;
    QByteArrayView code;
    QByteArrayView text;
    qint16 collect = 0;
};

// The reads and writes of many rows that a back end makes faster than
// Storage's own calls can: a Storage that also is a BulkRows is read and
// written through it where it can be.
class BulkRows
{
public:
    // How many explanations a rewrite adds at once.
    static constexpr std::size_t kAddedAtOnce = 64;

    // Every row of the library, in the order of a library file, as one read
    // sees them, straight from the back end's rows.
    virtual void readRows(const std::function<void(const StoredRow &)> &visit) = 0;
    // Inserts kAddedAtOnce explanations in one statement, inside the write
    // transaction of a rewrite; returns their ids, in their order.
    virtual std::vector<qint32> insertExplanations(const std::vector<Explanation> &explanations) = 0;

protected:
    ~BulkRows() = default;
};

// Hands every row of the library to visit, in the order of a library file
// (groups by id, each group's explanations by code, a group alone where it
// holds none), as one read sees them: through the storage's BulkRows where it
// is one, else from its content().
void readRows(Storage &library, const std::function<void(const StoredRow &)> &visit);

}  // namespace nivlo::ledger::storage
