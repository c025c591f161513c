// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/interchange/FileFormats.h"
#include "nivlo/ledger/interchange/LibraryRows.h"

#include <QByteArrayView>

#include <optional>

namespace nivlo::ledger::interchange {

// The rows of a library file's bytes: an XLSX workbook where they are a ZIP
// archive, CSV otherwise, in the encoding given or else detected. A UTF-8
// file that is given as GB18030 raises LedgerError::kUnreadableFile rather
// than import its text garbled; so do the failures of the readers.
LibraryRows readLibraryFile(QByteArrayView bytes, std::optional<TextEncoding> encoding);

}  // namespace nivlo::ledger::interchange
