// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"

#include <QDialog>
#include <QPointer>

class QEventLoop;

namespace nivlo::ui {

class CommandButton;

// The base of the component's dialogs, with the life of a form:
//
// - load() runs onLoad() once until the form is unloaded; showModal() loads
//   the form if needed, shows it and returns when it is hidden or unloaded.
//   An error of onLoad() reaches the caller of showModal() and nothing is shown.
// - onActivate() runs every time the window becomes the active window.
// - unload() hides the window and runs onUnload(); the close box unloads,
//   unless queryUnload() answers false.
//   Hold the form through a shared pointer while showing it: onUnload() may
//   release other references to it.
// - With key preview on, keyDown() and keyUp() see every key event of the
//   focused control first, with its virtual key code and shift state
//   (os/VirtualKeys.h); setting the code to 0 consumes the key.
// - Enter presses the default button, Esc the cancel button (if any).
// - The control that holds the focus is marked (FocusMarker).
//
// Handlers report their own errors; an error that still leaves onActivate(),
// keyDown() or keyUp() is reported through the error reporter, since nothing
// may be thrown through Qt's event dispatch.
class NIVLO_PLATFORM_EXPORT Form : public QDialog
{
    Q_OBJECT

public:
    explicit Form(QWidget *parent = nullptr);
    ~Form() override;

    bool isLoaded() const { return m_loaded; }
    void load();
    void showModal();
    void hideForm() { hide(); }
    void unload();

    bool keyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool on);
    void setCancelButton(CommandButton *button);
    CommandButton *cancelButton() const;
    // Not shown in the taskbar: the window is transient for the host's
    // active window when it shows.
    void setShowInTaskbar(bool show) { m_showInTaskbar = show; }
    bool showInTaskbar() const { return m_showInTaskbar; }

    // Where the window opens: where it was moved (or last stood), or centred
    // on the screen the first time. Either way it opens inside the available
    // area of its owner's screen (the modal window it opens over, else the
    // active window), whole where it fits.
    enum class Opening { AsPlaced, CentredOnScreen };
    void setOpening(Opening opening) { m_opening = opening; }

    // A resizable form can be made larger than the size set in twips, which
    // becomes its minimum; a form is fixed in size unless made resizable.
    void setResizable(bool resizable) { m_resizable = resizable; }
    bool isResizable() const { return m_resizable; }
    // The outer size (window border and caption included), in twips: the
    // client area is what the decoration leaves.
    void setOuterSizeTwips(double width, double height);
    double outerWidthTwips() const;
    double outerHeightTwips() const;
    // Moves the outer window to left, top in twips on the screen.
    void moveOuterTwips(double left, double top);

    void setVisible(bool visible) override;

protected:
    virtual void onLoad() {}
    virtual void onActivate() {}
    virtual void onUnload() {}
    // Asked before the close box unloads the form; false keeps it open.
    virtual bool queryUnload() { return true; }
    virtual void keyDown(qint16 &keyCode, qint16 &shift);
    virtual void keyUp(qint16 &keyCode, qint16 &shift);

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool previewKey(QKeyEvent *event);
    QWidget *owner() const;
    void placeForShowing(const QWidget *owner);
    void setTransientForActiveWindow();

    bool m_loaded = false;
    bool m_keyPreview = false;
    bool m_showInTaskbar = true;
    Opening m_opening = Opening::AsPlaced;
    bool m_resizable = false;
    bool m_placed = false;
    bool m_activating = false;
    QPointer<CommandButton> m_cancelButton;
    QEventLoop *m_modalLoop = nullptr;
};

}  // namespace nivlo::ui
