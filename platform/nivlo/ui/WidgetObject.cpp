// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ui/WidgetObject.h"

#include "nivlo/automation/Error.h"

namespace nivlo::ui {

using automation::Error;
using automation::MemberTable;
using automation::Variant;

namespace {
QWidget &alive(const WidgetObject &object)
{
    // The QPointer turns null when Qt destroys the widget, so a caller still holding the object
    // gets ObjectRequired instead of a dangling reference.
    if (!object.widget())
        throw Error(automation::ErrorCode::ObjectRequired, QStringLiteral("WidgetObject"),
                    QStringLiteral("The window no longer exists"));
    return *object.widget();
}
}  // namespace

const MemberTable<WidgetObject> &WidgetObject::members()
{
    // Built on the first call and shared by later ones, so the accessors take the object as self.
    // Reading hWnd has a side effect: winId() gives the widget a native window if it has none.
    static const auto kTable =
        MemberTable<WidgetObject>()
            .getter(QStringLiteral("Name"),
                    [](WidgetObject &self) { return Variant(alive(self).objectName()); })
            .property(
                QStringLiteral("Caption"),
                [](WidgetObject &self) { return Variant(alive(self).windowTitle()); },
                [](WidgetObject &self, const Variant &value) {
                    alive(self).setWindowTitle(value.toString());
                })
            .getter(QStringLiteral("hWnd"),
                    [](WidgetObject &self) { return Variant(double(alive(self).winId())); });
    return kTable;
}

Variant widgetToVariant(QWidget *widget)
{
    // The shared pointer owns the wrapper, not the widget.
    return Variant(std::make_shared<WidgetObject>(widget));
}

}  // namespace nivlo::ui
