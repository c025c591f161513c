#pragma once

#include <QColor>
#include <QComboBox>

namespace nivlo::ui {

// A drop-down list (no typing) whose items carry a 32-bit item data, with a
// locked state in which the user cannot change the selection. text() is the
// selected item's text, "" without a selection; setText() selects the first
// item that shows the text.
class ComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ComboBox(QWidget *parent = nullptr);

    // Appends an item and returns its index (from 0); the selection stays.
    int addItem(const QString &text);
    qint32 itemData(int index) const;
    void setItemData(int index, qint32 data);
    int listIndex() const { return currentIndex(); }
    void setListIndex(int index) { setCurrentIndex(index); }
    QString text() const { return currentIndex() >= 0 ? itemText(currentIndex()) : QString(); }
    // Selects the first item with that text; returns false, changing nothing, when none has it.
    bool setText(const QString &text);

    bool isLocked() const { return m_locked; }
    void setLocked(bool locked) { m_locked = locked; }
    QColor backColor() const;
    void setBackColor(const QColor &color);

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool m_locked = false;
};

}  // namespace nivlo::ui
