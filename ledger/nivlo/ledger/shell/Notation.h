// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/automation/MemberTable.h"

#include <QString>

namespace nivlo::ledger::shell {

// "OVNotation.Notation": keeps a text (property Text) and shows it with
// ShowDialog(caption) in a modal window that can print it, save it as PDF
// and copy it.
class Notation : public automation::Dispatchable<Notation>
{
public:
    void ShowDialog(const QString &caption);

    static const automation::MemberTable<Notation> &members();

private:
    QString m_text;
};

}  // namespace nivlo::ledger::shell
