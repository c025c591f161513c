// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

namespace nivlo::ledger::interchange {

// The file that an export to the path replaces: the path itself, or, where
// it is a symbolic link, what the chain of links ends on, so that every
// format keeps the link and replaces what it leads to. Raises
// LedgerError::kExportRefused for a path that is, by its identity (device
// and inode, whatever its name or the links and hard links to it), the
// library at the location or one of the library's companion files (-wal,
// -shm, -journal, -claims), or one that is there but is not a regular file;
// kFileWriteFailed where the links cannot be followed.
QString exportTarget(const QString &path, const QString &libraryLocation);

}  // namespace nivlo::ledger::interchange
