// SPDX-License-Identifier: Apache-2.0
#include "nivlo/toolbar/BandView.h"

#include "nivlo/toolbar/Band.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>

namespace nivlo::toolbar {

namespace {

// Displays a band as a row of buttons and follows the models behind it. Each ToolButton copies its
// tool's settings again on Tool::changed, while BandView lays out the row again on Band::changed
// and Band::toolAdded. Buttons are created once and kept; grips and separators are made anew at
// each layout. Both classes hold references, so the band and its tools must outlive any use of the
// views.
constexpr int kPictureSize = 16;
// Room kept on either side of a caption, so that the captions of neighbouring
// buttons, which have no border, never run together.
constexpr int kCaptionPadding = 3;

// The caption position counts only when picture and caption are both shown; styles not listed fall
// back to the icon alone.
Qt::ToolButtonStyle buttonStyle(const Tool &tool)
{
    switch (tool.style()) {
        case Tool::CaptionOnly:
            return Qt::ToolButtonTextOnly;
        case Tool::PictureAndCaption:
            return tool.captionPosition() == Tool::CaptionBelow ? Qt::ToolButtonTextUnderIcon
                                                                : Qt::ToolButtonTextBesideIcon;
        default:
            return Qt::ToolButtonIconOnly;
    }
}

// The handle drawn at a band's leading edge, as the desktop style draws it.
class Grip : public QWidget
{
public:
    explicit Grip(QWidget *parent) : QWidget(parent) { setFixedWidth(8); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        // Tells the style that the handle belongs to a horizontal toolbar, which decides the
        // direction it is drawn in.
        option.state |= QStyle::State_Horizontal;
        style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &option, &painter, this);
    }
};

QWidget *groupSeparator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

ToolButton::ToolButton(Tool &tool, QWidget *parent) : QToolButton(parent), m_tool(tool)
{
    setObjectName(tool.key());
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setIconSize(QSize(kPictureSize, kPictureSize));
    connect(&tool, &Tool::changed, this, &ToolButton::sync);
    // The signal reports later changes only, so the tool's present settings are copied here.
    sync();
}

void ToolButton::sync()
{
    setText(m_tool.caption());
    setToolTip(m_tool.toolTipText());
    setStatusTip(m_tool.description());
    setAccessibleDescription(m_tool.description());
    setEnabled(m_tool.isEnabled());
    setIcon(m_tool.picture());
    setToolButtonStyle(buttonStyle(m_tool));
    // Comes last because it measures the text and button style set above.
    fitCaption();
}

// Without a size of its own the button takes its size hint, which fits the caption too.
void ToolButton::fitCaption()
{
    // A QSize is valid from 0 by 0 upwards; a negative side means no size. Resetting the minimum
    // to zero lifts one left from when the tool had a size.
    if (!m_tool.size().isValid()) {
        setMinimumSize(0, 0);
        return;
    }
    int captionWidth = 0;
    if (toolButtonStyle() != Qt::ToolButtonIconOnly && !text().isEmpty()) {
        // A caption 40 pixels wide needs 40 + 2 * 3 = 46; beside a 16 pixel icon it needs 46 + 16
        // + 3 = 65.
        captionWidth = fontMetrics().horizontalAdvance(text()) + 2 * kCaptionPadding;
        if (toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
            captionWidth += iconSize().width() + kCaptionPadding;
    }
    setMinimumSize(std::max(m_tool.size().width(), captionWidth), m_tool.size().height());
}

void ToolButton::changeEvent(QEvent *event)
{
    QToolButton::changeEvent(event);
    // A new font or style can alter the caption's width without any Tool::changed.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitCaption();
}

BandView::BandView(Band &band, QObject *keyFilter, QWidget *parent)
    : QWidget(parent), m_band(band), m_keyFilter(keyFilter), m_layout(new QHBoxLayout(this))
{
    setObjectName(band.key());
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(1);
    // Tools added before the view existed sent their toolAdded unseen, so they get their buttons
    // here.
    for (Tool *tool : band.tools())
        addButton(tool);
    connect(&band, &Band::toolAdded, this, [this](Tool *tool) {
        addButton(tool);
        rebuild();
    });
    connect(&band, &Band::changed, this, &BandView::rebuild);
    rebuild();
}

void BandView::addButton(Tool *tool)
{
    auto *button = new ToolButton(*tool, this);
    button->installEventFilter(m_keyFilter);
    connect(button, &QToolButton::clicked, this, [this, tool] { Q_EMIT toolClicked(tool); });
    // The button is not in the layout yet; the rebuild() that follows places it, in the order of
    // m_buttons.
    m_buttons.push_back(button);
}

// Lays the buttons out again after the band's tools or options changed; the
// buttons themselves (and the keyboard focus on one of them) are kept.
void BandView::rebuild()
{
    // Deleting a layout item leaves its widget alive, so the buttons survive as children of the
    // view, and the decorations need deleting on their own.
    while (QLayoutItem *item = m_layout->takeAt(0))
        delete item;
    qDeleteAll(m_decorations);
    m_decorations.clear();

    const bool centred = m_band.options() & Band::CenterTools;
    if (m_band.options() & Band::Grip) {
        m_decorations.push_back(new Grip(this));
        m_layout->addWidget(m_decorations.back());
    }
    // Together with the stretch at the end this centres the tools; without it that last stretch
    // packs them at the start.
    if (centred)
        m_layout->addStretch();
    bool first = true;
    for (ToolButton *button : m_buttons) {
        // A separator stands only between buttons, so a first tool that begins a group gets none.
        if (button->tool().beginsGroup() && !first) {
            m_decorations.push_back(groupSeparator(this));
            m_layout->addWidget(m_decorations.back());
        }
        m_layout->addWidget(button);
        first = false;
    }
    m_layout->addStretch();
    // Band::setVisible also arrives here, through Band::changed.
    setVisible(m_band.isVisible());
}

}  // namespace nivlo::toolbar
