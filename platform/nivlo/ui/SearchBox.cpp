// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ui/SearchBox.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>

namespace nivlo::ui {

namespace {

// Gives the result view first call on the plain up, down and page keys while it is visible; the
// line edit handles the other keys itself.
bool movesThroughResults(const QKeyEvent &event)
{
    switch (event.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // Keypad arrows carry KeypadModifier, so that flag is masked out; with Shift or Ctrl
            // held the key stays with the line edit.
            return (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        default:
            return false;
    }
}

}  // namespace

SearchBox::SearchBox(QWidget *parent) : QLineEdit(parent)
{
    setClearButtonEnabled(true);
}

void SearchBox::keyPressEvent(QKeyEvent *event)
{
    if (m_results && m_results->isVisible() && movesThroughResults(*event)) {
        QCoreApplication::sendEvent(m_results, event);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace nivlo::ui
