// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/automation/MemberTable.h"

namespace nivlo::ledger::shell {

// "Q7CHMResTool.ClsCHMHelp": ShowHELP(help id, 0, text, number, text,
// number) opens the help window on the topic of the help id, in the login's
// language. The other arguments select nothing in the bundled help.
class HelpTool : public automation::Dispatchable<HelpTool>
{
public:
    static const automation::MemberTable<HelpTool> &members();
};

}  // namespace nivlo::ledger::shell
