// SPDX-License-Identifier: Apache-2.0
// The record toolbar's parts of the library window: its set-up inside the
// load sequence, its hosting in BarFrame, its call at every activation, its
// captions after the window's own, and the keys the window's key preview
// sees.
#include "nivlo/dialogs/frmNivlo.h"

#include "nivlo/dialogs/DialogDesign.h"
#include "nivlo/toolbar/ToolBar.h"
#include "nivlo/ui/Frame.h"
#include "nivlo/ui/TabControl.h"
#include "nivlo/recordbar/RecordBarEvents.h"
#include "nivlo/recordbar/RecordBarSetup.h"

namespace nivlo::dialogs {

// The designed toolbar on the edit tab, and its tool clicks.
void frmNivlo::createRecordBar()
{
    NivloControls &c = m_controls;
    c.Bar = new toolbar::ToolBar(c.STab->page(1));
    c.Bar->setObjectName(QStringLiteral("Bar"));
    recordbar::designRecordBar(*c.Bar, recordbar::RecordBarKind::Library);
    m_barEvents =
        new recordbar::RecordBarEvents(*c.Bar, [this](toolbar::Tool &tool) { BarToolClick(tool); });
}

// ArrangeWindow, before BarFrame is placed: the toolbar's set-up.
void frmNivlo::PrepareRecordBar()
{
    recordbar::PrepareRecordBar(*m_controls.Bar);
}

// ArrangeWindow, once BarFrame is placed: lays the toolbar out and hosts it
// in BarFrame. The window opens on the browse tab, where the tool band and
// its shortcuts are out of reach as after every change to that tab.
void frmNivlo::hostRecordBar()
{
    m_controls.Bar->prepareHosting();
    m_controls.Bar->hostIn(m_controls.BarFrame);
    showRecordBarForTab();
}

void frmNivlo::showRecordBarForTab()
{
    recordbar::showToolBandForTab(*m_controls.Bar, m_controls.STab->currentTab());
}

// The end of every activation.
void frmNivlo::activateRecordBar()
{
    m_controls.Bar->activate();
}

// The last steps of SetCaptions, each assignment on its own.
void frmNivlo::setRecordBarCaptions()
{
    recordbar::setRecordBarCaptions(*m_controls.Bar, recordbar::RecordBarKind::Library);
}

// Every key of the window before its focused control; a key code set to 0
// consumes the key. An error of the help key reaches the form, which reports it.
void frmNivlo::keyDown(qint16 &keyCode, qint16 &shift)
{
    DialogDesign::takeTabSwitchKey(*m_controls.STab, keyCode, shift);
    takeEnterWhileEditing(keyCode, shift);
    if (keyCode != 0)
        m_barEvents->KeyDown(keyCode, shift);
}

void frmNivlo::keyUp(qint16 &keyCode, qint16 &shift)
{
    m_barEvents->KeyUp(keyCode, shift);
}

}  // namespace nivlo::dialogs
