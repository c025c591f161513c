// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace nivlo::component {
class ExplanationCompleter;
}  // namespace nivlo::component

namespace ownhost {

class HostLog;

// The client's window: an explanation field that completes as the user types,
// a button (or F7 in the field) that opens the explanation library on what
// the field holds and puts the chosen text into it, the collect flag of the
// explanation taken last, and the host's log.
class ClientWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ClientWindow(const HostLog &log, QWidget *parent = nullptr);
    ~ClientWindow() override;

    QLineEdit *explanation() const { return m_explanation; }
    QPushButton *pickButton() const { return m_pick; }
    QCheckBox *collect() const { return m_collect; }
    QListWidget *log() const { return m_log; }

    // Opens the library on the field's text; a confirmed text replaces it.
    void pick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_explanation;
    QPushButton *m_pick;
    QCheckBox *m_collect;
    QListWidget *m_log;
    nivlo::component::ExplanationCompleter *m_completer;
};

}  // namespace ownhost
