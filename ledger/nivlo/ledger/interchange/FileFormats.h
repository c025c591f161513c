// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/HostExport.h"

#include <QString>

#include <optional>

namespace nivlo::ledger::interchange {

// The formats a library file is written in.
enum class ExportFormat { Csv, Xlsx, Json };

// The encodings a CSV library file may come in: UTF-8, with or without a
// byte-order mark, or GB18030 (which GBK is part of), what a spreadsheet
// program on a Chinese system writes unless told otherwise.
enum class TextEncoding { Utf8, Gb18030 };

// The format of a name ("csv", "xlsx", "json"), without regard to case.
NIVLO_HOST_EXPORT std::optional<ExportFormat> exportFormatNamed(const QString &name);

// The encoding of a name ("utf-8", "utf8", "gb18030", "gbk"), without regard to case.
NIVLO_HOST_EXPORT std::optional<TextEncoding> textEncodingNamed(const QString &name);
NIVLO_HOST_EXPORT QString nameOf(TextEncoding encoding);

}  // namespace nivlo::ledger::interchange
