// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"

#include <QColor>
#include <QComboBox>
#include <QElapsedTimer>

#include <functional>

namespace nivlo::ui {

// A drop-down list (no typing) whose items carry a 32-bit item data, with a
// locked state in which the user cannot change the selection. text() is the
// selected item's text, "" without a selection; setText() selects the first
// item that shows the text.
//
// Typing finds: the characters typed, or committed by an input method,
// within the keyboard input interval of each other gather into a query, and
// the item that the item finder names for it is selected as the user's
// choice (activated() is emitted). Without a finder, an item whose text
// begins with the query is found, as Qt finds it.
class NIVLO_PLATFORM_EXPORT ComboBox : public QComboBox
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
    QStringList itemTexts() const;
    QString text() const { return currentIndex() >= 0 ? itemText(currentIndex()) : QString(); }
    // Selects the first item with that text; returns false, changing nothing, when none has it.
    bool setText(const QString &text);

    bool isLocked() const { return m_locked; }
    void setLocked(bool locked) { m_locked = locked; }
    QColor backColor() const;
    void setBackColor(const QColor &color);

    void showPopup() override;

    // Given the query, the index of the item to select, -1 for none.
    using ItemFinder = std::function<int(const QString &query)>;
    void setItemFinder(ItemFinder finder) { m_finder = std::move(finder); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // Whether the next character typed goes on the query typed before.
    bool queryGoesOn() const;
    // Adds what was typed to the query and selects what the finder names.
    void findTyped(const QString &typed);

    bool m_locked = false;
    ItemFinder m_finder;
    QString m_query;
    QElapsedTimer m_sinceTyped;
};

}  // namespace nivlo::ui
