#include "nivlo/ui/ComboBox.h"

#include <QKeyEvent>

namespace nivlo::ui {

namespace {
constexpr int kItemDataRole = Qt::UserRole;
}

ComboBox::ComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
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
    return QComboBox::itemData(index, kItemDataRole).toInt();
}

void ComboBox::setItemData(int index, qint32 data)
{
    QComboBox::setItemData(index, data, kItemDataRole);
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
    QComboBox::keyPressEvent(event);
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
