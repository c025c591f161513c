// SPDX-License-Identifier: Apache-2.0
#include "nivlo/dialogs/LibrarySearch.h"

#include "nivlo/dialogs/NodeKeys.h"
#include "nivlo/dialogs/PickHistory.h"
#include "nivlo/dialogs/SearchEntries.h"
#include "nivlo/dialogs/UserSettings.h"
#include "nivlo/dialogs/frmNivlo.h"
#include "nivlo/ui/CheckBox.h"
#include "nivlo/ui/HandlerErrors.h"
#include "nivlo/ui/HighlightList.h"
#include "nivlo/ui/SearchBox.h"
#include "nivlo/ui/TabControl.h"
#include "nivlo/ui/TreeView.h"
#include "nivlo/search/ExplanationIndex.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <algorithm>

namespace nivlo::dialogs {

namespace {

// More results than a list shows at a glance; a longer query narrows them.
constexpr std::size_t kResultLimit = 200;

// The index is built in slices of this many entries, for about this long
// between two looks at what the user does.
constexpr std::size_t kSliceEntries = 2000;
constexpr qint64 kSliceMSecs = 8;

constexpr int kBrowseTab = 0;

// A key that types text into the box rather than working the control it was
// pressed on. The tree keeps the keys it opens and closes nodes with.
bool typesText(const QKeyEvent &event, bool onTree)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event.text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    return !onTree || !QStringView(u" *+-/").contains(text.at(0));
}

}  // namespace

LibrarySearch::LibrarySearch(frmNivlo &window) : QObject(&window), m_window(window)
{
    const NivloControls &c = window.controls();
    c.TxtFind->setResultView(c.LstFound);
    c.LstFound->hide();
    for (QWidget *typedInto : {static_cast<QWidget *>(c.Tv), static_cast<QWidget *>(c.LstFound)}) {
        // An input method composes for the box while these have the focus.
        typedInto->setAttribute(Qt::WA_InputMethodEnabled);
        typedInto->installEventFilter(this);
    }
    // The index is built once the tree has been painted.
    c.Tv->viewport()->installEventFilter(this);
    c.chkFuzzy->setChecked(UserSettings::fuzzyPinyin());
    connect(c.chkFuzzy, &QCheckBox::toggled, this, &LibrarySearch::fuzzyToggled);
    connect(c.TxtFind, &QLineEdit::textChanged, this, &LibrarySearch::textChanged);
    connect(c.LstFound, &ui::HighlightList::currentRowChanged, this, &LibrarySearch::selectResult);
    connect(c.LstFound, &ui::HighlightList::rowDoubleClicked, this,
            [this] { ui::reportingErrors([this] { m_window.ConfirmChoice(); }); });
    connect(c.STab, &ui::TabControl::clicked, this, &LibrarySearch::tabChanged);
    m_buildTimer.setSingleShot(true);
    m_buildTimer.setInterval(0);
    connect(&m_buildTimer, &QTimer::timeout, this, &LibrarySearch::buildSlice);
}

LibrarySearch::~LibrarySearch() = default;

void LibrarySearch::libraryLoaded()
{
    const qint32 currentId = currentResultId();
    m_typing.reset();
    m_index.reset();
    m_building.reset();
    ui::reportingErrors([this] {
        const NivloState &state = m_window.state();
        m_entries = std::make_unique<SearchEntries::ListEntries>(state.ExpList, state.GroupList);
        m_building = std::make_unique<search::IndexBuilder>(*m_entries);
    });
    if (!m_searching) {
        if (m_treePainted)
            m_buildTimer.start();
        return;
    }
    // The tree was rebuilt and shown; the results keep its place.
    ui::TreeView &tree = *m_window.controls().Tv;
    m_treeWasShown = tree.isVisibleTo(tree.parentWidget());
    const bool treeHadFocus = tree.hasFocus();
    tree.hide();
    if (treeHadFocus)
        m_window.controls().TxtFind->setFocus();
    showResults(currentId);
}

