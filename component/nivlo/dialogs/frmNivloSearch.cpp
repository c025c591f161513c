// SPDX-License-Identifier: Apache-2.0
// The search on the library window's browse tab: the search box below the
// tree and the list of what it found in the tree's place (LibrarySearch),
// and Esc, which empties the box before it cancels.
#include "nivlo/dialogs/frmNivlo.h"

#include "nivlo/dialogs/DialogDesign.h"
#include "nivlo/dialogs/LibrarySearch.h"
#include "nivlo/ui/CheckBox.h"
#include "nivlo/ui/HighlightList.h"
#include "nivlo/ui/SearchBox.h"
#include "nivlo/ui/TabControl.h"
#include "nivlo/ui/TreeView.h"
#include "nivlo/ui/Twips.h"

#include <QKeyEvent>

namespace nivlo::dialogs {

using DialogDesign::named;

namespace {

// The row below the tree, in twips: the box and the check box beside it.
constexpr int kSearchRowLeft = 90;
constexpr int kSearchRowTop = 3540;
constexpr int kSearchRowWidth = 5535;
constexpr int kSearchRowHeight = 300;
constexpr int kFuzzyCheckGap = 90;

}  // namespace

// The box spans the tree's width in the room below it, less the fuzzy
// pinyin check box at its right; the list has the tree's place.
void frmNivlo::createSearch()
{
    NivloControls &c = m_controls;
    QWidget *browse = c.STab->page(0);
    c.TxtFind = named(new ui::SearchBox(browse), QStringLiteral("TxtFind"));
    c.chkFuzzy = named(new ui::CheckBox(browse), QStringLiteral("chkFuzzy"));
    c.chkFuzzy->setText(QStringLiteral("模糊拼音"));
    placeSearchRow();
    // The list has the tree's font as well as its place.
    c.LstFound = new ui::HighlightList(browse);
    c.LstFound->setObjectName(QStringLiteral("LstFound"));
    c.LstFound->setGeometry(c.Tv->geometry());
    m_search = new LibrarySearch(*this);
}

void frmNivlo::setSearchCaptions()
{
    const NivloControls &c = m_controls;
    DialogDesign::setTranslatedCaptions({
        {[&c](const QString &text) { c.TxtFind->setPlaceholderText(text); },
         u"输入代码、摘要或拼音首字母查找"},
        {[&c](const QString &text) { c.chkFuzzy->setText(text); }, u"模糊拼音"},
        {[&c](const QString &text) { c.chkFuzzy->setToolTip(text); },
         u"z 和 zh、c 和 ch、s 和 sh、n 和 l、f 和 h、an 和 ang、en 和 eng、in 和 ing 不加区分"},
    });
    placeSearchRow();
}

// The check box takes the width its caption needs, the box the rest.
void frmNivlo::placeSearchRow()
{
    const NivloControls &c = m_controls;
    const double checkWidth = ui::twipsFromPixelsX(c.chkFuzzy->sizeHint().width());
    const double boxWidth = kSearchRowWidth - checkWidth - kFuzzyCheckGap;
    ui::setGeometryTwips(c.TxtFind, kSearchRowLeft, kSearchRowTop, boxWidth, kSearchRowHeight);
    ui::setGeometryTwips(c.chkFuzzy, kSearchRowLeft + boxWidth + kFuzzyCheckGap, kSearchRowTop,
                         checkWidth, kSearchRowHeight);
}

void frmNivlo::searchLibraryLoaded()
{
    m_search->libraryLoaded();
}

void frmNivlo::openWhereLeftOff()
{
    m_search->openWhereLeftOff();
    if (!m_state.InitialQuery.isEmpty())
        m_search->searchFor(m_state.InitialQuery);
}

void frmNivlo::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        m_search->clearOnEscape()) {
        event->accept();
        return;
    }
    ui::Form::keyPressEvent(event);
}

}  // namespace nivlo::dialogs
