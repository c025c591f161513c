// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace nivlo::search {
class ExplanationIndex;
}

namespace nivlo::dialogs {

// Type-to-find over the group names of the group combo: a query finds the
// names that begin with it, or whose pinyin from their first character
// spells it (initials such as "clf", or syllables), folded as the library
// window's search folds (case, full-width forms, traditional characters).
class GroupFinder
{
public:
    GroupFinder();
    ~GroupFinder();

    // The names, in the order of the combo's items.
    void setNames(const QStringList &names);
    // The position of the best name for the query (a name's beginning
    // before its pinyin, then the first in order); -1 when none fits.
    int find(const QString &query) const;

private:
    std::unique_ptr<search::ExplanationIndex> m_index;
};

}  // namespace nivlo::dialogs
