// SPDX-License-Identifier: Apache-2.0
#include "nivlo/component/ExplanationCompleterObject.h"

#include "nivlo/automation/Error.h"
#include "nivlo/ui/WidgetObject.h"

#include <QLineEdit>

namespace nivlo::component {

using automation::Args;
using automation::MemberTable;
using automation::Variant;

ExplanationCompleterObject::ExplanationCompleterObject()
{
    // The sender is a member, so the connection ends with this object and the captured pointer
    // cannot outlive it. The signal comes after the editor's setText: a client handling the
    // editor's textChanged still sees the previous id and text here.
    QObject::connect(&m_completer, &ExplanationCompleter::accepted,
                     [this](qint32 id, const QString &text) {
                         m_acceptedId = id;
                         m_acceptedText = text;
                     });
}

void ExplanationCompleterObject::attach(const Variant &editor)
{
    // Cleared before the argument is checked: after a TypeMismatch they read 0 and "", while the
    // completer keeps the editor it had.
    m_acceptedId = 0;
    m_acceptedText.clear();
    // A call without an argument, Empty and Null all detach.
    if (editor.isMissing() || editor.isEmpty() || editor.isNull()) {
        m_completer.attach(nullptr);
        return;
    }
    // The cast gives null for any other kind of widget, which raises the error below.
    auto *lineEdit = qobject_cast<QLineEdit *>(editor.toObjectOf<ui::WidgetObject>()->widget());
    if (!lineEdit)
        throw automation::Error(automation::ErrorCode::TypeMismatch,
                                QStringLiteral("ExplanationCompleter.Attach"),
                                QStringLiteral("The editor is not a line edit"));
    // This also lets go of the editor attached before, so a client can move from cell to cell
    // without detaching first.
    m_completer.attach(lineEdit);
}

const MemberTable<ExplanationCompleterObject> &ExplanationCompleterObject::members()
{
    using Self = ExplanationCompleterObject;
    static const auto kTable = MemberTable<Self>()
                                   .method(QStringLiteral("Attach"), 0, 1,
                                           [](Self &self, Args &args) {
                                               // Attach takes zero or one argument, so the argument
                                               // is fetched through argAt and attach() sorts out a
                                               // missing one.
                                               self.attach(automation::argAt(args, 0));
                                               return Variant();
                                           })
                                   .method(QStringLiteral("Reload"), 0, 0,
                                           [](Self &self, Args &) {
                                               // Only marks the library stale; the host is asked at
                                               // the next text typed into the editor.
                                               self.m_completer.reload();
                                               return Variant();
                                           })
                                   .getter(QStringLiteral("AcceptedID"),
                                           [](Self &self) { return Variant(self.m_acceptedId); })
                                   .getter(QStringLiteral("AcceptedText"),
                                           [](Self &self) { return Variant(self.m_acceptedText); });
    return kTable;
}

}  // namespace nivlo::component
