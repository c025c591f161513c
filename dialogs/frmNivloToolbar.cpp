// The record toolbar's parts of the library window: its set-up inside the
// load sequence, its hosting in BarFrame, its call at every activation, its
// captions after the window's own, and the keys the window's key preview
// sees. The toolbar itself and its frame's placing come in here.
#include "dialogs/frmNivlo.h"

namespace nivlo {

// ArrangeWindow, before BarFrame is placed: the toolbar's set-up.
void frmNivlo::PrepareRecordBar()
{}

// ArrangeWindow, once BarFrame is placed: lays the toolbar out and hosts it
// in BarFrame.
void frmNivlo::HostRecordBar()
{}

// The end of every activation.
void frmNivlo::ActivateRecordBar()
{}

// The last steps of SetCaptions, each assignment on its own.
void frmNivlo::SetRecordBarCaptions()
{}

// Every key of the window before its focused control; a key code set to 0
// consumes the key.
void frmNivlo::keyDown(qint16 &keyCode, qint16 &shift)
{
    ui::Form::keyDown(keyCode, shift);
}

void frmNivlo::keyUp(qint16 &keyCode, qint16 &shift)
{
    ui::Form::keyUp(keyCode, shift);
}

}  // namespace nivlo
