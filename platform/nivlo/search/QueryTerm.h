// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/search/PinyinMatching.h"
#include "nivlo/search/Ranking.h"

#include <QString>

#include <span>
#include <vector>

namespace nivlo::search {

// One term of a query, the folded text between blanks, with the probes of
// its pinyin forms for each grade of pinyin match that the search allows,
// from the strictest: modern readings as typed, with fuzzy pairs where the
// search allows them, then archaic readings the same ways.
class QueryTerm
{
public:
    QueryTerm(QString folded, bool fuzzy);

    const QString &folded() const { return m_folded; }
    bool hasPinyin() const { return m_forms > 0; }
    std::size_t gradeCount() const { return m_grades.size(); }
    PinyinGrade grade(std::size_t g) const { return m_grades[g]; }
    // The probes of the term's pinyin forms at grade g.
    std::span<PinyinProbe> probes(std::size_t g)
    {
        return std::span(m_probes).subspan(g * m_forms, m_forms);
    }

private:
    QString m_folded;
    std::vector<PinyinGrade> m_grades;
    std::size_t m_forms = 0;
    std::vector<PinyinProbe> m_probes;
};

// The texts of the terms of a folded query, split at blanks, in order.
std::vector<QStringView> termTextsOf(QStringView foldedQuery);
// The terms of a folded query, longest first: the most telling term narrows
// the library first.
std::vector<QueryTerm> termsOf(QStringView foldedQuery, bool fuzzy);

}  // namespace nivlo::search
