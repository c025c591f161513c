// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

namespace nivlo::ledger::storage {
class Storage;
}  // namespace nivlo::ledger::storage

namespace nivlo::app {

// A text from the library as one line of the program's output: control
// characters, which the data service refuses but an older library or another
// writer may still hold, are shown by their control pictures (U+2400 to
// U+2421, so that a line feed can neither end the line nor an escape reach the
// terminal), and line and paragraph separators and C1 controls as U+FFFD.
QString outputLine(const QString &text);

// Reports on standard error what the user should know about how the library
// was opened (Storage::openingNotice), where there is something.
void reportOpeningNotice(const ledger::storage::Storage &library);

}  // namespace nivlo::app
