// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/interchange/FileFormats.h"

#include <QString>

class QIODevice;

namespace nivlo::ledger {
class HostLogin;
}  // namespace nivlo::ledger

namespace nivlo::ledger::interchange {

// Writes every group and explanation of the login's library, in library
// order (groups by id, each group's explanations by code, an empty group as a
// row of its own), under a header row in the login's language. The file is
// replaced whole or left as it was. Raises an automation::Error
// (LedgerError::kFileWriteFailed) where it cannot be written.
void exportLibrary(HostLogin &login, ExportFormat format, const QString &file);

// The same written to a device, such as standard output.
void exportLibrary(HostLogin &login, ExportFormat format, QIODevice &out);

}  // namespace nivlo::ledger::interchange
