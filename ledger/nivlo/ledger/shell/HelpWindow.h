// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/shell/Language.h"

#include <QWidget>

class QTextBrowser;

namespace nivlo::ledger::shell {

// The help window: a non-modal window that shows the bundled help page of a
// topic in a language, ":/help/<language>/<topic>.html", or a page saying
// that the topic has no help. There is one at a time; the next topic reuses it.
// It opens beside the window that asked for it, where the screen has room,
// and never larger than the screen; Esc closes it.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    // Shows the topic in the window, creating the window where none is open.
    static HelpWindow *showTopic(qint32 topic, Language language);
    // The open help window, if any.
    static HelpWindow *current();

    qint32 topic() const { return m_topic; }
    bool hasPage() const { return m_hasPage; }
    QTextBrowser *browser() const { return m_browser; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    HelpWindow();
    void present(qint32 topic, Language language);
    // Fits the window to the owner's screen and puts it beside the owner.
    void placeBeside(const QWidget *owner);

    QTextBrowser *m_browser;
    qint32 m_topic = 0;
    bool m_hasPage = false;
};

}  // namespace nivlo::ledger::shell
