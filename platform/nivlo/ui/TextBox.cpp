// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ui/TextBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>

namespace nivlo::ui {

namespace {

// Holds one line of text in a plain text edit and keeps it within a length limit. setText() and
// pasting turn line breaks into blanks, and Enter is passed on instead of being typed. The limit
// works after the fact: the document's contentsChange signal reports an edit already made, and
// enforceMaxLength() takes the surplus out again. Wrapping and scroll bars are chosen anew on each
// resize.
QString withoutLineBreaks(QString text)
{
    // The CR LF pair goes first, or it would become two blanks instead of one.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    text.replace(QChar::LineSeparator, QLatin1Char(' '));
    return text;
}

}  // namespace

TextBox::TextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    document()->setDocumentMargin(1);
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { enforceMaxLength(position, added); });
    updateWrapping();
}

void TextBox::setText(const QString &text)
{
    setPlainText(withoutLineBreaks(text));
}

void TextBox::setMaxLength(int characters)
{
    m_maxLength = qMax(0, characters);
    const QString current = text();
    if (m_maxLength > 0 && current.size() > m_maxLength) {
        // Never leave half of a surrogate pair behind.
        const bool splitsPair = current.at(m_maxLength - 1).isHighSurrogate();
        // With a limit of 3, two letters and an emoji make 4 units; unit 2 is the first half of
        // the emoji, so only the two letters stay.
        setPlainText(current.left(m_maxLength - (splitsPair ? 1 : 0)));
    }
}

QColor TextBox::backColor() const
{
    return palette().color(QPalette::Base);
}

void TextBox::setBackColor(const QColor &color)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Base, color);
    setPalette(colours);
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextBox::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    // A closing popup, such as the context menu, hands the focus back, which is no new entry into
    // the box either.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        Q_EMIT gotFocus();
}

void TextBox::insertFromMimeData(const QMimeData *source)
{
    if (source->hasText())
        insertPlainText(withoutLineBreaks(source->text()));
}

void TextBox::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    updateWrapping();
}

// Cuts what an edit added beyond the limit, from the end of the added text.
void TextBox::enforceMaxLength(int position, int added)
{
    // The removal below emits contentsChange itself; the flag makes that nested call return at
    // once.
    if (m_trimming || m_maxLength <= 0)
        return;
    // characterCount() includes the closing paragraph separator, so an empty document counts 1.
    const int length = document()->characterCount() - 1;
    if (length <= m_maxLength)
        return;
    // The cut is bounded by what this edit added. With a limit of 10, 8 characters present and 5
    // pasted at position 2, the length is 13, the excess 3 and the end 7, so positions 4 to 6 go
    // and the first two pasted characters stay.
    int excess = qMin(length - m_maxLength, added);
    if (excess <= 0)
        return;
    const int end = position + added;
    // Never leave half of a surrogate pair behind.
    const QString current = toPlainText();
    if (end - excess > 0 && current.at(end - excess - 1).isHighSurrogate())
        ++excess;
    m_trimming = true;
    QTextCursor cursor(document());
    cursor.setPosition(end - excess);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    m_trimming = false;
    if (!toolTip().isEmpty())
        QToolTip::showText(mapToGlobal(rect().bottomLeft()), toolTip(), this);
    Q_EMIT lengthLimitReached();
}

// A box of one row scrolls its line sideways; a taller box wraps it.
void TextBox::updateWrapping()
{
    const int rowHeight = fontMetrics().lineSpacing();
    // Less than two full rows counts as one: with a line spacing of 15, a height of 29 scrolls
    // sideways and 30 wraps.
    const bool singleRow = contentsRect().height() < 2 * rowHeight;
    setLineWrapMode(singleRow ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(singleRow ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

}  // namespace nivlo::ui
