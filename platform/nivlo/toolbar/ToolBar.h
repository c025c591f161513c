// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"
#include "nivlo/toolbar/Band.h"
#include "nivlo/toolbar/ReturnFlag.h"
#include "nivlo/toolbar/Tool.h"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace nivlo::toolbar {

class BandView;
class ToolButton;

// The record toolbar control: bands of tools by position from 0 and by key,
// the toolbar's own list of tools, its font and the texts of its
// customisation menu. It is designed first, then hosted in a frame window,
// which it fills with its normal bands, one row each.
//
// The keyboard reaches the tools through keyDown and keyUp, which a dialog
// hands its keys to: F10 or Alt with a letter moves the focus onto the first
// enabled tool; Left, Right, Home and End move between the tools, Enter and
// Space press one, Esc or a second F10 give the focus back.
//
// Lookups of a band or tool that does not exist raise an automation::Error.
class NIVLO_PLATFORM_EXPORT ToolBar : public QWidget
{
    Q_OBJECT
public:
    explicit ToolBar(QWidget *parent = nullptr);

    Band &addBand(const QString &key, Band::Type type = Band::Type::Normal);
    qint32 bandCount() const { return qint32(m_bands.size()); }
    Band &bandAt(qint32 position) const;
    Band &band(const QString &key) const;
    const std::vector<Band *> &bands() const { return m_bands; }

    // The toolbar's own list of tools, every tool of the design once.
    Tool &addTool(const QString &key);
    qint32 toolCount() const { return qint32(m_tools.size()); }
    Tool &toolAt(qint32 position) const;
    Tool &tool(const QString &key) const;

    // The texts of the customisation menu, each ended by ";".
    QString customizeTexts() const { return m_customizeTexts; }
    void setCustomizeTexts(const QString &texts);
    QString customizeText(qsizetype index) const;

    qint32 fontCharset() const { return m_fontCharset; }
    void setFontCharset(qint32 charset);
    QString fontName() const;
    void setFontName(const QString &name);
    double fontSize() const;
    void setFontSize(double points);

    // Lays the bands out once the design is complete, before hosting.
    void prepareHosting();
    // Shows the toolbar inside the frame window, filling it.
    void hostIn(QWidget *frame);
    // Lays the bands out again after a band was shown or hidden.
    void recalcLayout();
    // Called at every activation of the dialog that carries the toolbar.
    void activate();

    // The toolbar's own key handling; a key it acts on is consumed (both
    // values set to 0). Shift state bits: 1 Shift, 2 Ctrl, 4 Alt.
    void keyDown(qint16 &keyCode, qint16 &shift);
    void keyUp(qint16 &keyCode, qint16 &shift);
    // Whether the keyboard focus is on one of the tools.
    bool hasToolFocus() const;

Q_SIGNALS:
    void toolClick(nivlo::toolbar::Tool *tool);
    // Before the band menu opens: a handler that sets the flag to true
    // keeps it closed.
    void bandMenuRequest(nivlo::toolbar::ReturnFlag *cancel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    std::vector<ToolButton *> reachableButtons() const;
    ToolButton *buttonOf(QWidget *widget) const;
    bool enterTools();
    void leaveTools();
    void moveToolFocus(ToolButton *from, int key);

    std::vector<Band *> m_bands;
    std::vector<BandView *> m_views;
    std::vector<Tool *> m_tools;
    QString m_customizeTexts;
    qint32 m_fontCharset = 0;
    QPointer<QWidget> m_focusBefore;
};

}  // namespace nivlo::toolbar
