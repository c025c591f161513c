// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QString>

namespace nivlo::ledger::interchange {

// The bytes of a file to import: a regular file, or standard input for
// "-", at most kMaxImportBytes either way. Raises LedgerError::kFileUnusable
// for a file that cannot be opened or read or is not a regular file (a
// device, a FIFO, a folder: none is opened in a way that could block), and
// kFileTooLarge for one over the limit.
QByteArray readImportInput(const QString &file);

}  // namespace nivlo::ledger::interchange
