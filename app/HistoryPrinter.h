// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/history/HistoryRows.h"
#include "nivlo/ledger/storage/History.h"

#include <QTextStream>

namespace nivlo::ledger::storage {
class Storage;
}  // namespace nivlo::ledger::storage

namespace nivlo::app {

// Prints changes of the history on standard output as they come: one a line
// under a header of the columns, every text escaped so that none can forge a
// line or a column (change, batch, time, user, computer, source, action,
// before, after).
class HistoryPrinter
{
public:
    explicit HistoryPrinter(ledger::storage::Storage &library);
    void print(const ledger::storage::HistoryEntry &entry);
    // Ends the listing; returns how many changes it printed.
    std::size_t finish();

private:
    QTextStream m_out;
    ledger::history::GroupNames m_groups;
    std::size_t m_printed = 0;
};

}  // namespace nivlo::app
