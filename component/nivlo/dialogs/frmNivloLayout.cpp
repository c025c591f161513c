// SPDX-License-Identifier: Apache-2.0
// The library window made resizable: its size as arranged is its minimum;
// the tab control, the tree, the result list and the search box grow with
// it, the buttons and the fuzzy pinyin check box keep to its right edge and
// the toolbar to the bottom of the edit tab. The size the user gave it is
// remembered for the user.
#include "nivlo/dialogs/frmNivlo.h"

#include "nivlo/dialogs/UserSettings.h"
#include "nivlo/ui/AnchorLayout.h"
#include "nivlo/ui/CheckBox.h"
#include "nivlo/ui/CommandButton.h"
#include "nivlo/ui/Frame.h"
#include "nivlo/ui/HighlightList.h"
#include "nivlo/ui/SearchBox.h"
#include "nivlo/ui/TabControl.h"
#include "nivlo/ui/TreeView.h"

#include <QScreen>

#include <initializer_list>

namespace nivlo::dialogs {

using ui::AnchorLayout;

// The end of the load sequence, once ArrangeWindow has placed everything.
void frmNivlo::makeResizable()
{
    const NivloControls &c = m_controls;
    if (!m_anchors) {
        using Controls = std::initializer_list<QWidget *>;
        m_anchors = new AnchorLayout(this);
        for (QWidget *button : Controls{c.btnOk, c.btnCancel, c.btnPrint, c.btnRefresh})
            m_anchors->add(button, AnchorLayout::FollowRight);
        for (QWidget *grows : Controls{c.STab, c.Tv, c.LstFound})
            m_anchors->add(grows, AnchorLayout::GrowWide | AnchorLayout::GrowTall);
        for (QWidget *bottom : Controls{c.TxtFind, c.BarFrame})
            m_anchors->add(bottom, AnchorLayout::FollowBottom | AnchorLayout::GrowWide);
        m_anchors->add(c.chkFuzzy, AnchorLayout::FollowBottom | AnchorLayout::FollowRight);
    }
    m_anchors->takeLayout();
    const std::optional<QSize> remembered = UserSettings::windowSize(objectName());
    if (!remembered)
        return;
    QSize size = remembered->expandedTo(minimumSize());
    if (const QScreen *screen = this->screen())
        size = size.boundedTo(screen->availableGeometry().size()).expandedTo(minimumSize());
    resize(size);
}

// The window's unload.
void frmNivlo::rememberSize()
{
    UserSettings::setWindowSize(objectName(), size());
}

}  // namespace nivlo::dialogs
