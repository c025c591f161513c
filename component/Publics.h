#pragma once

#include <QtGlobal>

// Helpers of the component shared by both dialogs.
namespace nivlo::Publics {

// Counts the live WaitCursor objects; the first shows the hourglass pointer,
// the end of the last restores the default pointer.
void BeginWait();
void EndWait();
qint32 WaitCount();

}  // namespace nivlo::Publics
