// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/shell/NotationDialog.h"

#include "nivlo/ledger/shell/Fonts.h"
#include "nivlo/ledger/shell/ListingOutput.h"
#include "nivlo/ui/MessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace nivlo::ledger::shell {

// Builds a read-only window around a listing and connects its buttons to printing, saving and
// copying. The dialog keeps the text as it was given, and those three actions work from that copy,
// not from the view, so a selection made in the view has no effect on them. Close accepts the
// dialog, which ends the caller's exec().
NotationDialog::NotationDialog(const QString &text, const QString &caption, QWidget *parent)
    : QDialog(parent), m_text(text), m_view(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("notationDialog"));
    setWindowTitle(caption);
    m_view->setObjectName(QStringLiteral("txtListing"));
    m_view->setReadOnly(true);
    // Long lines scroll sideways, so that the columns of a listing stay aligned.
    m_view->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_view->setFont(listingFont());
    m_view->setPlainText(listingLines(text));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *printButton =
        addButton(QStringLiteral("btnPrint"), QCoreApplication::translate("ledger", "打印..."));
    QPushButton *pdfButton = addButton(QStringLiteral("btnSavePdf"),
                                       QCoreApplication::translate("ledger", "另存为PDF..."));
    QPushButton *copyButton =
        addButton(QStringLiteral("btnCopy"), QCoreApplication::translate("ledger", "复制"));
    QPushButton *closeButton =
        addButton(QStringLiteral("btnClose"), QCoreApplication::translate("ledger", "关闭"));
    for (QPushButton *button : {printButton, pdfButton, copyButton, closeButton})
        buttons->addWidget(button);
    // Enter goes to Close, so it neither prints nor saves by accident.
    closeButton->setDefault(true);

    connect(printButton, &QPushButton::clicked, this, &NotationDialog::print);
    connect(pdfButton, &QPushButton::clicked, this, &NotationDialog::saveAsPdf);
    connect(copyButton, &QPushButton::clicked, this, &NotationDialog::copy);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    layout->addLayout(buttons);
    resize(640, 480);
}

QPushButton *NotationDialog::addButton(const QString &objectName, const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(objectName);
    // Push buttons in a QDialog are auto-default unless told otherwise, and would take the default
    // role from Close when they get the focus.
    button->setAutoDefault(false);
    return button;
}

void NotationDialog::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    // The dialog writes the user's choices into the same printer object that then prints; on
    // cancel nothing is sent.
    if (dialog.exec() == QDialog::Accepted)
        printListing(m_text, printer);
}

void NotationDialog::saveAsPdf()
{
    QFileDialog dialog(this, QCoreApplication::translate("ledger", "另存为PDF"));
    dialog.setObjectName(QStringLiteral("pdfFileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QCoreApplication::translate("ledger", "PDF 文件 (*.pdf)"));
    // A name typed without a suffix gets this one: "list" is saved as "list.pdf".
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // The caption suggests the name of the file; a "/" in it would name a folder.
    QString fileName = windowTitle();
    fileName.replace(u'/', u'_');
    // A caption "Q1/Q2" suggests "Q1_Q2.pdf"; without a caption nothing is suggested, as the name
    // would be a bare ".pdf".
    if (!fileName.isEmpty())
        dialog.selectFile(fileName + QStringLiteral(".pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    // Any file already at the path is removed before writing; Qt's dialog has by then asked
    // whether to replace it. Success closes without a message, and only a failure is reported.
    if (writeListingPdf(m_text, windowTitle(), path))
        return;
    ui::MessageRequest failure;
    failure.text = QCoreApplication::translate("ledger", "无法写入文件 %1。").arg(path);
    failure.title = windowTitle();
    failure.icon = ui::MessageIcon::Warning;
    ui::MessageBox::ask(this, failure);
}

void NotationDialog::copy()
{
    // Copies the whole listing, with the same line ends as the view shows.
    QApplication::clipboard()->setText(listingLines(m_text));
}

}  // namespace nivlo::ledger::shell
