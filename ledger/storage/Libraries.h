#pragma once

#include "ledger/storage/Storage.h"

#include <QString>

namespace nivlo::ledger {

// The library of a user who names none: nivlo/ledger.sqlite in the user's
// data directory.
QString defaultLibraryLocation();

// The open library at a location: a SQLite file path, or a postgresql:// URL
// (a libpq connection URL; the library lives in the schema of its search path).
// A process keeps one connection per library, opened (and created, when it
// is a new file) at the first request and kept until closeLibraries(); an
// empty location is the default library. Libraries are used from one thread.
StoragePtr openLibrary(const QString &location);

// Closes every library the process holds open.
void closeLibraries();

// Whether a location names a PostgreSQL database rather than a file.
bool isServerLocation(const QString &location);

// Whether a database URL carries a password (or another secret, as libpq
// reads the URL), which is never accepted: libpq reads it from its own files
// and environment (~/.pgpass, PGPASSFILE, a service file, PGPASSWORD).
bool carriesPassword(const QString &location);

}  // namespace nivlo::ledger
