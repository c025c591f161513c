// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/shell/HelpWindow.h"

#include "nivlo/ui/WindowPlacement.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace nivlo::ledger::shell {

namespace {

QPointer<HelpWindow> &openWindow()
{
    static QPointer<HelpWindow> window;
    return window;
}

// The window's size where the screen has room for it.
constexpr QSize kPreferredSize(640, 520);

QString pagePath(Language language, const QString &page)
{
    return QStringLiteral(":/help/%1/%2.html").arg(codeOf(language).toLower(), page);
}

QString missingTopicPage(qint32 topic, Language language)
{
    QFile file(pagePath(language, QStringLiteral("notopic")));
    const QString page = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                                        : QStringLiteral("<p>%1</p>");
    return page.arg(topic);
}

}  // namespace

HelpWindow::HelpWindow() : m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("helpWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    m_browser->setOpenLinks(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(kPreferredSize);
}

void HelpWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

HelpWindow *HelpWindow::showTopic(qint32 topic, Language language)
{
    QPointer<HelpWindow> &window = openWindow();
    if (!window)
        window = new HelpWindow;
    // A modal dialog blocks every window but its own: help asked for from one
    // belongs to it, so that it can be read and scrolled while the dialog runs.
    QWidget *owner = QApplication::activeModalWidget();
    if (window->parentWidget() != owner)
        window->setParent(owner, Qt::Window);
    if (!window->isVisible())
        window->placeBeside(owner ? owner : QApplication::activeWindow());
    window->present(topic, language);
    return window;
}

void HelpWindow::placeBeside(const QWidget *owner)
{
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The decoration is known once the window has been shown; until then it
    // is taken to be the owner's, from the same window manager.
    const QSize decoration = windowHandle() ? frameGeometry().size() - size()
                             : owner        ? owner->frameGeometry().size() - owner->size()
                                            : QSize();
    const QSize client = kPreferredSize.boundedTo(area.size() - decoration);
    resize(client);
    const QSize outer = client + decoration;
    QRect frame(area.topLeft(), outer);
    if (owner) {
        const QRect beside = owner->frameGeometry();
        // To the right of the owner where it has room, else to its left
        // where it has, else on the side with more room, over the owner.
        const int roomRight = area.right() - beside.right();
        const int roomLeft = beside.left() - area.left();
        const bool right =
            roomRight >= outer.width() || (roomLeft < outer.width() && roomRight >= roomLeft);
        frame.moveTopLeft(
            {right ? beside.right() + 1 : beside.left() - outer.width(), beside.top()});
    }
    move(ui::keptInside(frame, area).topLeft());
}

HelpWindow *HelpWindow::current()
{
    return openWindow().data();
}

void HelpWindow::present(qint32 topic, Language language)
{
    m_topic = topic;
    const QString path = pagePath(language, QString::number(topic));
    m_hasPage = QFile::exists(path);
    if (m_hasPage) {
        m_browser->setSource(QUrl(QStringLiteral("qrc") + path));
    } else {
        m_browser->setHtml(missingTopicPage(topic, language));
    }
    const QString title = m_browser->documentTitle();
    setWindowTitle(title.isEmpty() ? QCoreApplication::translate("ledger", "帮助") : title);
    show();
    raise();
    activateWindow();
}

}  // namespace nivlo::ledger::shell
