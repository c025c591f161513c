// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace nivlo::ledger::interchange {

// The columns of a library file, in the order an export writes them.
enum class LibraryColumn { Group, Code, Text, Collect };

inline constexpr LibraryColumn kLibraryColumns[] = {LibraryColumn::Group, LibraryColumn::Code,
                                                    LibraryColumn::Text, LibraryColumn::Collect};

// The header row in the language of the host's installed translations.
QStringList translatedHeaders();

// The column a header names in any of the three languages, without regard
// to case or surrounding blanks; nothing for a header of no column.
std::optional<LibraryColumn> columnOfHeader(const QString &header);

}  // namespace nivlo::ledger::interchange
