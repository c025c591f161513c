// SPDX-License-Identifier: Apache-2.0
#include "nivlo/framework/PackedRows.h"

#include "nivlo/automation/NameMatch.h"

#include <limits>

namespace nivlo::framework {

// Stores a table of rows by column, each column in a compact vector of one type for as long as its
// values allow. The first value appended picks a column's type; a later value of another type
// turns the whole column into Variants, and it stays that way. Readers find a field's index by
// name once, then fetch by row and index, as a Variant or as text. Null and Empty both read as
// empty text, since toString() would raise for Null.
QString textOfValue(const Variant &value)
{
    return value.isNull() || value.isEmpty() ? QString() : value.toString();
}

// One field of every row: 16-bit or 32-bit integers, doubles or texts (all
// their characters in one buffer) while every value is of that type, else
// Variants.
class PackedRows::Column
{
public:
    // Only notes the number: the vector to reserve is not known until the first value picks the
    // type, so this has to be called before the first append to take full effect.
    void reserve(std::size_t rows) { m_reserved = rows; }

    void append(const Variant &value, std::size_t row)
    {
        const Variant::Type type = value.type();
        if (row == 0 && m_kind == Kind::Unset)
            start(type);
        // Row equals the number of values already stored, so it tells becomeAny() how many to
        // carry over. This must happen before the switch, which then files the new value under the
        // new kind.
        if (m_kind != Kind::Any && !holds(type, value))
            becomeAny(row);
        switch (m_kind) {
            case Kind::Int16:
                m_int16.push_back(value.toInt16());
                break;
            case Kind::Int32:
                m_int32.push_back(value.toInt32());
                break;
            case Kind::Double:
                m_doubles.push_back(value.toDouble());
                break;
            case Kind::Text: {
                const QString text = value.toString();
                m_units.insert(m_units.end(), text.utf16(), text.utf16() + text.size());
                m_ends.push_back(std::uint32_t(m_units.size()));
                break;
            }
            case Kind::Unset:
            case Kind::Any:
                m_any.push_back(value);
                break;
        }
    }

    Variant value(std::size_t row) const
    {
        switch (m_kind) {
            case Kind::Int16:
                return m_int16[row];
            case Kind::Int32:
                return m_int32[row];
            case Kind::Double:
                return m_doubles[row];
            case Kind::Text:
                return textAt(row).toString();
            case Kind::Unset:
            case Kind::Any:
                break;
        }
        return m_any[row];
    }

    // In a text column the view points into the shared buffer and lasts until the next append,
    // which may move it. Otherwise it points into scratch, which the caller must keep alive and
    // unchanged while using the view.
    QStringView text(std::size_t row, QString &scratch) const
    {
        if (m_kind == Kind::Text)
            return textAt(row);
        scratch = textOfValue(value(row));
        return scratch;
    }

private:
    enum class Kind { Unset, Int16, Int32, Double, Text, Any };

    void start(Variant::Type type)
    {
        switch (type) {
            case Variant::Type::Int16:
                m_kind = Kind::Int16;
                m_int16.reserve(m_reserved);
                break;
            case Variant::Type::Int32:
                m_kind = Kind::Int32;
                m_int32.reserve(m_reserved);
                break;
            case Variant::Type::Double:
                m_kind = Kind::Double;
                m_doubles.reserve(m_reserved);
                break;
            case Variant::Type::String:
                m_kind = Kind::Text;
                m_ends.reserve(m_reserved);
                break;
            default:
                m_kind = Kind::Any;
                m_any.reserve(m_reserved);
                break;
        }
    }

    // Types must match exactly, with no widening: an Int16 arriving in an Int32 column turns it
    // into Variants, so that each value reads back with the type it came with.
    bool holds(Variant::Type type, const Variant &value) const
    {
        switch (m_kind) {
            case Kind::Int16:
                return type == Variant::Type::Int16;
            case Kind::Int32:
                return type == Variant::Type::Int32;
            case Kind::Double:
                return type == Variant::Type::Double;
            case Kind::Text:
                // The ends are 32-bit offsets, so a text that would push the buffer past their
                // range does not fit either.
                return type == Variant::Type::String &&
                       m_units.size() + std::size_t(value.toString().size()) <=
                           std::numeric_limits<std::uint32_t>::max();
            default:
                return true;
        }
    }

    // The values so far as Variants, and every value from now on.
    void becomeAny(std::size_t rows)
    {
        std::vector<Variant> any;
        any.reserve(std::max(m_reserved, rows + 1));
        // The old values are read through value(), which depends on m_kind and the typed vectors;
        // both may change only after this loop.
        for (std::size_t row = 0; row < rows; ++row)
            any.push_back(value(row));
        m_kind = Kind::Any;
        m_any = std::move(any);
        m_int16 = {};
        m_int32 = {};
        m_doubles = {};
        m_units = {};
        m_ends = {};
    }

    QStringView textAt(std::size_t row) const
    {
        // A text begins where the one before it ended. For "ab", "" and "cde" the ends are 2, 2
        // and 5, so row 2 begins at 2 and has 3 characters.
        const std::uint32_t begin = row == 0 ? 0 : m_ends[row - 1];
        return QStringView(m_units.data() + begin, qsizetype(m_ends[row] - begin));
    }

    Kind m_kind = Kind::Unset;
    std::size_t m_reserved = 0;
    std::vector<qint16> m_int16;
    std::vector<qint32> m_int32;
    std::vector<double> m_doubles;
    std::vector<char16_t> m_units;
    std::vector<std::uint32_t> m_ends;
    std::vector<Variant> m_any;
};

PackedRows::PackedRows(QStringList fieldNames)
    : m_names(std::move(fieldNames))
    , m_columns(std::size_t(m_names.size()))
{}

// Defined here because destroying or moving the vector of columns needs the complete Column class,
// which only this file has.
PackedRows::~PackedRows() = default;
PackedRows::PackedRows(PackedRows &&) noexcept = default;
PackedRows &PackedRows::operator=(PackedRows &&) noexcept = default;

void PackedRows::reserve(std::size_t rows)
{
    for (Column &column : m_columns)
        column.reserve(rows);
}

void PackedRows::append(const std::vector<Variant> &values)
{
    // Every column gets a value for every row, which keeps their row numbers in step. A short row
    // is filled up with Empty, which turns a typed column into Variants, and values beyond the
    // last field are ignored.
    for (std::size_t field = 0; field < m_columns.size(); ++field)
        m_columns[field].append(field < values.size() ? values[field] : Variant(), m_rows);
    ++m_rows;
}

qsizetype PackedRows::fieldIndex(const QString &name) const
{
    // An exact match anywhere wins over one that differs in case: with fields "id" and "ID",
    // asking for "ID" gives 1 and asking for "Id" gives 0.
    for (qsizetype i = 0; i < m_names.size(); ++i)
        if (m_names[i] == name)
            return i;
    for (qsizetype i = 0; i < m_names.size(); ++i)
        if (automation::sameName(m_names[i], name))
            return i;
    return -1;
}

Variant PackedRows::value(std::size_t row, qsizetype field) const
{
    // A negative index, as fieldIndex() gives for an unknown name, reads as Empty. The row is not
    // checked and must be below the number appended.
    return field < 0 ? Variant() : m_columns[std::size_t(field)].value(row);
}

QStringView PackedRows::text(std::size_t row, qsizetype field, QString &scratch) const
{
    if (field < 0) {
        scratch.clear();
        return scratch;
    }
    return m_columns[std::size_t(field)].text(row, scratch);
}

}  // namespace nivlo::framework
