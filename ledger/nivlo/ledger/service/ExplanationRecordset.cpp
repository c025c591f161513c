// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/service/ExplanationRecordset.h"

#include "nivlo/ledger/service/ExplanationFields.h"
#include "nivlo/automation/Error.h"

namespace nivlo::ledger::service {

namespace {

// Serves a list of explanation rows already in memory as a forward-moving recordset. m_position
// starts on the first row and grows with MoveNext, so an empty list is at its end from the start.
// Field names come from explanationFieldNames, while fieldValue picks the matching member by the
// same index, so the two orders must stay in step. Reading or moving at the end raises 3021.
[[noreturn]] void raiseNoCurrentRow()
{
    throw automation::Error(3021, QStringLiteral("Recordset"),
                            QStringLiteral("Either BOF or EOF is True: there is no current row"));
}

}  // namespace

ExplanationRecordset::ExplanationRecordset(std::vector<storage::Explanation> rows)
    : m_rows(std::move(rows))
{}

void ExplanationRecordset::MoveNext()
{
    if (isEOF())
        raiseNoCurrentRow();
    ++m_position;
}

qsizetype ExplanationRecordset::fieldCount() const
{
    return explanationFieldNames().size();
}

const QString &ExplanationRecordset::fieldName(qsizetype index) const
{
    return explanationFieldNames().at(index);
}

automation::Variant ExplanationRecordset::fieldValue(qsizetype index) const
{
    if (isEOF())
        raiseNoCurrentRow();
    // The end test comes first: there, a bad index too gives 3021, not 3265.
    const storage::Explanation &row = m_rows[m_position];
    switch (index) {
        case 0:
            return row.id;
        case 1:
            return row.code;
        case 2:
            return row.text;
        case 3:
            return row.groupId;
        case 4:
            return row.collect;
        case 5:
            return double(row.version);
        default:
            throw automation::Error(
                3265, QStringLiteral("Recordset"),
                QStringLiteral("Item cannot be found in the collection: %1").arg(index));
    }
}

}  // namespace nivlo::ledger::service
