// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

namespace nivlo::ledger::storage::sqlite {

// The one name under which every process opens a library file, whatever path
// reached it: the file's real path (symlinks, "./", "//" and ".." resolved)
// and, for a file with hard links, one of its names in that folder: the
// first, in the order of their bytes, under which it is open now (its
// shared-memory index is there), else the first of all. SQLite keeps a
// journal and a shared-memory index per name, so two processes that opened
// one file under two names would not see each other's writes. A path where there is no file yet comes back
// cleaned, with its folder resolved.
QString libraryFileName(const QString &path);

}  // namespace nivlo::ledger::storage::sqlite
