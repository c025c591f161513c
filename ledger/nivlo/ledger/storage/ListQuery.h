// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/storage/Records.h"

#include <QByteArray>

#include <vector>

namespace nivlo::ledger::storage {

// The SQL of an explanation list, the same on every back end but for the
// form of its one parameter (the group of the filter): the order is built
// from the field enumeration only, never from the caller's text.
QByteArray explanationListSql(const ExplanationQuery &query, const char *groupParameter);
// The same rows in the table's own order, for a caller that orders them
// with sortAsListed.
QByteArray explanationScanSql(const ExplanationQuery &query, const char *groupParameter);
// Puts rows in the order of the list's ORDER BY: its keys, then the id;
// codes and texts by code point, as SQLite's BINARY and PostgreSQL's "C"
// collations order them.
void sortAsListed(std::vector<Explanation> &rows, const std::vector<SortKey> &order);

}  // namespace nivlo::ledger::storage
