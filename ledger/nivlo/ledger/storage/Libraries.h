// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/HostExport.h"
#include "nivlo/ledger/storage/Storage.h"

#include <QString>

namespace nivlo::ledger::storage {

// The library of a user who names none: nivlo/ledger.sqlite in the user's
// data directory.
NIVLO_HOST_EXPORT QString defaultLibraryLocation();

// Whether a location names a PostgreSQL database rather than a file: a libpq
// connection URL (postgresql://, postgres://) or a libpq keyword/value string
// ("host=... dbname=..."), whose first word is a keyword followed by "=". The
// library lives in the schema of the session's search path. Everything else
// is a file path; a file whose name begins like a keyword is named "./name".
NIVLO_HOST_EXPORT bool isServerLocation(const QString &location);

// Whether a server location carries a password (or another secret, as libpq
// reads it), which is never accepted: libpq reads it from its own files and
// environment (~/.pgpass, PGPASSFILE, a service file, PGPASSWORD).
NIVLO_HOST_EXPORT bool carriesPassword(const QString &location);

// Whether a server location is one that libpq can read.
NIVLO_HOST_EXPORT bool isReadableServerLocation(const QString &location);

// The location under which a library is known: a server location as given, a
// file by its absolute, cleaned path (relative to the current folder), its
// bytes kept as given, also where they are not UTF-8.
NIVLO_HOST_EXPORT QString libraryKey(const QString &location);

// The open library at a location (an empty one is the default library). A
// process keeps one connection per library, opened at the first request and
// kept until closeLibraries(). Only the default library is created when it is
// not there, with the standard explanations in the language of that login
// language code ("CHS", "CHT", "EN"); any other location
// must hold a library (LedgerError::kNoLibrary, kNotALibrary); a newer one
// (kLibraryTooNew), one with objects the program did not make
// (kForeignSchema) and one that cannot be opened (kLibraryUnavailable,
// kDatabaseFailure) are refused too. Libraries are opened and used on one
// thread, the user-interface thread of a client.
NIVLO_HOST_EXPORT StoragePtr openLibrary(const QString &location,
                                         const QString &standardLanguage = QString());

// Creates a library at a location that holds none (LedgerError::kLibraryExists
// otherwise), with the standard explanations in the language of that login
// language code or empty, and keeps it open. The folders of a new file are
// created; a file left half made is removed.
NIVLO_HOST_EXPORT StoragePtr createLibrary(const QString &location,
                                           Opening contents,
                                           const QString &standardLanguage = QString());

// Closes every library the process holds open.
NIVLO_HOST_EXPORT void closeLibraries();

}  // namespace nivlo::ledger::storage
