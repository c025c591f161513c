// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"
#include "nivlo/automation/MemberTable.h"

#include <QPointer>
#include <QWidget>

namespace nivlo::ui {

// A window or control handed to a host component inside a Variant (a form to
// the font loader, a text box to the error reporter). Hosts that know Qt take
// the widget itself; late-bound callers see Name, Caption and hWnd.
class NIVLO_PLATFORM_EXPORT WidgetObject : public automation::Dispatchable<WidgetObject>
{
public:
    explicit WidgetObject(QWidget *widget) : m_widget(widget) {}
    // The widget, or nullptr once it has been destroyed.
    QWidget *widget() const { return m_widget.data(); }

    static const automation::MemberTable<WidgetObject> &members();

private:
    QPointer<QWidget> m_widget;
};

// The widget as a window object in a Variant, as the component hands its
// forms and text boxes to the host (the font loader's SetFrmFont, the error
// presenter's textGotFocus) and as a client hands its line edit to the
// late-bound "Nivlo.ExplanationCompleter". The object does not own the widget.
NIVLO_PLATFORM_EXPORT automation::Variant widgetToVariant(QWidget *widget);

}  // namespace nivlo::ui
