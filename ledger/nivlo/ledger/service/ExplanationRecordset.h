// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/storage/Records.h"
#include "nivlo/framework/Recordset.h"

#include <vector>

namespace nivlo::ledger::service {

// The explanation list as a recordset: the rows a storage read, with the
// fields FVoucherExpID, FNumber, FExplanation, FGroupID and FIsCollect.
// Values are made on demand from the rows, so a large list costs little more
// than the rows themselves.
class ExplanationRecordset : public framework::Recordset
{
public:
    explicit ExplanationRecordset(std::vector<storage::Explanation> rows);

    bool isEOF() const override { return m_position >= m_rows.size(); }
    void MoveNext() override;
    qsizetype fieldCount() const override;
    const QString &fieldName(qsizetype index) const override;
    automation::Variant fieldValue(qsizetype index) const override;
    qsizetype recordCount() const override { return qsizetype(m_rows.size()); }

private:
    std::vector<storage::Explanation> m_rows;
    std::size_t m_position = 0;
};

}  // namespace nivlo::ledger::service
