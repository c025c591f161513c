// SPDX-License-Identifier: Apache-2.0
#include "nivlo/toolbar/ToolBar.h"

#include "nivlo/automation/Error.h"
#include "nivlo/toolbar/BandView.h"
#include "nivlo/toolbar/KeyCodes.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>

namespace nivlo::toolbar {

using automation::Error;
using automation::ErrorCode::InvalidProcedureCall;

// Manages bands of tools, the views that show them, and the keyboard's way in and out of the tool
// buttons. keyDown() brings the focus onto a button and remembers where it came from;
// eventFilter() then handles keys pressed on a button, and leaveTools() returns the focus. Band
// visibility reaches the views through recalcLayout(), which hosting, activation and the context
// menu call. The order of m_views also sets the order in which the arrow keys visit the buttons.
ToolBar::ToolBar(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Nothing shows until the toolbar is hosted in its frame.
    setVisible(false);
}

Band &ToolBar::addBand(const QString &key, Band::Type type)
{
    auto *band = new Band(key, type, this);
    m_bands.push_back(band);
    // Only normal bands get a view, so m_views can be shorter than m_bands and a position in one
    // does not fit the other.
    if (type == Band::Type::Normal) {
        auto *view = new BandView(*band, this, this);
        connect(view, &BandView::toolClicked, this, &ToolBar::toolClick);
        layout()->addWidget(view);
        m_views.push_back(view);
    }
    return *band;
}

Band &ToolBar::bandAt(qint32 position) const
{
    if (position < 0 || position >= bandCount())
        throw Error(InvalidProcedureCall, QStringLiteral("ToolBar.Bands"),
                    QStringLiteral("There is no band at position %1").arg(position));
    return *m_bands[std::size_t(position)];
}

Band &ToolBar::band(const QString &key) const
{
    for (Band *band : m_bands) {
        if (band->key() == key)
            return *band;
    }
    throw Error(InvalidProcedureCall, QStringLiteral("ToolBar.Bands"),
                QStringLiteral("There is no band with the key \"%1\"").arg(key));
}

Tool &ToolBar::addTool(const QString &key)
{
    m_tools.push_back(new Tool(key, this));
    return *m_tools.back();
}

Tool &ToolBar::toolAt(qint32 position) const
{
    return toolAtPosition(m_tools, position, QStringLiteral("ToolBar.Tools"));
}

Tool &ToolBar::tool(const QString &key) const
{
    return toolByKey(m_tools, key, QStringLiteral("ToolBar.Tools"));
}

void ToolBar::setCustomizeTexts(const QString &texts)
{
    m_customizeTexts = texts;
}

QString ToolBar::customizeText(qsizetype index) const
{
    // With the texts "A;B;" the split gives "A", "B" and an empty string, so index 1 yields "B".
    // Index 2 and indexes out of range yield an empty text.
    const QStringList texts = m_customizeTexts.split(QLatin1Char(';'));
    return index >= 0 && index < texts.size() ? texts[index] : QString();
}

void ToolBar::setFontCharset(qint32 charset)
{
    // Qt picks glyphs by script itself; the character set is kept for callers.
    m_fontCharset = charset;
}

QString ToolBar::fontName() const
{
    return font().family();
}

void ToolBar::setFontName(const QString &name)
{
    QFont changed = font();
    changed.setFamily(name);
    setFont(changed);
}

double ToolBar::fontSize() const
{
    return font().pointSizeF();
}

void ToolBar::setFontSize(double points)
{
    QFont changed = font();
    changed.setPointSizeF(points);
    setFont(changed);
}

void ToolBar::prepareHosting()
{
    recalcLayout();
}

void ToolBar::hostIn(QWidget *frame)
{
    // Reparenting hides a widget in Qt, hence the show() further down.
    setParent(frame);
    if (!frame->layout()) {
        auto *layout = new QVBoxLayout(frame);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    if (frame->layout()->indexOf(this) < 0)
        frame->layout()->addWidget(this);
    // The layout fills the frame once it shows; until then, so does this.
    setGeometry(frame->rect());
    show();
    recalcLayout();
}

void ToolBar::recalcLayout()
{
    for (BandView *view : m_views)
        view->setVisible(view->band().isVisible());
    layout()->invalidate();
    layout()->activate();
    updateGeometry();
}

void ToolBar::activate()
{
    recalcLayout();
}

void ToolBar::keyDown(qint16 &keyCode, qint16 &shift)
{
    if (!isToolbarKey(keyCode, shift))
        return;
    // The first F10 enters the tools and a second one leaves them, while Alt with a letter goes to
    // the first reachable button. When no button is reachable, both values stay as they are and
    // the key remains the caller's.
    if (keyCode == KeyCode::F10 && hasToolFocus())
        leaveTools();
    else if (!enterTools())
        return;
    keyCode = 0;
    shift = 0;
}

// Once the focus is off the tools, releases pass unchanged, including that of the F10 that gave
// the focus back.
void ToolBar::keyUp(qint16 &keyCode, qint16 &shift)
{
    // The release of a key that moved the focus onto the tools stays here.
    if (hasToolFocus() && (keyCode == KeyCode::F10 || shift == os::ShiftState::Alt)) {
        keyCode = 0;
        shift = 0;
    }
}

bool ToolBar::hasToolFocus() const
{
    return buttonOf(QApplication::focusWidget()) != nullptr;
}

std::vector<ToolButton *> ToolBar::reachableButtons() const
{
    std::vector<ToolButton *> reachable;
    for (BandView *view : m_views) {
        for (ToolButton *button : view->buttons()) {
            // isVisible() is also false for a button inside a hidden view or a toolbar that is not
            // shown, so hidden bands need no test of their own.
            if (button->isVisible() && button->isEnabled())
                reachable.push_back(button);
        }
    }
    return reachable;
}

ToolButton *ToolBar::buttonOf(QWidget *widget) const
{
    for (BandView *view : m_views) {
        const auto &buttons = view->buttons();
        if (std::find(buttons.begin(), buttons.end(), widget) != buttons.end())
            return static_cast<ToolButton *>(widget);
    }
    return nullptr;
}

bool ToolBar::enterTools()
{
    const std::vector<ToolButton *> reachable = reachableButtons();
    if (reachable.empty())
        return false;
    // Alt with a letter can arrive while a tool has the focus. Storing that tool would make Esc
    // return to it instead of to the control used before.
    if (!hasToolFocus())
        m_focusBefore = QApplication::focusWidget();
    reachable.front()->setFocus(Qt::ShortcutFocusReason);
    return true;
}

void ToolBar::leaveTools()
{
    // The pointer is null when nothing had the focus before or that widget has since been deleted;
    // the focused tool then just gives up the focus.
    if (m_focusBefore)
        m_focusBefore->setFocus(Qt::ShortcutFocusReason);
    else if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    m_focusBefore = nullptr;
}

void ToolBar::moveToolFocus(ToolButton *from, int key)
{
    const std::vector<ToolButton *> reachable = reachableButtons();
    if (reachable.empty())
        return;
    const auto at = std::find(reachable.begin(), reachable.end(), from);
    const qsizetype count = qsizetype(reachable.size());
    // A button that is no longer reachable counts as the first.
    qsizetype index = at == reachable.end() ? 0 : at - reachable.begin();
    switch (key) {
        case Qt::Key_Left:
            // Adding count keeps the operand from going negative: with 3 buttons, Left from index
            // 0 gives (0 + 3 - 1) % 3 = 2, the last one.
            index = (index + count - 1) % count;
            break;
        case Qt::Key_Right:
            index = (index + 1) % count;
            break;
        case Qt::Key_Home:
            index = 0;
            break;
        // eventFilter() passes on just four keys, so this case is End.
        default:
            index = count - 1;
            break;
    }
    reachable[std::size_t(index)]->setFocus(Qt::ShortcutFocusReason);
}

bool ToolBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *button = buttonOf(qobject_cast<QWidget *>(watched));
    if (!button)
        return QWidget::eventFilter(watched, event);
    switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            moveToolFocus(button, static_cast<QKeyEvent *>(event)->key());
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            button->click();
            return true;
        case Qt::Key_Escape:
            leaveTools();
            return true;
        default:
            return QWidget::eventFilter(watched, event);
    }
}

void ToolBar::contextMenuEvent(QContextMenuEvent *event)
{
    // The flag lives on the stack and is read right after the signal, so a handler must set it
    // during the emission; a queued one would come too late.
    ReturnFlag cancel;
    Q_EMIT bandMenuRequest(&cancel);
    if (cancel.value())
        return;
    // popup() returns at once, so the menu must outlive this call; it deletes itself on closing.
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSection(customizeText(1));
    for (Band *band : m_bands) {
        if (band->type() != Band::Type::Normal)
            continue;
        QAction *shown = menu->addAction(band->caption());
        shown->setCheckable(true);
        shown->setChecked(band->isVisible());
        // Connected after setChecked(), so that the initial tick does not trigger a new layout.
        connect(shown, &QAction::toggled, this, [this, band](bool visible) {
            band->setVisible(visible);
            recalcLayout();
        });
    }
    menu->popup(event->globalPos());
}

}  // namespace nivlo::toolbar
