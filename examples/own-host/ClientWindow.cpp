// SPDX-License-Identifier: Apache-2.0
#include "ClientWindow.h"

#include "OwnHost.h"

#include "nivlo/automation/Registry.h"
#include "nivlo/component/ExplanationCompleter.h"
#include "nivlo/framework/ErrorReporter.h"
#include "nivlo/framework/HostNames.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ownhost {

// Ties a text field, a button and a log list to the explanation component. Typing is served by the
// completer attached to the field, while the button and F7 both end in pick(), which opens the
// library through an automation object and writes the chosen text back. After either way of
// choosing, the collect box is set from NivloIsCollect; it is disabled, so the user cannot change
// it. Log lines already present are copied once, and later ones arrive through HostLog::added.
ClientWindow::ClientWindow(const HostLog &log, QWidget *parent)
    : QWidget(parent)
    , m_explanation(new QLineEdit(this))
    , m_pick(new QPushButton(QStringLiteral("&Library..."), this))
    , m_collect(new QCheckBox(QStringLiteral("Collected"), this))
    , m_log(new QListWidget(this))
    , m_completer(new nivlo::component::ExplanationCompleter(this))
{
    setWindowTitle(QStringLiteral("own-host"));
    m_collect->setEnabled(false);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Explanation:"), m_explanation);
    fields->addRow(QString(), m_pick);
    fields->addRow(QString(), m_collect);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_log);

    m_completer->attach(m_explanation);
    // Qt asks the filter installed last first, so this window sees F7 ahead of any filter already
    // on the field.
    m_explanation->installEventFilter(this);
    connect(m_completer, &nivlo::component::ExplanationCompleter::accepted, this, [this] {
        m_collect->setChecked(nivlo::automation::createObject(nivlo::framework::HostNames::kExpView)
                                  ->call(QStringLiteral("NivloIsCollect"))
                                  .toBool());
    });
    connect(m_pick, &QPushButton::clicked, this, &ClientWindow::pick);
    m_log->addItems(log.lines());
    connect(&log, &HostLog::added, m_log, [this](const QString &line) { m_log->addItem(line); });
}

ClientWindow::~ClientWindow() = default;

// Runs as a slot and from the event filter, so every exception is caught here and reported instead
// of escaping into Qt's event loop.
void ClientWindow::pick()
{
    try {
        const nivlo::automation::ObjectPtr view =
            nivlo::automation::createObject(nivlo::framework::HostNames::kExpView);
        // Has to precede LoadNivlo, which returns only with the outcome of the choice.
        view->put(QStringLiteral("InitialQuery"), m_explanation->text());
        const QString text = view->call(QStringLiteral("LoadNivlo")).toString();
        // "" is a cancel, or a library that could not be read (reported already).
        if (text.isEmpty())
            return;
        m_explanation->setText(text);
        m_collect->setChecked(view->call(QStringLiteral("NivloIsCollect")).toBool());
        // The library may have changed meanwhile: complete from it as it is now.
        m_completer->reload();
    } catch (...) {
        // Such as an opening while the library window is open already.
        nivlo::framework::reportCurrentException(QStringLiteral("own-host"));
    }
}

bool ClientWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_explanation && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F7) {
        // Returning true afterwards keeps F7 from reaching the field itself.
        pick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace ownhost
