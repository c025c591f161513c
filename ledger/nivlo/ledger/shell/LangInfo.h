// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/automation/MemberTable.h"

namespace nivlo::ledger::shell {

// "Q7LangInfo.LangInfo": tells the installation's language as the property
// CurrentLanguage ("CHS", "CHT" or "EN").
class LangInfo : public automation::Dispatchable<LangInfo>
{
public:
    static const automation::MemberTable<LangInfo> &members();
};

}  // namespace nivlo::ledger::shell
