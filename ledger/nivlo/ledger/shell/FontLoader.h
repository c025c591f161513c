// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/automation/MemberTable.h"

namespace nivlo::ledger::shell {

// "FrmRes.FrmResLoader": the fonts of a language. SetFrmFont gives a form
// (a ui::WidgetObject) and all its controls the language's face;
// GetQ7FontProps answers a RecordFields with "Font.Name" and "Font.Charset".
// An empty or unknown language code gets the fonts of simplified Chinese, in
// which the component's texts then stay.
class FontLoader : public automation::Dispatchable<FontLoader>
{
public:
    static const automation::MemberTable<FontLoader> &members();
};

}  // namespace nivlo::ledger::shell
