#include "nivlo/ui/TabControl.h"

#include <QFrame>
#include <QSignalBlocker>
#include <QTabBar>

namespace nivlo::ui {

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
            const QSignalBlocker blocker(m_bar);
            m_bar->setCurrentIndex(previous);
            return;
        }
        showPage(tab);
        if (previous >= 0 && previous != tab)
            Q_EMIT clicked(previous);
    });
}

QWidget *TabControl::addTab(const QString &caption)
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("page%1").arg(m_pages.size()));
    m_pages.push_back(page);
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

void TabControl::layOut()
{
    const int barHeight = m_bar->sizeHint().height();
    m_bar->setGeometry(0, 0, width(), barHeight);
    m_panel->setGeometry(0, barHeight - 1, width(), height() - barHeight + 1);
    for (QWidget *page : m_pages)
        page->setGeometry(rect());
    m_panel->lower();
    m_bar->raise();
}

}  // namespace nivlo::ui
