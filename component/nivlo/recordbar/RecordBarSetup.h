// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/toolbar/ToolBar.h"
#include "nivlo/recordbar/RecordBarDesign.h"

#include <QRectF>

// Setting the record toolbar up when a dialog loads, and its translated
// captions.
namespace nivlo::recordbar {

// Customisation texts, font and the tool band's settings. Errors (of the
// font loader, for one) are not handled: they abandon the dialog's load.
void PrepareRecordBar(toolbar::ToolBar &bar);

// The whole set-up of a dialog that lets the toolbar place its own frame:
// PrepareRecordBar, then the frame placed by recordBarFrameRect in the area
// of width x height twips, then the toolbar hosted in the frame.
void BuildRecordBar(toolbar::ToolBar &bar, QWidget &frame, qint32 width, qint32 height);

// Where the frame of the toolbar goes in an area of width x height twips:
// 362 x 45 pixels, centred across the area, 30 twips above its bottom edge.
QRectF recordBarFrameRect(qint32 areaWidth,
                          qint32 areaHeight,
                          double twipsPerPixelX,
                          double twipsPerPixelY);

// The tool band (band 1) is shown while a tab other than the browse tab 0
// shows, and hidden on the browse tab, where its shortcuts do not act.
void showToolBandForTab(toolbar::ToolBar &bar, int currentTab);

// Writes the translated captions of the designed toolbar: the toolbar's own
// list of tools, then each band's caption followed by its tools' captions
// and tooltips. Each assignment runs on its own; a failing one is skipped.
void setRecordBarCaptions(toolbar::ToolBar &bar, RecordBarKind kind);

}  // namespace nivlo::recordbar
