// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/interchange/LibraryImport.h"

#include <vector>

namespace nivlo::ledger::interchange {

// The problems of a file as they are found, line after line: the first
// kListedProblems are kept, the others only counted, so that a file of
// nothing but bad rows costs no more than a good one.
class ProblemList
{
public:
    void add(qsizetype line, const QString &message);

    bool empty() const { return m_count == 0; }
    const std::vector<RowProblem> &listed() const { return m_listed; }
    std::size_t count() const { return m_count; }
    std::size_t lines() const { return m_lines; }

    // Both lists' problems by line, as one list: of two files' worth of
    // problems the first by line are kept.
    static ProblemList merged(const ProblemList &a, const ProblemList &b);

private:
    std::vector<RowProblem> m_listed;
    std::size_t m_count = 0;
    std::size_t m_lines = 0;
    qsizetype m_lastLine = 0;
};

}  // namespace nivlo::ledger::interchange
