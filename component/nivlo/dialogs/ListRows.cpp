// SPDX-License-Identifier: Apache-2.0
#include "nivlo/dialogs/ListRows.h"

namespace nivlo::dialogs {

// Turns a row's position into its id and an id back into a position by scanning the list from the
// top, with 0 free to mean not found because positions start at 1.
qint32 idAtPosition(const framework::RecordList &list, qint32 position, const QString &idKey)
{
    return list.field(idKey).value(position).toInt32();
}

qint32 positionOfId(const framework::RecordList &list, const QString &idKey, qint32 id)
{
    const framework::RecordList::Field ids = list.field(idKey);
    for (qint32 position = 1; position <= list.Count(); ++position) {
        if (ids.value(position).equals(id))
            return position;
    }
    return 0;
}

framework::RecordFieldsPtr versionedRowOfId(const framework::RecordList &list,
                                            const QString &idKey,
                                            qint32 id,
                                            const QString &versionKey)
{
    const qint32 position = positionOfId(list, idKey, id);
    if (position == 0)
        return nullptr;
    framework::RecordFieldsPtr row = list.Item(position);
    // A row that is found but lacks versionKey gives the same null as no row, so the caller cannot
    // tell the two apart.
    return row->contains(versionKey) ? row : nullptr;
}

}  // namespace nivlo::dialogs
