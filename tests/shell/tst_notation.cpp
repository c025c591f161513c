// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/shell/ListingOutput.h"
#include "nivlo/ledger/shell/Notation.h"
#include "nivlo/ledger/shell/NotationDialog.h"
#include "tests/support/QtWarnings.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace nivlo;

namespace {

// Drives the notation window and its PDF output through the real widgets, with this one listing as
// input. Showing the window blocks the caller, so each window test first queues its steps with
// whileShown and then calls showListing; the steps run inside the modal event loop, and the Close
// button ends it. A step that opens a further dialog queues its own timer first, for the same
// reason. Written files are checked by their PDF markers once the window is closed.
const QString kListing = QStringLiteral(
    "凭证摘要库：编码 - 摘要\r\n摘要类别：差旅\r\n001 - 报销差旅费\r\n002 - 预借差旅费\r\n");

// Runs the steps once the modal notation window is shown, then closes it
// with its Close button.
void whileShown(const std::function<void(ledger::shell::NotationDialog &)> &steps)
{
    // A zero timer fires only when an event loop runs, here the one of the modal window. The steps
    // are captured by copy because this function returns before they run.
    QTimer::singleShot(0, [steps] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *dialog = qobject_cast<ledger::shell::NotationDialog *>(modal);
        if (!dialog) {
            ADD_FAILURE() << "the notation window is not shown";
            // Closes whatever other window is modal, so that the blocked call can return.
            if (modal)
                modal->close();
            return;
        }
        steps(*dialog);
        dialog->findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
    });
}

void showListing(const QString &caption)
{
    auto notation = std::make_shared<ledger::shell::Notation>();
    notation->put(QStringLiteral("Text"), kListing);
    notation->call(QStringLiteral("ShowDialog"), {caption});
}

QByteArray fileContents(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives empty contents, which then fail the checks in expectPdf.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void expectPdf(const QString &path)
{
    const QByteArray pdf = fileContents(path);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    // A substring match, so the keys /FontFile2 and /FontFile3 count as well.
    EXPECT_TRUE(pdf.contains("/FontFile")) << "the listing's font is not embedded";
}

TEST(Notation, showsTheTextReadOnlyUnderTheCaptionAndCopiesIt)
{
    // Without this flag the test would pass even if the steps never ran.
    bool shown = false;
    whileShown([&shown](ledger::shell::NotationDialog &dialog) {
        shown = true;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("凭证摘要"));
        auto *view = dialog.findChild<QPlainTextEdit *>(QStringLiteral("txtListing"));
        // A failed assertion leaves only this lambda; whileShown still clicks Close afterwards.
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->isReadOnly());
        EXPECT_EQ(view->toPlainText(), ledger::shell::listingLines(kListing));
        for (const char *button : {"btnPrint", "btnSavePdf", "btnCopy", "btnClose"})
            EXPECT_NE(dialog.findChild<QPushButton *>(QLatin1String(button)), nullptr) << button;
        dialog.findChild<QPushButton *>(QStringLiteral("btnCopy"))->click();
    });
    showListing(QStringLiteral("凭证摘要"));
    EXPECT_TRUE(shown);
    // The listing's \r\n line ends reach the clipboard as plain \n.
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("凭证摘要库：编码 - 摘要\n摘要类别：差旅\n001 - 报销差旅费\n"
                             "002 - 预借差旅费\n"));
}

TEST(Notation, savesTheListingAsPdfWhereTheFileDialogSays)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("listing.pdf"));
    whileShown([&path](ledger::shell::NotationDialog &dialog) {
        // Queued before the click, since the click returns only after the file dialog has closed.
        QTimer::singleShot(0, [&path] {
            auto *files = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(files, nullptr);
            files->selectFile(path);
            // accept() is protected in QFileDialog but public in QDialog; being virtual, it still
            // runs the file dialog's own version.
            static_cast<QDialog *>(files)->accept();  // as its Save button does
        });
        dialog.findChild<QPushButton *>(QStringLiteral("btnSavePdf"))->click();
    });
    showListing(QStringLiteral("凭证摘要"));
    expectPdf(path);
}

TEST(Notation, printsTheListingOnThePrinterThePrintDialogChose)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("printed.pdf"));
    whileShown([&path](ledger::shell::NotationDialog &dialog) {
        QTimer::singleShot(0, [&path] {
            auto *printing = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(printing, nullptr);
            // The printer as the user chose it: printing to a file.
            printing->printer()->setOutputFileName(path);
            printing->done(QDialog::Accepted);
        });
        dialog.findChild<QPushButton *>(QStringLiteral("btnPrint"))->click();
    });
    showListing(QStringLiteral("凭证摘要"));
    expectPdf(path);
}

TEST(ListingPdf, writesARealPdfAndReportsAPathItCannotWrite)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("listing.pdf"));
    ASSERT_TRUE(ledger::shell::writeListingPdf(kListing, QStringLiteral("凭证摘要"), path));
    expectPdf(path);

    // Declared after the successful write, so the expected warning belongs to the failing one
    // alone. The subfolder is never created, which is why the file cannot be opened.
    const nivlo::testing::ExpectedQtWarning cannotOpen(
        QStringLiteral("QPainter::begin(): Returned false"));
    EXPECT_FALSE(
        ledger::shell::writeListingPdf(kListing, QStringLiteral("凭证摘要"),
                                       folder.filePath(QStringLiteral("missing/listing.pdf"))));
}

}  // namespace
