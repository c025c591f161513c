// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/framework/RecordList.h"

#include <QString>

namespace nivlo::dialogs {

// Both dialogs keep a current row by its id and its 1-based position in
// their list; these find one from the other.

// The id under idKey of the row at position (1 to the list's count).
qint32 idAtPosition(const framework::RecordList &list, qint32 position, const QString &idKey);
// The position of the first row whose idKey equals id, 0 for none.
qint32 positionOfId(const framework::RecordList &list, const QString &idKey, qint32 id);
// The first row whose idKey equals id where it carries the field versionKey
// (the version a host's row was read at), else null.
framework::RecordFieldsPtr versionedRowOfId(const framework::RecordList &list,
                                            const QString &idKey,
                                            qint32 id,
                                            const QString &versionKey);

}  // namespace nivlo::dialogs
