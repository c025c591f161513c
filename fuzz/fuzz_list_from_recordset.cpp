// SPDX-License-Identifier: Apache-2.0
// The explanation list taken from a recordset, as the library window takes
// it from the data service: any field names (empty, repeated in other
// case, any characters), any values, any number of rows; both the
// recordset of our own framework and one known only by its late-bound
// members. The list has one row per record, each row holds every field
// under its name (a repeated name keeps the last value), and both ways
// give the same list.
#include "nivlo/dialogs/frmNivlo.h"
#include "fuzz/support/FuzzHost.h"
#include "fuzz/support/FuzzInput.h"
#include "nivlo/framework/RecordFields.h"
#include "nivlo/framework/RecordList.h"
#include "nivlo/framework/Recordset.h"
#include "tests/support/LateBoundObject.h"

#include <QStringList>

using namespace nivlo;
using automation::Variant;

namespace {

Variant valueFrom(fuzzing::FuzzInput &input)
{
    switch (input.byte() % 7) {
        case 0:
            return {};
        case 1:
            return Variant::null();
        case 2:
            return Variant(input.int16());
        case 3:
            return Variant(input.int32());
        case 4:
            return Variant(double(input.int32()) / 8);
        case 5:
            return Variant(bool(input.byte() & 1));
        default:
            return Variant(input.text());
    }
}

// Equal in type and value; null is never equal to itself in comparisons,
// so the types alone decide for the values without content.
bool sameValue(const Variant &a, const Variant &b)
{
    if (a.type() != b.type())
        return false;
    return a.isEmpty() || a.isNull() || a.isMissing() || a.equals(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzing::FuzzInput input(data, size);
    QStringList names;
    for (int count = input.byte() % 7; count > 0; --count)
        names.append(input.text());
    std::vector<std::vector<Variant>> rows(input.byte() % 17);
    for (auto &row : rows)
        for (qsizetype field = 0; field < names.size(); ++field)
            row.push_back(valueFrom(input));

    auto direct = std::make_shared<framework::MemoryRecordset>(names);
    auto hidden = std::make_shared<framework::MemoryRecordset>(names);
    for (const auto &row : rows) {
        direct->addRow(row);
        hidden->addRow(row);
    }
    Variant directVariable{framework::RecordsetPtr(direct)};
    Variant lateBoundVariable(std::make_shared<nivlo::testing::LateBoundObject>(hidden));
    const framework::RecordListPtr fromDirect =
        dialogs::frmNivlo::ListFromRecordset(directVariable);
    const framework::RecordListPtr fromLateBound =
        dialogs::frmNivlo::ListFromRecordset(lateBoundVariable);

    NIVLO_FUZZ_CHECK(fromDirect->Count() == qint32(rows.size()));
    NIVLO_FUZZ_CHECK(fromLateBound->Count() == qint32(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto directRow = fromDirect->Item(qint32(r + 1));
        const auto lateBoundRow = fromLateBound->Item(qint32(r + 1));
        NIVLO_FUZZ_CHECK(directRow->keys().size() == lateBoundRow->keys().size());
        for (qsizetype field = 0; field < names.size(); ++field) {
            qsizetype last = field;
            for (qsizetype later = field + 1; later < names.size(); ++later)
                if (names[later].compare(names[field], Qt::CaseInsensitive) == 0)
                    last = later;
            const Variant &expected = rows[r][std::size_t(last)];
            NIVLO_FUZZ_CHECK(sameValue(directRow->Value(names[field]), expected));
            NIVLO_FUZZ_CHECK(sameValue(lateBoundRow->Value(names[field]), expected));
        }
    }
    return 0;
}
