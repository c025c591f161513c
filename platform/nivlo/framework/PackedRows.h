// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"
#include "nivlo/automation/Variant.h"

#include <QStringList>

#include <cstdint>
#include <vector>

namespace nivlo::framework {

using automation::Variant;

// Many rows of the same fields kept by column, so that a value costs what it
// holds (four bytes for an id, its characters for a text) rather than a
// Variant in a record of its own: what a RecordList of a large recordset
// keeps. A column takes the type of its first value and keeps Variants from
// the first value of another type on.
class NIVLO_PLATFORM_EXPORT PackedRows
{
public:
    explicit PackedRows(QStringList fieldNames);
    ~PackedRows();
    PackedRows(PackedRows &&) noexcept;
    PackedRows &operator=(PackedRows &&) noexcept;

    void reserve(std::size_t rows);
    // Appends a row: one value for each field, in the order of their names.
    void append(const std::vector<Variant> &values);

    std::size_t rowCount() const { return m_rows; }
    const QStringList &fieldNames() const { return m_names; }
    // The field of that name, matched without regard to case; -1 for none.
    qsizetype fieldIndex(const QString &name) const;
    Variant value(std::size_t row, qsizetype field) const;
    // The value as text, viewed in place where the column keeps texts, else
    // made in scratch: an empty or null value is an empty text.
    QStringView text(std::size_t row, qsizetype field, QString &scratch) const;

private:
    class Column;

    QStringList m_names;
    std::vector<Column> m_columns;
    std::size_t m_rows = 0;
};

// A value as text: an empty or null value is an empty text, any other
// value as Variant::toString makes it.
NIVLO_PLATFORM_EXPORT QString textOfValue(const Variant &value);

}  // namespace nivlo::framework
