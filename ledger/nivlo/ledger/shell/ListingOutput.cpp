// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/shell/ListingOutput.h"

#include "nivlo/ledger/shell/Fonts.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTextDocument>

namespace nivlo::ledger::shell {

void printListing(const QString &text, QPrinter &printer)
{
    QTextDocument document;
    document.setDefaultFont(listingFont());
    document.setPlainText(listingLines(text));
    document.print(&printer);
}

bool writeListingPdf(const QString &text, const QString &title, const QString &path)
{
    // What is left at the path afterwards was written now: a printer that
    // cannot open its file says nothing.
    QFile::remove(path);
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setDocName(title);
        printer.setCreator(QStringLiteral("Nivlo"));
        printListing(text, printer);
    }  // the file is complete once the printer has ended
    const QFileInfo written(path);
    return written.exists() && written.size() > 0;
}

QString listingLines(const QString &text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return lines;
}

}  // namespace nivlo::ledger::shell
