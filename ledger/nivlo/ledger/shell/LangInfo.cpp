// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/shell/LangInfo.h"

#include "nivlo/ledger/shell/Language.h"

namespace nivlo::ledger::shell {

// Offers the installation's language as a property with a getter only, worked out anew at each
// read and answered as its code.
const automation::MemberTable<LangInfo> &LangInfo::members()
{
    static const auto kTable = automation::MemberTable<LangInfo>().getter(
        QStringLiteral("CurrentLanguage"),
        [](LangInfo &) { return automation::Variant(codeOf(installationLanguage())); });
    return kTable;
}

}  // namespace nivlo::ledger::shell
