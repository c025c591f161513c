/*
 * Gives dialogs a common form font, builds named command buttons and applies translated captions
 * from a list of steps.
 */
#include "dialogs/DialogDesign.h"

#include "login/MMTS.h"
#include "platform/ui/HandlerErrors.h"

#include <QWidget>

namespace nivlo::DialogDesign {

void setFormFont(QWidget *form)
{
    QFont font(FontName);
    font.setPointSizeF(FormPointSize);
    form->setFont(font);
}

ui::CommandButton *button(QWidget *parent,
                          const QString &name,
                          const QString &caption,
                          ui::CommandButton::Role role)
{
    auto *control = named(new ui::CommandButton(parent, role), name);
    control->setText(caption);
    return control;
}

void setTranslatedCaptions(const std::vector<CaptionStep> &steps)
{
    // Translation runs inside the guard too, so a failure costs only its own caption. The source
    // must be null-terminated UTF-16.
    for (const auto &[apply, source] : steps)
        ui::skippingErrors([&] { apply(MMTS::TranslateText(QString::fromUtf16(source))); });
}

}  // namespace nivlo::DialogDesign
