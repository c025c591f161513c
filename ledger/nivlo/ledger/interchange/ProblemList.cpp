// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/interchange/ProblemList.h"

#include <algorithm>
#include <iterator>

namespace nivlo::ledger::interchange {

void ProblemList::add(qsizetype line, const QString &message)
{
    if (m_listed.size() < kListedProblems)
        m_listed.push_back({line, message});
    ++m_count;
    m_lines += m_count == 1 || line != m_lastLine;
    m_lastLine = line;
}

ProblemList ProblemList::merged(const ProblemList &a, const ProblemList &b)
{
    ProblemList all;
    std::merge(a.m_listed.begin(), a.m_listed.end(), b.m_listed.begin(), b.m_listed.end(),
               std::back_inserter(all.m_listed),
               [](const RowProblem &x, const RowProblem &y) { return x.line < y.line; });
    if (all.m_listed.size() > kListedProblems)
        all.m_listed.resize(kListedProblems);
    all.m_count = a.m_count + b.m_count;
    // A line has the problems of one list only: a row that cannot be read is never planned.
    all.m_lines = a.m_lines + b.m_lines;
    return all;
}

}  // namespace nivlo::ledger::interchange
