// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/automation/MemberTable.h"
#include "nivlo/component/ExplanationCompleter.h"

namespace nivlo::component {

// ExplanationCompleter for a client that creates objects by registered name
// and calls them late-bound, registered as "Nivlo.ExplanationCompleter":
// Attach(editor) completes in the line edit handed as a window object
// (ui::WidgetObject), Attach() with nothing or Empty completes nowhere,
// Reload reads the library afresh before the next completion, and
// AcceptedID and AcceptedText tell the explanation last taken into the
// editor attached (0 and "" until one is). The collect flag of what was
// taken is ExpView's NivloIsCollect.
class ExplanationCompleterObject : public automation::Dispatchable<ExplanationCompleterObject>
{
public:
    ExplanationCompleterObject();

    ExplanationCompleter &completer() { return m_completer; }
    static const automation::MemberTable<ExplanationCompleterObject> &members();

private:
    void attach(const automation::Variant &editor);

    ExplanationCompleter m_completer;
    qint32 m_acceptedId = 0;
    QString m_acceptedText;
};

}  // namespace nivlo::component
