// SPDX-License-Identifier: Apache-2.0
#include "app/HistoryPrinter.h"

#include "nivlo/ledger/storage/Storage.h"
#include "nivlo/ledger/storage/LineBreaks.h"

#include <QCoreApplication>

#include <cstdio>

namespace nivlo::app {

using ledger::storage::escapedLine;

// Writes history entries to standard output as rows of tab-separated columns. The group names are
// read once, on construction, and serve to describe the states before and after each change.
// print() is called once per entry and finish() at the end, with m_printed counting the rows
// between them.
HistoryPrinter::HistoryPrinter(ledger::storage::Storage &library) : m_out(stdout)
{
    for (const ledger::storage::ExplanationGroup &group : library.groups())
        m_groups.insert(group.id, group.name);
}

void HistoryPrinter::print(const ledger::storage::HistoryEntry &entry)
{
    // The header waits for the first entry, so an empty history prints nothing.
    if (m_printed == 0)
        m_out << QStringList{QCoreApplication::translate("ledger", "变更"),
                             QCoreApplication::translate("ledger", "批次"),
                             QCoreApplication::translate("ledger", "时间"),
                             QCoreApplication::translate("ledger", "用户"),
                             QCoreApplication::translate("ledger", "计算机"),
                             QCoreApplication::translate("ledger", "来源"),
                             QCoreApplication::translate("ledger", "操作"),
                             QCoreApplication::translate("ledger", "之前"),
                             QCoreApplication::translate("ledger", "之后")}
                     .join(u'\t')
              << "\n";
    // The order must match the header above. Names, source and states pass through escapedLine, so
    // that a line break in them does not split the row.
    const QStringList columns = {
        QString::number(entry.change),
        QString::number(entry.batch),
        ledger::history::localTime(entry.writtenAt),
        escapedLine(entry.author.user),
        escapedLine(entry.author.computer),
        escapedLine(ledger::history::sourceLabel(entry.author)),
        ledger::history::actionLabel(entry.record),
        escapedLine(ledger::history::stateBefore(entry.record, m_groups)),
        escapedLine(ledger::history::stateAfter(entry.record, m_groups)),
    };
    m_out << columns.join(u'\t') << "\n";
    ++m_printed;
}

// Flushes so that the rows are out before the caller writes anything to standard error; returns
// the number of entries, the header not counted.
std::size_t HistoryPrinter::finish()
{
    m_out.flush();
    return m_printed;
}

}  // namespace nivlo::app