// A slice of the index at a time, each short enough that what the user does
// meanwhile is answered at once.
void LibrarySearch::buildSlice()
{
    QElapsedTimer clock;
    clock.start();
    while (m_building && !buildSome(kSliceEntries)) {
        if (clock.elapsed() >= kSliceMSecs) {
            m_buildTimer.start();
            return;
        }
    }
}

bool LibrarySearch::buildSome(std::size_t entries)
{
    bool done = false;
    const bool built = ui::reportingErrors([&] { done = m_building->build(entries); });
    if (built && !done)
        return false;
    if (built) {
        m_index = std::make_unique<search::ExplanationIndex>(m_building->take());
        m_index->setPicks(m_picks);
        m_typing = std::make_unique<search::TypingSearch>(*m_index);
    }
    m_building.reset();
    return true;
}

search::TypingSearch *LibrarySearch::typing()
{
    if (m_building)
        buildSome(m_entries->size());
    return m_typing.get();
}

void LibrarySearch::openWhereLeftOff()
{
    ui::reportingErrors([this] {
        m_picks = PickHistory::read();
        if (m_index)
            m_index->setPicks(m_picks);
    });
    const auto last = std::max_element(
        m_picks.begin(), m_picks.end(), [](const search::Pick &a, const search::Pick &b) {
            return a.lastPickedMSecsSinceEpoch < b.lastPickedMSecsSinceEpoch;
        });
    if (last == m_picks.end())
        return;
    ui::TreeView &tree = *m_window.controls().Tv;
    const int node = tree.findNode(NodeKeys::explanationKey(last->id));
    if (node == 0)
        return;
    if (const int group = tree.nodeParent(node))
        tree.setNodeExpanded(group, true);
    tree.setSelectedNode(node);
    tree.scrollTo(tree.currentIndex());
}

void LibrarySearch::searchFor(const QString &query)
{
    ui::SearchBox &box = *m_window.controls().TxtFind;
    box.setText(query);
    box.setFocus();
}

bool LibrarySearch::clearOnEscape()
{
    const NivloControls &c = m_window.controls();
    if (c.TxtFind->text().isEmpty() || c.STab->currentTab() != kBrowseTab)
        return false;
    c.TxtFind->clear();
    if (c.Tv->isVisible())
        c.Tv->setFocus();
    return true;
}

