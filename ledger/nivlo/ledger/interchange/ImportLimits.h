// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

namespace nivlo::ledger::interchange {

// What an XLSX workbook may inflate to: each part read and all of them
// together, and at what ratio to its compressed size once a part is large.
// A workbook of a library at the sheet's limits stays well inside them; a
// "zip bomb" does not.
inline constexpr qint64 kMaxPartBytes = qint64(256) << 20;
inline constexpr qint64 kMaxInflatedBytes = qint64(384) << 20;
inline constexpr qint64 kMaxInflationRatio = 100;
inline constexpr qint64 kRatioCheckedFrom = qint64(4) << 20;

// What a sheet may hold: its own bounds (column XFD, row 1,048,576) and as
// many shared strings, as much of their text and as many cells as a
// library at those bounds needs.
inline constexpr qsizetype kMaxSheetColumns = 16384;
inline constexpr qsizetype kMaxSheetRows = 1048576;
inline constexpr qsizetype kMaxSharedStrings = qsizetype(1) << 21;
inline constexpr qsizetype kMaxSharedText = qsizetype(64) << 20;  // UTF-16 units
inline constexpr qsizetype kMaxSheetCells = qsizetype(1) << 23;

// Raises LedgerError::kFileTooLarge with the message (translated): a file
// past a limit of what an import reads.
[[noreturn]] void raiseOverLimit(const QString &message);

// Megabytes for a message.
qint64 megabytes(qint64 bytes);

}  // namespace nivlo::ledger::interchange
