// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/dialogs/SearchEntries.h"

#include <QObject>
#include <QString>
#include <QTimer>

class QInputMethodEvent;
class QInputMethodQueryEvent;

#include <memory>
#include <vector>

namespace nivlo::search {
class ExplanationIndex;
class IndexBuilder;
class TypingSearch;
struct Hit;
struct Pick;
}  // namespace nivlo::search

namespace nivlo::dialogs {

class frmNivlo;

// Find as you type on the library window's browse tab. While the search box
// holds text, the list of what it found takes the tree's place, and the two
// share one selection: the current result is the selected node of the
// tree, so that OK, Enter and a double-click confirm a result exactly as
// they confirm a pick in the tree, and the edit tab shows it. Emptying the
// box brings the tree back as it was before the search. Typing while the
// tree or the list has the focus goes to the box, and so does what an input
// method composes there. The fuzzy pinyin check box is the user's setting.
//
// The index is rebuilt from the window's lists whenever the explanation
// list is loaded, a slice at a time once the tree is painted, so that the
// window is used at once however large the library; a search that comes
// before it is done finishes it first. This user's picks, read once when the
// window opens, rank the results, and the window opens on the explanation
// picked last.
class LibrarySearch : public QObject
{
    Q_OBJECT

public:
    // Connects to the window's search box, result list and tree.
    explicit LibrarySearch(frmNivlo &window);
    ~LibrarySearch() override;

    // After every load of the explanation list: a new index, and the shown
    // results found afresh in it, the current one kept where it still is.
    void libraryLoaded();
    // Whether the index of the list loaded last is built.
    bool isIndexBuilt() const { return m_index != nullptr; }
    // The first activation: reads this user's picks and selects the
    // explanation picked last, its group expanded. Errors are reported.
    void openWhereLeftOff();
    // Puts the query into the box, which takes the focus, and shows what it finds.
    void searchFor(const QString &query);
    // Esc: on the browse tab, empties a box that holds text and gives the
    // tree the focus; false when there was nothing to empty.
    bool clearOnEscape();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void composeInBox(QInputMethodEvent &event);
    void answerForBox(QWidget &watched, QInputMethodQueryEvent &event);
    void fuzzyToggled(bool on);
    void textChanged(const QString &text);
    void beginSearch();
    void endSearch();
    // Finds the box's text; the result of that explanation stays current
    // when it is found again, else the first one is.
    void showResults(qint32 currentId);
    void selectResult(int row);
    void tabChanged();
    qint32 currentResultId() const;
    void buildSlice();
    // Adds that many entries to the index; true once there is no more to
    // build (the index, or a failure, which is reported).
    bool buildSome(std::size_t entries);
    // The search of the index, which it builds first where it is not yet.
    search::TypingSearch *typing();

    frmNivlo &m_window;
    std::unique_ptr<SearchEntries::ListEntries> m_entries;
    std::unique_ptr<search::IndexBuilder> m_building;
    QTimer m_buildTimer;
    std::unique_ptr<search::ExplanationIndex> m_index;
    std::unique_ptr<search::TypingSearch> m_typing;
    std::vector<search::Pick> m_picks;
    std::vector<search::Hit> m_hits;
    bool m_searching = false;
    // Whether the tree has been painted once: the index is built only then,
    // so that building it never holds up the window's first paint.
    bool m_treePainted = false;
    // The tree as the search found it, given back when the box is emptied.
    bool m_treeWasShown = false;
    QString m_keySelectedBefore;
};

}  // namespace nivlo::dialogs
