// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"
#include "nivlo/automation/MemberTable.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace nivlo::framework {

using automation::Variant;

// A forward-only set of rows with named fields: EOF, MoveNext and Fields
// (Count, and Item(index) from 0, each field with Name and Value). Readers
// that know this class use its direct members; host components may hand over
// any object with the same late-bound members, as the explanation list's
// GetList returns it.
class NIVLO_PLATFORM_EXPORT Recordset :
    public automation::Dispatchable<Recordset>,
    public std::enable_shared_from_this<Recordset>
{
public:
    virtual ~Recordset() = default;

    virtual bool isEOF() const = 0;
    virtual void MoveNext() = 0;
    virtual qsizetype fieldCount() const = 0;
    virtual const QString &fieldName(qsizetype index) const = 0;
    virtual Variant fieldValue(qsizetype index) const = 0;
    // How many rows it holds in all, as ADO's RecordCount: -1 where it does
    // not know.
    virtual qsizetype recordCount() const { return -1; }

    static const automation::MemberTable<Recordset> &members();
};

using RecordsetPtr = std::shared_ptr<Recordset>;

// A recordset over rows held in memory, as a data service fills it.
class NIVLO_PLATFORM_EXPORT MemoryRecordset : public Recordset
{
public:
    explicit MemoryRecordset(QStringList fieldNames);

    // Appends a row; it must hold one value per field.
    void addRow(std::vector<Variant> values);
    void reserve(std::size_t rows) { m_rows.reserve(rows); }

    bool isEOF() const override { return m_position >= m_rows.size(); }
    void MoveNext() override;
    qsizetype fieldCount() const override { return m_fieldNames.size(); }
    const QString &fieldName(qsizetype index) const override { return m_fieldNames.at(index); }
    Variant fieldValue(qsizetype index) const override;
    qsizetype recordCount() const override { return qsizetype(m_rows.size()); }

private:
    QStringList m_fieldNames;
    std::vector<std::vector<Variant>> m_rows;
    std::size_t m_position = 0;
};

}  // namespace nivlo::framework
