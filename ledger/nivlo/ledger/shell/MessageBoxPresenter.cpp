// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/shell/MessageBoxPresenter.h"

#include "nivlo/ui/MessageBox.h"
#include "nivlo/ui/WidgetObject.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>

namespace nivlo::ledger::shell {

namespace {

void showBox(ui::MessageIcon icon, const QString &text, const QString &details = {})
{
    ui::MessageRequest request;
    request.text = text;
    request.title = QCoreApplication::translate("ledger", "Orvane提示");
    request.icon = icon;
    request.details = details;
    ui::MessageBox::ask(QApplication::activeWindow(), request);
}

// Selects the whole text of an edit control; false for any other widget.
template<class Edit>
bool selectAllOf(QWidget *widget)
{
    auto *edit = qobject_cast<Edit *>(widget);
    if (!edit)
        return false;
    edit->selectAll();
    // A mouse click that gave the focus places the cursor after this call;
    // selecting once more when the click is done keeps the text selected.
    QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    return true;
}

bool selectText(QWidget *widget)
{
    return selectAllOf<QLineEdit>(widget) || selectAllOf<QTextEdit>(widget) ||
           selectAllOf<QPlainTextEdit>(widget);
}

}  // namespace

void MessageBoxPresenter::presentError(const automation::Error &error)
{
    const QString details = QCoreApplication::translate("ledger", "错误号：%1\n来源：%2")
                                .arg(error.number())
                                .arg(error.source());
    std::fprintf(stderr, "nivlo: error %d (%s): %s\n", int(error.number()),
                 qUtf8Printable(error.source()), qUtf8Printable(error.description()));
    std::fflush(stderr);
    const QString text =
        error.description().isEmpty()
            ? QCoreApplication::translate("ledger", "发生了错误 %1。").arg(error.number())
            : error.description();
    showBox(ui::MessageIcon::Critical, text, details);
}

void MessageBoxPresenter::presentMessage(const QString &message)
{
    showBox(ui::MessageIcon::Information, message);
}

void MessageBoxPresenter::textGotFocus(const automation::Variant &textBox)
{
    if (!textBox.isObject())
        return;
    auto widgetObject = std::dynamic_pointer_cast<ui::WidgetObject>(textBox.toObject());
    QWidget *widget = widgetObject ? widgetObject->widget() : nullptr;
    if (!widget || selectText(widget))
        return;
    // A text box of several parts: its edit control inside.
    for (QWidget *child : widget->findChildren<QWidget *>()) {
        if (selectText(child))
            return;
    }
}

}  // namespace nivlo::ledger::shell
