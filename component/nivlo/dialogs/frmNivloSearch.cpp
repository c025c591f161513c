// The search on the library window's browse tab: the search box below the
// tree and the list of what it found in the tree's place (LibrarySearch),
// and Esc, which empties the box before it cancels.
#include "nivlo/dialogs/frmNivlo.h"

#include "nivlo/dialogs/DialogDesign.h"
#include "nivlo/dialogs/LibrarySearch.h"
#include "nivlo/ui/HighlightList.h"
#include "nivlo/ui/SearchBox.h"
#include "nivlo/ui/TabControl.h"
#include "nivlo/ui/TreeView.h"
#include "nivlo/ui/Twips.h"

#include <QKeyEvent>

namespace nivlo::dialogs {

using DialogDesign::named;

// The box spans the tree's width in the room below it; the list has the
// tree's place.
void frmNivlo::createSearch()
{
    NivloControls &c = m_controls;
    QWidget *browse = c.STab->page(0);
    c.TxtFind = named(new ui::SearchBox(browse), QStringLiteral("TxtFind"));
    ui::setGeometryTwips(c.TxtFind, 90, 3540, 5535, 300);
    // The list has the tree's font as well as its place.
    c.LstFound = new ui::HighlightList(browse);
    c.LstFound->setObjectName(QStringLiteral("LstFound"));
    c.LstFound->setGeometry(c.Tv->geometry());
    m_search = new LibrarySearch(*this);
}

void frmNivlo::setSearchCaptions()
{
    DialogDesign::setTranslatedCaptions({
        {[this](const QString &text) { m_controls.TxtFind->setPlaceholderText(text); },
         u"输入代码、摘要或拼音首字母查找"},
    });
}

void frmNivlo::searchLibraryLoaded()
{
    m_search->libraryLoaded();
}

void frmNivlo::openWhereLeftOff()
{
    m_search->openWhereLeftOff();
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
