// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ui/Label.h"

#include <QEvent>

namespace nivlo::ui {

// Calls adjustSize() after each setCaption() and each font change, once QLabel has handled it; a
// plain setText() does not.
Label::Label(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Label::setCaption(const QString &caption)
{
    setText(caption);
    adjustSize();
}

void Label::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        adjustSize();
}

}  // namespace nivlo::ui
