// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/shell/HelpTool.h"

#include "nivlo/ledger/shell/HelpWindow.h"

namespace nivlo::ledger::shell {

// Maps the automation call ShowHELP to the shared help window: the first of its one to six
// arguments picks the topic, and the caller gets an empty result.
const automation::MemberTable<HelpTool> &HelpTool::members()
{
    static const auto kTable = automation::MemberTable<HelpTool>().method(
        QStringLiteral("ShowHELP"), 1, 6, [](HelpTool &, automation::Args &args) {
            HelpWindow::showTopic(args[0].value().toInt32(), loginLanguage());
            return automation::Variant();
        });
    return kTable;
}

}  // namespace nivlo::ledger::shell
