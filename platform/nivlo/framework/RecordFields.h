// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"
#include "nivlo/automation/MemberTable.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace nivlo::framework {

using automation::Variant;

// A record of named values; keys are matched without regard to case. Every
// list row is one. Rows built the same way (the rows of one recordset) share
// one list of keys, so a row costs little more than its values.
class NIVLO_PLATFORM_EXPORT RecordFields : public automation::Dispatchable<RecordFields>
{
public:
    RecordFields();

    // Stores the value under the key; a key already present gets the new value.
    void SetValue(const QString &key, const Variant &value);
    // The value under the key, or defaultValue where the key is absent.
    Variant GetValue(const QString &key, const Variant &defaultValue) const;
    // The value under the key; empty where the key is absent.
    Variant Value(const QString &key) const;

    // Makes room for that many values, as a reader that knows the row's width does.
    void reserve(qsizetype width) { m_values.reserve(std::size_t(width)); }
    bool contains(const QString &key) const { return indexOf(key) >= 0; }
    qsizetype count() const { return qsizetype(m_values.size()); }
    const QStringList &keys() const;

    static const automation::MemberTable<RecordFields> &members();

    struct Schema;

private:
    qsizetype indexOf(const QString &key) const;

    std::shared_ptr<const Schema> m_schema;
    std::vector<Variant> m_values;
};

using RecordFieldsPtr = std::shared_ptr<RecordFields>;

}  // namespace nivlo::framework
