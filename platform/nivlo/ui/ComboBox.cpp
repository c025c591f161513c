// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ui/ComboBox.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace nivlo::ui {

namespace {
// Adds item data, a locked state and find-as-you-type to a drop-down list. Key presses and text
// committed by an input method meet in findTyped(), which extends or restarts the query and
// selects the match. The input handlers each test the lock themselves, while selection from code
// still works on a locked box.
constexpr int kItemDataRole = Qt::UserRole;
}

ComboBox::ComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    setAttribute(Qt::WA_InputMethodEnabled);
}

int ComboBox::addItem(const QString &text)
{
    // Qt selects the first item added to an empty box; a list box keeps
    // "no selection" until one is chosen.
    const int selected = currentIndex();
    QComboBox::addItem(text);
    if (selected < 0)
        setCurrentIndex(-1);
    return count() - 1;
}

qint32 ComboBox::itemData(int index) const
{
    // An item without data gives 0, as an invalid QVariant converts to that.
    return QComboBox::itemData(index, kItemDataRole).toInt();
}

void ComboBox::setItemData(int index, qint32 data)
{
    QComboBox::setItemData(index, data, kItemDataRole);
}

QStringList ComboBox::itemTexts() const
{
    QStringList texts;
    for (int item = 0; item < count(); ++item)
        texts << itemText(item);
    return texts;
}

bool ComboBox::setText(const QString &text)
{
    const int index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return false;
    setCurrentIndex(index);
    return true;
}

QColor ComboBox::backColor() const
{
    return palette().color(QPalette::Base);
}

void ComboBox::setBackColor(const QColor &color)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Base, color);
    // Styles may paint a box that is not editable in the Button colour, so both roles are set.
    colours.setColor(QPalette::Button, color);
    setPalette(colours);
}

void ComboBox::showPopup()
{
    if (!m_locked)
        QComboBox::showPopup();
}

void ComboBox::keyPressEvent(QKeyEvent *event)
{
    // Locked, the box still lets Tab, Enter and Esc go on to the dialog.
    if (m_locked) {
        event->ignore();
        return;
    }
    // Without a finder, typed keys stay with Qt's own search; so do those pressed with Ctrl or
    // Alt.
    const QString typed = event->text();
    const bool typesText = m_finder && !typed.isEmpty() && typed.front().isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // A blank opens the list, as ever, unless it goes on a query.
    const bool opensList = event->key() == Qt::Key_Space && !queryGoesOn();
    if (!typesText || opensList) {
        QComboBox::keyPressEvent(event);
        return;
    }
    findTyped(typed);
    event->accept();
}

void ComboBox::inputMethodEvent(QInputMethodEvent *event)
{
    if (!m_locked && !event->commitString().isEmpty())
        findTyped(event->commitString());
    event->accept();
}

bool ComboBox::queryGoesOn() const
{
    // The timer is invalid until something is first typed, so the first query starts afresh.
    return m_sinceTyped.isValid() &&
           m_sinceTyped.elapsed() <= QApplication::keyboardInputInterval();
}

void ComboBox::findTyped(const QString &typed)
{
    // The interval is tested before the timer restarts; the other way round, each character would
    // seem to go on the query. "a" and then "b" in time give "ab"; after a pause, just "b".
    m_query = queryGoesOn() ? m_query + typed : typed;
    m_sinceTyped.start();
    const int item = m_finder ? m_finder(m_query) : findText(m_query, Qt::MatchStartsWith);
    if (item < 0 || item == currentIndex())
        return;
    setCurrentIndex(item);
    // setCurrentIndex() does not emit activated(), which Qt keeps for choices by the user.
    Q_EMIT activated(item);
}

void ComboBox::mousePressEvent(QMouseEvent *event)
{
    if (m_locked) {
        setFocus(Qt::MouseFocusReason);
        return;
    }
    QComboBox::mousePressEvent(event);
}

void ComboBox::wheelEvent(QWheelEvent *event)
{
    if (!m_locked)
        QComboBox::wheelEvent(event);
}

}  // namespace nivlo::ui
