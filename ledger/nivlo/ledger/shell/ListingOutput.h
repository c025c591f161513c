#pragma once

#include <QString>

class QPrinter;

namespace nivlo::ledger::shell {

// Prints a plain-text listing (lines ended by CR LF or LF) on a printer, in
// the listing font, page after page.
void printListing(const QString &text, QPrinter &printer);

// Writes the listing as a PDF file under the title; false where the file
// could not be written.
bool writeListingPdf(const QString &text, const QString &title, const QString &path);

// The listing with the line ends of this platform.
QString listingLines(const QString &text);

}  // namespace nivlo::ledger::shell
