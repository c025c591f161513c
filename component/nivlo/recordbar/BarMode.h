// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/framework/RecordList.h"
#include "nivlo/toolbar/ToolBar.h"

#include <QString>

// The mode machine of the record toolbar's tool band: browse, adding and
// editing, read from the captions of the add and edit tools. It keeps no
// state of its own; the position belongs to the dialog.
namespace nivlo::recordbar {

// What the dialog does after a tool click.
enum BarAction : qint32 {
    BarNone = 0,    // nothing
    BarShow = 1,    // show the current row, fields locked
    BarAdd = 2,     // start adding a row
    BarEdit = 3,    // start editing the current row
    BarSave = 4,    // save the added or edited row, then SetBarBrowse
    BarDelete = 5,  // delete the current row, then SetBarBrowse
};

// Puts the band into browse state for the dialog's list; stores a new empty
// list into rows when it holds none.
void SetBarBrowse(toolbar::ToolBar &bar, const QString &bandKey, framework::RecordListPtr &rows);

// Rewrites the band for a click on the tool of that key, moves position
// (1-based, 0 for none) for the navigation tools and returns the action.
// A missing band or tool raises; the writes made before stay.
BarAction ChangeBarMode(toolbar::ToolBar &bar,
                        const QString &bandKey,
                        const QString &toolKey,
                        qint32 rowCount,
                        qint32 &position);

// Whether the band is adding or editing: only then is its save tool enabled.
bool isAddingOrEditing(toolbar::ToolBar &bar, const QString &bandKey);

// Whether pressing the tool now ends the add or edit in progress without
// saving: the enabled add tool while adding, the edit tool while editing,
// both captioned "cancel" then.
bool cancelsAddOrEdit(toolbar::ToolBar &bar, const QString &bandKey, const toolbar::Tool &tool);

// The edit and delete tools act on the row shown: while the dialog shows
// none, in browse state, both are disabled. The other tools are kept.
void disableRowTools(toolbar::ToolBar &bar, const QString &bandKey);

}  // namespace nivlo::recordbar
