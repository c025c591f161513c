// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/framework/ReturnCollection.h"

#include <QString>

// The dialog drivers of module gvch: each opens the library window on a
// fresh shared instance with a new return object, waits for the user's
// choice, then unloads and releases the window. They catch no errors: an
// error of the window's load reaches their caller, and so does the refusal
// of an opening while the window is showing.
namespace nivlo::component::gvch {

// Raised by an opening while the library window is already showing.
inline constexpr qint32 kLibraryAlreadyOpen = 16391;

// The chosen explanation's text, "" without a confirmed choice; a confirmed
// choice also stores its collect flag. The window's search box opens
// holding initialQuery.
QString PickExpText(const QString &initialQuery = {});
// The return object of the opening, confirmed or not.
framework::ReturnCollectionPtr PickExpObject(const QString &initialQuery = {});

// The collect flag of the explanation last confirmed through PickExpText;
// false until then, kept while the component stays loaded.
void SetCollectFlag(bool &flag);
bool GetCollectFlag();

}  // namespace nivlo::component::gvch
