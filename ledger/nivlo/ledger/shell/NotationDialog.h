// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace nivlo::ledger::shell {

// The window of the notation component: shows a listing read-only, under a
// caption, with Print, Save as PDF, Copy and Close.
class NotationDialog : public QDialog
{
    Q_OBJECT

public:
    NotationDialog(const QString &text, const QString &caption, QWidget *parent = nullptr);

private:
    void print();
    void saveAsPdf();
    void copy();
    QPushButton *addButton(const QString &objectName, const QString &caption);

    QString m_text;
    QPlainTextEdit *m_view;
};

}  // namespace nivlo::ledger::shell
