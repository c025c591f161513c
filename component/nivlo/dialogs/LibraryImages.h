// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ui/ImageList.h"

// The image list of both library dialogs: six 16 x 16 images keyed "Close",
// "Open" (a closed and an open folder), "DW" (a group of cards), "BM" (a
// bookmark), "GR" (a person) and "Item" (a written sheet). The trees use
// "DW" and "Item".
namespace nivlo::dialogs::LibraryImages {

ui::ImageListPtr imageList();
// The picture of the group lookup button beside the group box.
QPixmap lookupPicture();

}  // namespace nivlo::dialogs::LibraryImages
