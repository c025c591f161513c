// SPDX-License-Identifier: Apache-2.0
#include "nivlo/search/QueryTerm.h"

#include <algorithm>

namespace nivlo::search {

namespace {

// Splits a folded query at blanks into terms and prepares each term's pinyin probes. termsOf
// drives the work: termTextsOf yields views into the caller's text, which must stay alive
// meanwhile, and each view is copied into a QueryTerm. The probes lie in one flat vector, grade by
// grade, which QueryTerm::probes slices by the number of forms.
PinyinRules rulesOf(PinyinGrade grade)
{
    switch (grade) {
        case PinyinGrade::Modern:
            return {false, false};
        case PinyinGrade::ModernFuzzy:
            return {false, true};
        case PinyinGrade::Archaic:
            return {true, false};
        case PinyinGrade::ArchaicFuzzy:
            return {true, true};
    }
    return {};
}

}  // namespace

QueryTerm::QueryTerm(QString folded, bool fuzzy) : m_folded(std::move(folded))
{
    // Read from m_folded, since folded has been moved from.
    const std::vector<std::string> forms = pinyinFormsOf(m_folded);
    m_forms = forms.size();
    if (fuzzy)
        m_grades = {PinyinGrade::Modern, PinyinGrade::ModernFuzzy, PinyinGrade::Archaic,
                    PinyinGrade::ArchaicFuzzy};
    else
        m_grades = {PinyinGrade::Modern, PinyinGrade::Archaic};
    // The loosest probes tell which stricter grades would walk the same.
    std::vector<PinyinRules> stricter;
    // The index becomes the bit number in differs(): with fuzzy, bits 0 to 2 stand for Modern,
    // ModernFuzzy and Archaic.
    for (std::size_t g = 0; g + 1 < m_grades.size(); ++g)
        stricter.push_back(rulesOf(m_grades[g]));
    m_probes.reserve(m_grades.size() * m_forms);
    // Grades outside, forms inside: with two forms, grade 1 starts at index 2.
    for (std::size_t g = 0; g < m_grades.size(); ++g)
        for (const std::string &form : forms)
            m_probes.emplace_back(form, rulesOf(m_grades[g]),
                                  g + 1 == m_grades.size() ? stricter : std::vector<PinyinRules>{});
}

std::vector<QStringView> termTextsOf(QStringView foldedQuery)
{
    std::vector<QStringView> texts;
    qsizetype start = 0;
    // Goes one past the end to close the last term: "ab c" yields "ab" at 2 and "c" at 4.
    for (qsizetype i = 0; i <= foldedQuery.size(); ++i) {
        if (i < foldedQuery.size() && !foldedQuery[i].isSpace())
            continue;
        if (i > start)
            texts.push_back(foldedQuery.mid(start, i - start));
        start = i + 1;
    }
    return texts;
}

std::vector<QueryTerm> termsOf(QStringView foldedQuery, bool fuzzy)
{
    std::vector<QueryTerm> terms;
    for (const QStringView text : termTextsOf(foldedQuery))
        terms.emplace_back(text.toString(), fuzzy);
    // Stable, so terms of equal length keep their query order.
    std::stable_sort(terms.begin(), terms.end(), [](const QueryTerm &a, const QueryTerm &b) {
        return a.folded().size() > b.folded().size();
    });
    return terms;
}

}  // namespace nivlo::search
