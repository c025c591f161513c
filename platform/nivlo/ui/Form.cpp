// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ui/Form.h"

#include "nivlo/os/VirtualKeys.h"
#include "nivlo/ui/CommandButton.h"
#include "nivlo/ui/FocusMarker.h"
#include "nivlo/ui/HandlerErrors.h"
#include "nivlo/ui/Twips.h"
#include "nivlo/ui/WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

namespace nivlo::ui {

namespace {

// The decoration of a window with a fixed dialog border, in twips: the
// border on each side and the caption above the client area.
constexpr double kBorderTwips = 45;
constexpr double kCaptionTwips = 300;

}  // namespace

// The window flags leave the title bar with a caption and a close box only. The marker becomes a
// child of the form and is deleted with it, so no pointer to it is kept.
Form::Form(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    new FocusMarker(this);
}

Form::~Form()
{
    // Takes the event filter off the application before the base destructors run; it does nothing
    // when key preview is off.
    setKeyPreview(false);
}

void Form::load()
{
    if (m_loaded)
        return;
    onLoad();
    // Set only after onLoad() returns: if it throws, the form stays unloaded and the next load()
    // runs it again. Until then event() holds back onActivate().
    m_loaded = true;
}

void Form::showModal()
{
    load();
    placeForShowing(owner());
    // The modality must be set before show(), as Qt does not apply a change of it to a visible
    // window.
    setWindowModality(Qt::ApplicationModal);
    if (!m_showInTaskbar)
        setTransientForActiveWindow();
    show();
    activateWindow();
    // onActivate() may run during the two calls above and hide or unload the form. setVisible()
    // has no loop to end at that point, so entering one now would wait for a hide that has already
    // happened.
    if (!isVisible())
        return;
    QEventLoop loop;
    // The loop lives on this stack frame; setVisible(false) ends it through this pointer, which is
    // cleared as soon as exec() returns.
    m_modalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    m_modalLoop = nullptr;
}

void Form::unload()
{
    if (!m_loaded)
        return;
    // Cleared first, so that an unload() called again from onUnload() returns at once. Hiding ends
    // a modal loop only by flagging it, so onUnload() still runs before showModal() returns when
    // unload() was called from inside that loop.
    m_loaded = false;
    hide();
    onUnload();
}

void Form::setKeyPreview(bool on)
{
    if (on == m_keyPreview)
        return;
    m_keyPreview = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void Form::setCancelButton(CommandButton *button)
{
    m_cancelButton = button;
}

CommandButton *Form::cancelButton() const
{
    return m_cancelButton;
}

void Form::setOuterSizeTwips(double width, double height)
{
    // An outer size of 3090 by 2390 twips leaves a client area of 3000 by 2000: 90 for the borders
    // each way and 300 for the caption.
    const QSize client(pixelsFromTwipsX(width - 2 * kBorderTwips),
                       pixelsFromTwipsY(height - kCaptionTwips - 2 * kBorderTwips));
    if (!m_resizable) {
        setFixedSize(client);
        return;
    }
    setMinimumSize(client);
    // Lifts the maximum that an earlier setFixedSize() may have left. setResizable() only stores
    // its flag, so it takes effect at the next call of this method.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(client);
}

double Form::outerWidthTwips() const
{
    return widthTwips(this) + 2 * kBorderTwips;
}

double Form::outerHeightTwips() const
{
    return heightTwips(this) + kCaptionTwips + 2 * kBorderTwips;
}

void Form::moveOuterTwips(double left, double top)
{
    move(pixelsFromTwipsX(left), pixelsFromTwipsY(top));
    // Keeps placeForShowing() from centring the form over this position.
    m_placed = true;
}

void Form::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    // hide() arrives here as setVisible(false), so hiding the form by that way or through unload()
    // lets showModal() return.
    if (!visible && m_modalLoop)
        m_modalLoop->exit();
}

void Form::keyDown(qint16 &, qint16 &)
{}

void Form::keyUp(qint16 &, qint16 &)
{}

bool Form::event(QEvent *event)
{
    // A message box shown while activating gives the activation back when
    // it closes; that return is not a new activation.
    if (event->type() == QEvent::WindowActivate && m_loaded && !m_activating) {
        m_activating = true;
        reportingErrors([this] { onActivate(); });
        m_activating = false;
    }
    return QDialog::event(event);
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    // Qt delivers a key to the native window object before the widget; skipping objects that are
    // not widgets keeps the handlers from seeing it twice.
    if (!keyEvent || !watched->isWidgetType())
        return QDialog::eventFilter(watched, event);
    // The key's first receiver is the focused control (or the form when no
    // control of it has the focus); later receivers see it propagating.
    QWidget *focus = QApplication::focusWidget();
    const bool focusHere = focus && focus->window() == this;
    const bool firstReceiver = focusHere ? watched == focus : watched == this;
    if (!firstReceiver)
        return QDialog::eventFilter(watched, event);
    return previewKey(static_cast<QKeyEvent *>(event));
}

bool Form::previewKey(QKeyEvent *event)
{
    // A held key repeats as pairs of release and press. Dropping the repeated releases gives
    // several keyDown() calls but a single keyUp() at the end.
    if (event->isAutoRepeat() && event->type() == QEvent::KeyRelease)
        return false;
    qint16 keyCode = os::virtualKeyFromQt(event->key(), event->modifiers());
    // A key without a virtual code goes on unseen by the handlers, as 0 is also their mark for a
    // consumed key.
    if (keyCode == 0)
        return false;
    qint16 shift = os::shiftStateFromQt(event->modifiers());
    reportingErrors([&] {
        if (event->type() == QEvent::KeyPress)
            keyDown(keyCode, shift);
        else
            keyUp(keyCode, shift);
    });
    // True stops the key before the control gets it. The shift state is a local copy, so a
    // handler's change to it goes no further.
    return keyCode == 0;
}

void Form::keyPressEvent(QKeyEvent *event)
{
    // Plain Esc is accepted even without a usable cancel button; otherwise QDialog would reject
    // and hide the form without asking queryUnload() or running onUnload().
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (m_cancelButton && m_cancelButton->isVisible() && m_cancelButton->isEnabled())
            m_cancelButton->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Form::closeEvent(QCloseEvent *event)
{
    // Stays true if queryUnload() throws, so after the error is reported the form unloads.
    bool mayUnload = true;
    reportingErrors([&] { mayUnload = queryUnload(); });
    if (!mayUnload) {
        event->ignore();
        return;
    }
    unload();
    event->accept();
}

// The window that a showing of the form belongs to: the modal window that it
// opens over, else the active window.
QWidget *Form::owner() const
{
    QWidget *modal = QApplication::activeModalWidget();
    QWidget *owner = modal && modal != this ? modal : QApplication::activeWindow();
    return owner != this ? owner : nullptr;
}

void Form::placeForShowing(const QWidget *owner)
{
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The decoration is known once the window has been shown.
    const QSize outer = windowHandle() ? frameGeometry().size()
                                       : QSize(pixelsFromTwipsX(outerWidthTwips()),
                                               pixelsFromTwipsY(outerHeightTwips()));
    QRect frame(pos(), outer);
    if (m_opening == Opening::CentredOnScreen && !m_placed)
        frame.moveCenter(screen->geometry().center());
    // From the next showing on, the form opens where it last stood instead of being centred again.
    m_placed = true;
    move(keptInside(frame, screen->availableGeometry()).topLeft());
}

void Form::setTransientForActiveWindow()
{
    QWidget *host = QApplication::activeWindow();
    if (!host || host == this)
        return;
    // Forces the native window into being, since windowHandle() is null before that.
    winId();
    if (windowHandle() && host->windowHandle())
        windowHandle()->setTransientParent(host->windowHandle());
}

}  // namespace nivlo::ui
