// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/toolbar/ToolBar.h"

#include <QString>

#include <vector>

// The designed state of the record toolbar that both maintenance dialogs
// carry: its bands, their tools and the toolbar's own list of tools, with
// the Chinese source texts of the captions and tooltips.
namespace nivlo::recordbar {

enum class RecordBarKind { Library, Group };

inline const QString kToolBandKey = QStringLiteral("Bandtool");

struct RecordToolDesign
{
    QString key;
    QString caption;
    QString toolTip;
    qint32 shortcutCode;
    QString description;
};

struct BandToolDesign
{
    QString key;
    bool beginsGroup;
};

struct RecordBandDesign
{
    QString key;
    QString caption;
    toolbar::Band::Type type;
    std::vector<BandToolDesign> tools;
};

struct RecordBarDesign
{
    std::vector<RecordBandDesign> bands;  // in band order, from 0
    std::vector<QString> ownTools;        // the toolbar's own list, in order
};

const RecordBarDesign &recordBarDesign(RecordBarKind kind);
// The tool of that key; every key of the designs has one.
const RecordToolDesign &recordToolDesign(const QString &key);

// Gives an empty toolbar the designed bands, tools and own list.
void designRecordBar(toolbar::ToolBar &bar, RecordBarKind kind);

}  // namespace nivlo::recordbar
