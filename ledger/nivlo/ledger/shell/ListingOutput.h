// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/HostExport.h"

#include <QString>

class QPrinter;

namespace nivlo::ledger::shell {

// Prints a plain-text listing (lines ended by CR LF or LF) on a printer, in
// the listing font, page after page.
NIVLO_HOST_EXPORT void printListing(const QString &text, QPrinter &printer);

// Writes the listing as a PDF file under the title; false where the file
// could not be written.
NIVLO_HOST_EXPORT bool writeListingPdf(const QString &text,
                                       const QString &title,
                                       const QString &path);

// The listing with the line ends of this platform.
NIVLO_HOST_EXPORT QString listingLines(const QString &text);

}  // namespace nivlo::ledger::shell