bool LibrarySearch::eventFilter(QObject *watched, QEvent *event)
{
    const NivloControls &c = m_window.controls();
    switch (event->type()) {
        case QEvent::KeyPress: {
            const auto &key = static_cast<const QKeyEvent &>(*event);
            if (!typesText(key, watched == c.Tv))
                break;
            c.TxtFind->setFocus();
            c.TxtFind->insert(key.text());
            return true;
        }
        case QEvent::InputMethod:
            composeInBox(static_cast<QInputMethodEvent &>(*event));
            return true;
        case QEvent::Paint:
            if (watched == c.Tv->viewport() && !m_treePainted) {
                m_treePainted = true;
                if (m_building)
                    m_buildTimer.start();
            }
            break;
        case QEvent::InputMethodQuery:
            answerForBox(static_cast<QWidget &>(*watched),
                         static_cast<QInputMethodQueryEvent &>(*event));
            return true;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

// The composition shows in the box while the focus stays where it was, as
// an input method ends a composition whose widget loses the focus; what it
// commits goes into the box, which then takes the focus.
void LibrarySearch::composeInBox(QInputMethodEvent &event)
{
    ui::SearchBox &box = *m_window.controls().TxtFind;
    if (!event.commitString().isEmpty())
        box.setFocus();
    QCoreApplication::sendEvent(&box, &event);
}

// The input method asks the focused tree or list where the text goes: the
// box answers, so that the candidates show beside it.
void LibrarySearch::answerForBox(QWidget &watched, QInputMethodQueryEvent &event)
{
    const ui::SearchBox &box = *m_window.controls().TxtFind;
    const QPoint offset = watched.mapFromGlobal(box.mapToGlobal(QPoint()));
    for (int bit = 0; bit < 32; ++bit) {
        const auto query = Qt::InputMethodQuery(1u << bit);
        if (!(event.queries() & query))
            continue;
        QVariant value = box.inputMethodQuery(query);
        if (query == Qt::ImEnabled)
            value = true;
        else if (value.typeId() == QMetaType::QRect)
            value = value.toRect().translated(offset);
        event.setValue(query, value);
    }
    event.accept();
}

void LibrarySearch::fuzzyToggled(bool on)
{
    UserSettings::setFuzzyPinyin(on);
    if (m_searching)
        showResults(currentResultId());
}

void LibrarySearch::textChanged(const QString &text)
{
    if (text.isEmpty()) {
        endSearch();
        return;
    }
    if (!m_searching)
        beginSearch();
    showResults(0);
}

void LibrarySearch::beginSearch()
{
    const NivloControls &c = m_window.controls();
    m_searching = true;
    m_treeWasShown = c.Tv->isVisibleTo(c.Tv->parentWidget());
    const int selected = c.Tv->selectedNode();
    m_keySelectedBefore = selected ? c.Tv->nodeKey(selected) : QString();
    c.Tv->hide();
    c.LstFound->show();
    c.LstFound->raise();
}

void LibrarySearch::endSearch()
{
    const NivloControls &c = m_window.controls();
    m_searching = false;
    m_hits.clear();
    c.LstFound->hide();
    c.LstFound->setRows({});
    c.Tv->setVisible(m_treeWasShown || c.Tv->isVisibleTo(c.Tv->parentWidget()));
    c.Tv->setSelectedNode(m_keySelectedBefore.isEmpty() ? 0 : c.Tv->findNode(m_keySelectedBefore));
}

void LibrarySearch::showResults(qint32 currentId)
{
    const NivloControls &c = m_window.controls();
    search::TypingSearch *typed = typing();
    m_hits = typed ? typed->find(c.TxtFind->text(), kResultLimit,
                                 search::FindOptions{c.chkFuzzy->isChecked()})
                   : std::vector<search::Hit>{};
    std::vector<ui::HighlightRow> rows;
    rows.reserve(m_hits.size());
    int current = 0;
    for (const search::Hit &hit : m_hits) {
        const search::Entry entry = m_entries->entry(hit.entry);
        if (entry.id == currentId)
            current = int(rows.size());
        rows.push_back(SearchEntries::resultRow(entry, hit));
    }
    c.LstFound->setRows(std::move(rows));
    if (current != 0)
        c.LstFound->setCurrentRow(current);
}

// The edit tab moves the tree's selection with the explanation it shows;
// back on the browse tab, that explanation is the current result where the
// list holds it, else the first result is, and the tree follows again.
void LibrarySearch::tabChanged()
{
    const NivloControls &c = m_window.controls();
    if (!m_searching || c.STab->currentTab() != kBrowseTab)
        return;
    const int node = c.Tv->selectedNode();
    const QString key = node ? c.Tv->nodeKey(node) : QString();
    int row = 0;
    for (std::size_t hit = 0; hit < m_hits.size(); ++hit)
        if (NodeKeys::explanationKey(m_index->id(m_hits[hit].entry)) == key)
            row = int(hit);
    c.LstFound->setCurrentRow(m_hits.empty() ? -1 : row);
    selectResult(c.LstFound->currentRow());
}

// The tree follows the list: its selected node is the current result's.
void LibrarySearch::selectResult(int row)
{
    ui::TreeView &tree = *m_window.controls().Tv;
    if (row < 0 || std::size_t(row) >= m_hits.size()) {
        tree.setSelectedNode(0);
        return;
    }
    const qint32 id = m_index->id(m_hits[std::size_t(row)].entry);
    tree.setSelectedNode(tree.findNode(NodeKeys::explanationKey(id)));
}

qint32 LibrarySearch::currentResultId() const
{
    const int row = m_window.controls().LstFound->currentRow();
    if (row < 0 || std::size_t(row) >= m_hits.size() || !m_index)
        return 0;
    return m_index->id(m_hits[std::size_t(row)].entry);
}

}  // namespace nivlo::dialogs
