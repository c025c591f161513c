#include "nivlo/ledger/shell/HelpWindow.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace nivlo::ledger::shell {

namespace {

QPointer<HelpWindow> &openWindow()
{
    static QPointer<HelpWindow> window;
    return window;
}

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
    resize(640, 520);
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
    window->present(topic, language);
    return window;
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
