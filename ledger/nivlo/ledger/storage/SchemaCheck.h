// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

#include <map>
#include <utility>

namespace nivlo::ledger::storage {

// The objects of a library's schema as the check at opening compares them:
// each under its kind and name ("trigger", "explanations_guard"), with its
// definition in a normalised form. A back end reads them from its catalogue,
// once from the library and once from a database of its own to which it
// applied the migrations up to the library's version, so that the check
// follows every new migration by itself.
using SchemaObjects = std::map<std::pair<QString, QString>, QString>;

// SQL text as definitions are compared: comments dropped, runs of blanks
// made one blank and none kept beside punctuation, letters outside quotes
// made lower case (SQL keywords and unquoted names are not case sensitive);
// quoted texts and names stay exactly as they are.
QString normalisedSql(const QString &sql);

// Raises LedgerError::kForeignSchema, naming the library at the location and
// the objects that differ (the first few of each: not ours, changed,
// missing), unless the library's objects are exactly the expected ones.
void requireSchema(const SchemaObjects &found,
                   const SchemaObjects &expected,
                   const QString &location);

}  // namespace nivlo::ledger::storage
