// SPDX-License-Identifier: Apache-2.0
#pragma once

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

// What to import, and how.
struct ImportRequest
{
    QString file;  // a CSV or an XLSX file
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
struct RowProblem
{
    qsizetype line = 0;  // from 1; a row's first line where it spans several
    QString message;
};

// How many groups and explanations an import touches, and how.
struct ImportSummary
{
    std::size_t groupsCreated = 0;
    std::size_t added = 0;
    std::size_t changed = 0;
    std::size_t deleted = 0;
    std::size_t unchanged = 0;
    std::size_t groupsDeleted = 0;
};

// What an import found and did.
struct ImportReport
{
    // Written (false for a dry run, and wherever a row has a problem).
    bool written = false;
    ImportSummary summary;
    // The problems of the file by line; with any, nothing is imported.
    std::vector<RowProblem> problems;
    std::size_t problemLines = 0;  // how many lines have a problem
};

// Imports a library file into the library of the login, as one call: the
// file is read, planned against the library and, unless it is a dry run or a
// row has a problem, written in one transaction under the login's claim of
// adding explanations, so that no other user saves meanwhile. A row's code
// names the explanation it adds or changes; a group that does not exist is
// created. Raises an automation::Error (a LedgerError) for a file that cannot
// be read as a library file, a claim of another user that conflicts
// (kTaskConflict), and a library that refuses the write; the library is then
// as it was.
ImportReport importLibrary(HostLogin &login, const ImportRequest &request);

}  // namespace nivlo::ledger::interchange
