#pragma once

#include "nivlo/ledger/storage/Records.h"

#include <QByteArray>

namespace nivlo::ledger::storage {

// The SQL of an explanation list, the same on every back end but for the
// form of its one parameter (the group of the filter): the order is built
// from the field enumeration only, never from the caller's text.
QByteArray explanationListSql(const ExplanationQuery &query, const char *groupParameter);

}  // namespace nivlo::ledger::storage
