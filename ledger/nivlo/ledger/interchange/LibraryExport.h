#pragma once

#include "nivlo/ledger/interchange/LibraryRows.h"

#include <optional>

class QIODevice;

namespace nivlo::ledger::interchange {

enum class ExportFormat { Csv, Xlsx, Json };

// The format of a name ("csv", "xlsx", "json"), without regard to case.
std::optional<ExportFormat> exportFormatNamed(const QString &name);

// The rows under the translated header row, as CSV.
void writeCsv(const std::vector<LibraryRow> &rows, QIODevice &out);

// The rows as JSON: {"groups": [{"name", "explanations": [{"code", "text",
// "collect"}]}]}, one group object for each run of rows of one group.
void writeJson(const std::vector<LibraryRow> &rows, QIODevice &out);

}  // namespace nivlo::ledger::interchange
