// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/component/ExplanationCompleter.h"

#include <QMainWindow>

class QListWidget;
class QTableWidget;

namespace voucherentry {

class PickLog;

// The voucher-entry window of a ledger client: a grid of voucher lines
// (explanation, account, debit, credit). Typing in an explanation cell
// completes it from Nivlo's explanation library in the cell itself (Enter or
// Tab takes the match shown); F7 or a double-click in an explanation cell
// opens the library window, on what the cell holds, and writes the chosen
// text into the cell. The line's last column shows the chosen explanation's
// collect flag (it takes no part in the multi-column ledger summary). With a
// pick log, the window also lists the calls the client's own pick history
// service saw. There is no posting: the grid is only where a pick lands.
class VoucherWindow : public QMainWindow
{
    Q_OBJECT

public:
    enum Column { Explanation, Account, Debit, Credit, NoSummary, ColumnCount };
    static constexpr int kLineCount = 8;

    explicit VoucherWindow(PickLog *pickLog = nullptr, QWidget *parent = nullptr);

    QTableWidget *lines() const { return m_lines; }
    // The calls of the client's own pick history; null without one.
    QListWidget *serviceCalls() const { return m_serviceCalls; }

    // Opens the explanation library for the line, on what its explanation
    // cell holds (being typed, or as entered); a confirmed pick replaces the
    // line's explanation and collect flag, a cancel leaves both.
    void pickExplanation(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The explanation cell's text as the user sees it, also while it is edited.
    QString explanationShown(int row) const;
    // The line's collect flag: that of the explanation last taken.
    void showCollectFlag(int row);

    QTableWidget *m_lines = nullptr;
    QListWidget *m_serviceCalls = nullptr;
    nivlo::component::ExplanationCompleter m_completer;
};

}  // namespace voucherentry
