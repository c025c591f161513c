// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QToolButton>
#include <QWidget>

#include <vector>

class QHBoxLayout;

namespace nivlo::toolbar {

class Band;
class Tool;

// The button of one tool, kept in step with the tool's settings. Buttons take
// no focus from a click or from Tab: the keyboard reaches them through the
// toolbar's own key handling. A button is at least the tool's size, and never
// narrower than its caption in its font with some room on either side: a band
// too narrow for its tools is cut at its edge rather than squeezing captions
// into one another.
class ToolButton : public QToolButton
{
    Q_OBJECT
public:
    ToolButton(Tool &tool, QWidget *parent);
    Tool &tool() const { return m_tool; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void sync();
    void fitCaption();
    Tool &m_tool;
};

// What a normal band shows in the toolbar's frame: a row of tool buttons
// with group separators, an optional grip and optional centring.
class BandView : public QWidget
{
    Q_OBJECT
public:
    // keyFilter sees the key events of every button of the band.
    BandView(Band &band, QObject *keyFilter, QWidget *parent);

    Band &band() const { return m_band; }
    const std::vector<ToolButton *> &buttons() const { return m_buttons; }

Q_SIGNALS:
    void toolClicked(nivlo::toolbar::Tool *tool);

private:
    void addButton(Tool *tool);
    void rebuild();

    Band &m_band;
    QObject *m_keyFilter;
    QHBoxLayout *m_layout;
    std::vector<ToolButton *> m_buttons;
    std::vector<QWidget *> m_decorations;
};

}  // namespace nivlo::toolbar
