// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>
#include <QtGlobal>

// Helpers of the component shared by both dialogs.
namespace nivlo::common::Publics {

// Counts the live WaitCursor objects; the first shows the hourglass pointer,
// the end of the last restores the default pointer.
void BeginWait();
void EndWait();
qint32 WaitCount();

// The text without the blanks (spaces alone) before and after it, as input
// checks trim what the user typed.
QString trimBlanks(const QString &text);

}  // namespace nivlo::common::Publics
