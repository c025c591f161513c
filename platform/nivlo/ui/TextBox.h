// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"

#include <QColor>
#include <QPlainTextEdit>

namespace nivlo::ui {

// A text box: one line of text shown over one or more rows (a tall box
// wraps it), with a locked state (readable, not editable), a background
// colour and a limit on the number of characters (UTF-16 units, 0 = none).
// Line breaks are never entered: Enter goes on to the dialog's default
// button, and pasted line breaks become blanks. Input past the limit is
// dropped; the box then shows its tooltip, which says the limit, at once,
// and emits lengthLimitReached(). gotFocus() tells when the box
// gains the focus inside its window; the window's own activation, which
// gives the focus back to the box that held it, is no new focus.
class NIVLO_PLATFORM_EXPORT TextBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TextBox(QWidget *parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString &text);
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int characters);
    bool isLocked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }
    QColor backColor() const;
    void setBackColor(const QColor &color);

Q_SIGNALS:
    void gotFocus();
    // Typing or pasting went past the limit, and what went past was dropped.
    void lengthLimitReached();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void enforceMaxLength(int position, int added);
    void updateWrapping();

    int m_maxLength = 0;
    bool m_trimming = false;
};

}  // namespace nivlo::ui
