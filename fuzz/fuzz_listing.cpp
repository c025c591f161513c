// SPDX-License-Identifier: Apache-2.0
// The listing of the library: any explanations (texts of any characters,
// null or empty fields, group ids in runs, 0 and unknown ones among them)
// and any groups (ids repeated, names null). The listing never raises for
// numeric group ids and reads exactly as the rule says: the title, then
// per row its code " - " text, each run of one group id headed by the name
// of the first group of that id when there is one; every line ends in CR LF.
#include "nivlo/dialogs/ExpListing.h"
#include "fuzz/support/FuzzHost.h"
#include "fuzz/support/FuzzInput.h"
#include "nivlo/framework/RecordFields.h"
#include "nivlo/framework/RecordList.h"

#include <QHash>

using namespace nivlo;
using automation::Variant;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A text field: mostly text, now and then null or absent.
Variant textFrom(fuzzing::FuzzInput &input)
{
    switch (input.byte() % 8) {
        case 0:
            return Variant::null();
        case 1:
            return {};
        default:
            return Variant(input.text());
    }
}

QString joined(const Variant &value)
{
    return value.isNull() || value.isEmpty() ? QString() : value.toString();
}

// Small ids, so that runs and repeats happen; both integer widths.
Variant idFrom(fuzzing::FuzzInput &input)
{
    const uint8_t raw = input.byte();
    const qint32 id = raw % 6;
    return raw & 0x80 ? Variant(qint16(id)) : Variant(id);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzing::FuzzInput input(data, size);
    const dialogs::ExpListing::ListingTexts texts{input.text(), input.text()};

    framework::RecordList groups;
    QHash<qint32, QString> firstNames;
    for (int count = input.byte() % 6; count > 0; --count) {
        auto row = std::make_shared<framework::RecordFields>();
        const Variant id = idFrom(input);
        const Variant name = textFrom(input);
        row->SetValue(QStringLiteral("FGroupID"), id);
        row->SetValue(QStringLiteral("FName"), name);
        groups.Add(Variant(row));
        if (!firstNames.contains(id.toInt32()))
            firstNames.insert(id.toInt32(), joined(name));
    }

    framework::RecordList explanations;
    QString expected = texts.title + kCrLf;
    qint32 last = 0;
    for (int count = input.byte() % 12; count > 0; --count) {
        auto row = std::make_shared<framework::RecordFields>();
        const Variant id = idFrom(input);
        const Variant number = textFrom(input);
        const Variant text = textFrom(input);
        row->SetValue(QStringLiteral("FGroupID"), id);
        row->SetValue(QStringLiteral("FNumber"), number);
        row->SetValue(QStringLiteral("FExplanation"), text);
        explanations.Add(Variant(row));
        if (id.toInt32() != last) {
            last = id.toInt32();
            if (firstNames.contains(last))
                expected += texts.groupHeader + firstNames.value(last) + kCrLf;
        }
        expected += joined(number) + QStringLiteral(" - ") + joined(text) + kCrLf;
    }

    const QString listing = dialogs::ExpListing::buildListing(explanations, groups, texts);
    NIVLO_FUZZ_CHECK(listing == expected);
    return 0;
}
