// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ui/TabControl.h"

#include <QEvent>
#include <QFrame>
#include <QSignalBlocker>
#include <QTabBar>

namespace nivlo::ui {

// Keeps one page of controls in step with a row of tabs. A click on a tab, setCurrentTab() and
// stepTab() all change the bar's current index, and the bar's currentChanged signal runs the
// handler that asks the leave check, parks the focus, switches the page, emits clicked() and
// places the focus. m_current names the tab being left until showPage() updates it, so the handler
// reads it first.
TabControl::TabControl(QWidget *parent)
    : QWidget(parent), m_bar(new QTabBar(this)), m_panel(new QFrame(this))
{
    m_bar->setDrawBase(false);
    m_bar->setExpanding(false);
    m_panel->setFrameShape(QFrame::StyledPanel);
    m_panel->setFrameShadow(QFrame::Raised);
    connect(m_bar, &QTabBar::currentChanged, this, [this](int tab) {
        const int previous = m_current;
        if (previous >= 0 && previous != tab && m_leaveCheck && !m_leaveCheck(previous)) {
            // The bar has already moved when its signal arrives, so it is set back, with its
            // signals blocked to keep this handler from running again.
            const QSignalBlocker blocker(m_bar);
            m_bar->setCurrentIndex(previous);
            return;
        }
        // The focus waits on the row of tabs while the pages change, so that
        // it never lands on a page being hidden; the click's handler may
        // place it itself.
        const bool carryFocus = parkFocusOfPage(previous);
        showPage(tab);
        if (previous >= 0 && previous != tab)
            Q_EMIT clicked(previous);
        if (carryFocus && window()->focusWidget() == m_bar)
            focusPage(tab);
        // A page where nothing takes the focus leaves it on the row of tabs,
        // from where the next change carries it on.
        m_focusLeftOnTabs = carryFocus && window()->focusWidget() == m_bar;
    });
    m_bar->installEventFilter(this);
}

QWidget *TabControl::addTab(const QString &caption)
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("page%1").arg(m_pages.size()));
    // The page is stored before the bar gets its tab, because the first tab makes the bar emit
    // currentChanged at once and the handler then shows the page from m_pages.
    m_pages.push_back(page);
    m_pageFocus.emplace_back();
    page->setVisible(false);
    m_bar->addTab(caption);
    showPage(m_bar->currentIndex());
    layOut();
    return page;
}

QWidget *TabControl::page(int tab) const
{
    return tab >= 0 && tab < tabCount() ? m_pages[std::size_t(tab)] : nullptr;
}

QString TabControl::tabCaption(int tab) const
{
    return m_bar->tabText(tab);
}

void TabControl::setTabCaption(int tab, const QString &caption)
{
    m_bar->setTabText(tab, caption);
    layOut();
}

void TabControl::setCurrentTab(int tab)
{
    m_bar->setCurrentIndex(tab);
}

void TabControl::stepTab(int step)
{
    const int count = tabCount();
    if (count == 0)
        return;
    // The second modulo brings negative steps back into range: with 3 tabs, tab 0 and step -1, -1
    // % 3 is -1, and (-1 + 3) % 3 is 2.
    setCurrentTab(((m_current + step) % count + count) % count);
}

QRect TabControl::tabRect(int tab) const
{
    return m_bar->tabRect(tab).translated(m_bar->pos());
}

void TabControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void TabControl::showPage(int tab)
{
    m_current = tab;
    for (int i = 0; i < tabCount(); ++i)
        m_pages[std::size_t(i)]->setVisible(i == tab);
}

bool TabControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_bar && event->type() == QEvent::FocusOut)
        m_focusLeftOnTabs = false;
    return QWidget::eventFilter(watched, event);
}

bool TabControl::parkFocusOfPage(int tab)
{
    QWidget *focus = window()->focusWidget();
    if (focus == m_bar && m_focusLeftOnTabs)
        return true;
    QWidget *left = page(tab);
    if (!focus || !left || !left->isAncestorOf(focus))
        return false;
    m_pageFocus[std::size_t(tab)] = focus;
    m_bar->setFocus(Qt::OtherFocusReason);
    return true;
}

void TabControl::focusPage(int tab)
{
    QWidget *shown = page(tab);
    if (!shown)
        return;
    const auto takesFocus = [shown](const QWidget *control) {
        return control && shown->isAncestorOf(control) && control->isVisibleTo(shown) &&
               control->isEnabled() && (control->focusPolicy() & Qt::TabFocus);
    };
    QWidget *target = m_pageFocus[std::size_t(tab)];
    // The remembered control is tried first, and is null if it was deleted since. The focus chain
    // is a ring, so the walk ends at the latest when it is back at the page.
    for (QWidget *next = shown->nextInFocusChain(); !takesFocus(target) && next != shown;
         next = next->nextInFocusChain())
        target = next;
    // The walk can also end on a control that does not qualify, so the target is tested once more.
    if (takesFocus(target))
        target->setFocus(Qt::TabFocusReason);
}

void TabControl::layOut()
{
    const int barHeight = m_bar->sizeHint().height();
    m_bar->setGeometry(0, 0, width(), barHeight);
    // The panel starts one pixel above the bar's lower edge: with a bar 24 high in a control 200
    // high, it starts at 23 and is 177 high.
    m_panel->setGeometry(0, barHeight - 1, width(), height() - barHeight + 1);
    for (QWidget *page : m_pages)
        page->setGeometry(rect());
    // The pages cover the bar's area too, so the bar must lie above them to be seen and clicked,
    // and the panel beneath them.
    m_panel->lower();
    m_bar->raise();
}

}  // namespace nivlo::ui
