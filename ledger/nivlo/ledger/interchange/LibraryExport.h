// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/HostExport.h"
#include "nivlo/ledger/interchange/FileFormats.h"

#include <QString>

class QIODevice;

namespace nivlo::ledger {
class HostLogin;
}  // namespace nivlo::ledger

namespace nivlo::ledger::interchange {

// Writes every group and explanation of the login's library, in library
// order (groups by id, each group's explanations by code, an empty group as a
// row of its own), under a header row in the login's language.
//
// The file is replaced whole or left as it was, in every format alike: the
// new file is written beside it, flushed to the disk and renamed over it, so
// that a full disk, a failing write or a power cut leaves the old file as it
// was. Where the file is a symbolic link, the link stays and the file it
// leads to is replaced. Raises an automation::Error: LedgerError::kExportRefused
// for a file that is the library itself or one of its companion files (by
// identity, whatever the name) or that is no regular file, kFileWriteFailed
// with the reason where it cannot be written, and what reading the library
// raises (Storage.h). Runs on the login's thread and returns when done; shows
// no window.
NIVLO_HOST_EXPORT void exportLibrary(HostLogin &login, ExportFormat format, const QString &file);

// The same written to a device, such as standard output; a write that the
// device refuses raises kFileWriteFailed.
NIVLO_HOST_EXPORT void exportLibrary(HostLogin &login, ExportFormat format, QIODevice &out);

}  // namespace nivlo::ledger::interchange
