// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/HostExport.h"
#include "nivlo/ledger/interchange/FileFormats.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace nivlo::ledger {
class HostLogin;
}  // namespace nivlo::ledger

namespace nivlo::ledger::interchange {

// The largest file an import reads: 256 MiB, and 4,194,304 rows (an XLSX
// sheet holds 1,048,576 at most).
inline constexpr qint64 kMaxImportBytes = qint64(256) << 20;
inline constexpr qsizetype kMaxImportRows = qsizetype(1) << 22;
// How many of each kind of change, and of the problems, a report lists;
// the others it only counts.
inline constexpr std::size_t kListedChanges = 50;
inline constexpr std::size_t kListedProblems = 1000;

// What to import, and how.
struct NIVLO_HOST_EXPORT ImportRequest
{
    // A CSV or an XLSX file; "-" is standard input, read with the same limits.
    QString file;
    // Only what the import would do: the library is read, never written.
    bool dryRun = false;
    // The library becomes exactly the file: what it does not name is deleted.
    bool replace = false;
    std::optional<TextEncoding> encoding;  // of a CSV file; none: detected
    // Told now and then how many of the changes are written.
    std::function<void(std::size_t written, std::size_t total)> progress;
};

// What is wrong with one line of a library file, in the words of the check
// that refused it.
struct NIVLO_HOST_EXPORT RowProblem
{
    qsizetype line = 0;  // from 1; a row's first line where it spans several
    QString message;
};

// How many groups and explanations an import touches, and how.
struct NIVLO_HOST_EXPORT ImportSummary
{
    std::size_t groupsCreated = 0;
    std::size_t added = 0;
    std::size_t changed = 0;
    std::size_t deleted = 0;
    std::size_t unchanged = 0;
    std::size_t groupsDeleted = 0;
};

// An explanation as a report shows it.
struct NIVLO_HOST_EXPORT ListedExplanation
{
    QString group;
    QString code;
    QString text;
    qint16 collect = 0;
};

// One explanation added (only after), changed (both) or deleted (only before).
struct NIVLO_HOST_EXPORT ListedChange
{
    std::optional<ListedExplanation> before;
    std::optional<ListedExplanation> after;
};

// The first kListedChanges of one kind, in the order of the file (deleted
// ones in the order of the library), and how many there are.
struct NIVLO_HOST_EXPORT ChangeListing
{
    std::vector<ListedChange> first;
    std::size_t count = 0;
};

// What an import found and did.
struct NIVLO_HOST_EXPORT ImportReport
{
    // Written (false for a dry run, and wherever a row has a problem).
    bool written = false;
    // The batch of the library's history that records what was written (0
    // where nothing changed): nivlo restore --import undoes it.
    qint64 batch = 0;
    ImportSummary summary;
    ChangeListing added;
    ChangeListing changed;
    ChangeListing deleted;
    // Explanations of the library that the file does not name and that an
    // import without replace keeps (replace would delete them).
    std::size_t kept = 0;
    // The first kListedProblems problems of the file by line; with any,
    // nothing is imported.
    std::vector<RowProblem> problems;
    std::size_t problemCount = 0;
    std::size_t problemLines = 0;  // how many lines have a problem
};

// Imports a library file into the library of the login, as one call: the
// file is read, planned against the library and, unless it is a dry run or a
// row has a problem, written in one transaction under the login's claim of
// adding explanations, so that no other user saves meanwhile. A row's code
// names the explanation it adds or changes; a group that does not exist is
// created. Raises an automation::Error (a LedgerError) for a file that cannot
// be opened or is not a regular file (kFileUnusable), is over a limit
// (kFileTooLarge) or cannot be read as a library file (kUnreadableFile), a
// claim of another user that conflicts (kTaskConflict), and a library that
// refuses the write; the library is then as it was. Runs on the login's
// thread and returns when done, calling progress there; shows no window and
// keeps nothing between calls.
NIVLO_HOST_EXPORT ImportReport importLibrary(HostLogin &login, const ImportRequest &request);

}  // namespace nivlo::ledger::interchange
