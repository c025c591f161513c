// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/storage/Records.h"
#include "nivlo/framework/RecordFields.h"

#include <QStringList>

#include <optional>

namespace nivlo::ledger::service {

// The field names of an explanation row, in the order a list delivers them.
namespace ExplanationFieldName {
inline const QString kId = QStringLiteral("FVoucherExpID");
inline const QString kCode = QStringLiteral("FNumber");
inline const QString kText = QStringLiteral("FExplanation");
inline const QString kGroupId = QStringLiteral("FGroupID");
inline const QString kCollect = QStringLiteral("FIsCollect");
// The version the row was read at: a host that hands it back with Update or
// Delete has them refused once the explanation changed since.
inline const QString kVersion = QStringLiteral("FVersion");
}  // namespace ExplanationFieldName

// The fields of a row of a user's pick history.
namespace PickFieldName {
inline const QString kExplanationId = QStringLiteral("FVoucherExpID");
inline const QString kCount = QStringLiteral("FPickCount");
inline const QString kLastPicked = QStringLiteral("FLastPicked");  // milliseconds since the epoch
}  // namespace PickFieldName

namespace GroupFieldName {
inline const QString kId = QStringLiteral("FGroupID");
inline const QString kName = QStringLiteral("FName");
inline const QString kVersion = QStringLiteral("FVersion");
}  // namespace GroupFieldName

// The version a host handed back in a record (FVersion), or 0 where it gave none.
qint64 seenVersion(const automation::Variant &record);

const QStringList &explanationFieldNames();

// The record of an explanation as a host hands it to VoucherExpUpdate's
// Create and Update: every field under its name.
framework::RecordFieldsPtr explanationRecord(const storage::Explanation &explanation);

// The field of that name, matched without regard to case.
std::optional<storage::ExplanationField> explanationFieldNamed(QStringView name);

// The order of an explanation list from its text: field names separated by
// ",", each optionally followed by ASC or DESC. An empty text orders by group
// and then by code. Raises LedgerError::kBadSortField for anything else.
std::vector<storage::SortKey> parseExplanationOrder(const QString &text);

}  // namespace nivlo::ledger::service
