// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/shell/Notation.h"

#include "nivlo/ledger/shell/NotationDialog.h"

#include <QApplication>

namespace nivlo::ledger::shell {

using automation::Args;
using automation::Variant;

// Keeps a text for automation callers and shows it on request. Setting Text only stores it;
// ShowDialog hands it to a new dialog, so the text has to be set before the call.
void Notation::ShowDialog(const QString &caption)
{
    // Over the window that asked, so that it stays modal to it.
    NotationDialog dialog(m_text, caption, QApplication::activeWindow());
    // Returns only when the user has closed the window, which holds up the automation caller as
    // well.
    dialog.exec();
}

const automation::MemberTable<Notation> &Notation::members()
{
    static const auto kTable =
        automation::MemberTable<Notation>()
            .property(
                QStringLiteral("Text"), [](Notation &self) { return Variant(self.m_text); },
                [](Notation &self, const Variant &value) { self.m_text = value.toString(); })
            .method(QStringLiteral("ShowDialog"), 0, 1, [](Notation &self, Args &args) {
                // A caption left out becomes an empty string.
                self.ShowDialog(automation::argAt(args, 0).isMissing()
                                    ? QString()
                                    : automation::argAt(args, 0).toString());
                return Variant();
            });
    return kTable;
}

}  // namespace nivlo::ledger::shell
