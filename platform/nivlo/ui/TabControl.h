// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QTabBar;
class QFrame;

namespace nivlo::ui {

// A tabbed dialog: a row of tabs over a panel, one page of controls per tab.
// Each page covers the whole control, so controls on a tab are placed
// relative to the control's own top-left corner, below the row of tabs as
// designed. Changing the tab, by the user or in code, emits clicked() with
// the tab shown before. A leave check, when set, is asked before the tab
// shown is left; answering false keeps it, and nothing is emitted. When the
// focus was on the page left, it goes onto the page shown: to the control
// that last held it there, else to the page's first control.
class NIVLO_PLATFORM_EXPORT TabControl : public QWidget
{
    Q_OBJECT

public:
    explicit TabControl(QWidget *parent = nullptr);

    // Adds a tab and returns its page, the parent for the tab's controls.
    QWidget *addTab(const QString &caption);
    int tabCount() const { return int(m_pages.size()); }
    QWidget *page(int tab) const;
    QString tabCaption(int tab) const;
    void setTabCaption(int tab, const QString &caption);

    int currentTab() const { return m_current; }
    void setCurrentTab(int tab);
    // Shows the tab that lies step tabs on from the current one, round the
    // row of tabs, exactly as choosing it does.
    void stepTab(int step);
    // Where the tab's header is drawn, for clicking it.
    QRect tabRect(int tab) const;
    // Given the tab shown, true when it may be left.
    void setLeaveCheck(std::function<bool(int shownTab)> check) { m_leaveCheck = std::move(check); }

Q_SIGNALS:
    void clicked(int previousTab);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPage(int tab);
    void layOut();
    // Remembers the control that holds the focus on the page of that tab and
    // moves the focus onto the row of tabs; false when the focus is elsewhere.
    bool parkFocusOfPage(int tab);
    void focusPage(int tab);

    QTabBar *m_bar;
    QFrame *m_panel;
    std::vector<QWidget *> m_pages;
    // The control that last held the focus on each page.
    std::vector<QPointer<QWidget>> m_pageFocus;
    bool m_focusLeftOnTabs = false;
    int m_current = -1;
    std::function<bool(int)> m_leaveCheck;
};

}  // namespace nivlo::ui
