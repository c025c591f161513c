// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QIcon>
#include <QString>

namespace nivlo::recordbar {

// The 16 x 16 picture of a record tool, drawn for its key: arrows for the
// navigation tools, a plus for adding, a pencil, a disk and a cross.
QIcon recordToolPicture(const QString &key);

}  // namespace nivlo::recordbar
