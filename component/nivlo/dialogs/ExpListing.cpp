// SPDX-License-Identifier: Apache-2.0
#include "nivlo/dialogs/ExpListing.h"

#include "nivlo/login/MMTS.h"
#include "nivlo/automation/Error.h"
#include "nivlo/framework/PackedRows.h"

#include <QHash>

#include <optional>

namespace nivlo::dialogs::ExpListing {

using automation::Variant;

namespace {

// Turns the explanation library into plain text in one walk over its rows. buildListing first lets
// firstNamesById gather the group names, then goes through the explanations by position and writes
// a header where the group id changes. Captions reads the code and text columns for that walk, and
// explanationCaption does the same for a single row; both join them in captionOf, so their
// captions match. Nothing is sorted here, so rows of one group must arrive together.
const QString kFGroupID = QStringLiteral("FGroupID");
const QString kFName = QStringLiteral("FName");
const QString kFNumber = QStringLiteral("FNumber");
const QString kFExplanation = QStringLiteral("FExplanation");
const QString kLineEnd = QStringLiteral("\r\n");
const QString kCaptionSeparator = QStringLiteral(" - ");

using framework::textOfValue;

QString captionOf(QStringView code, QStringView text)
{
    QString caption;
    caption.reserve(code.size() + kCaptionSeparator.size() + text.size());
    return caption.append(code).append(kCaptionSeparator).append(text);
}

// The 32-bit id that a value is equal to, where there is one: the value a
// run's group id is compared with by value.
std::optional<qint32> exactId(const Variant &value)
{
    try {
        const qint32 id = value.toInt32();
        // Comparing back rejects a value that converts without being equal to the result: 2.5
        // matches no id. A conversion that raises automation::Error ends as no id too.
        if (value.equals(id))
            return id;
    } catch (const automation::Error &) {
    }
    return std::nullopt;
}

// The name of the first group of each id, found in one pass over the list.
QHash<qint32, QString> firstNamesById(const framework::RecordList &groups)
{
    QHash<qint32, QString> names;
    for (qint32 position = 1; position <= groups.Count(); ++position) {
        const framework::RecordFieldsPtr row = groups.Item(position);
        // A later group with an id already seen is ignored, and a group without an exact id is
        // left out.
        if (const std::optional<qint32> id = exactId(row->Value(kFGroupID));
            id && !names.contains(*id))
            names.insert(*id, textOfValue(row->Value(kFName)));
    }
    return names;
}

}  // namespace

ListingTexts translatedTexts()
{
    return {login::MMTS::TranslateText(QStringLiteral("凭证摘要库：编码 - 摘要")),
            login::MMTS::TranslateText(QStringLiteral("摘要类别："))};
}

QString buildListing(const framework::RecordList &explanations,
                     const framework::RecordList &groups,
                     const ListingTexts &texts)
{
    const QHash<qint32, QString> groupNames = firstNamesById(groups);
    const framework::RecordList::Field groupIds = explanations.field(kFGroupID);
    const Captions captions(explanations);
    QString listing = texts.title + kLineEnd;
    qint32 last = 0;
    for (qint32 position = 1; position <= explanations.Count(); ++position) {
        const Variant groupId = groupIds.value(position);
        // With group ids 0, 0, 3, 3, 5 and no group 5 in the list, a single header appears, before
        // the first 3: the zeros equal the starting value of last, and 5 finds no name.
        if (!groupId.equals(last)) {
            last = groupId.toInt32();
            if (const auto name = groupNames.constFind(last); name != groupNames.cend())
                listing += texts.groupHeader + *name + kLineEnd;
        }
        listing += captions.of(position) + kLineEnd;
    }
    return listing;
}

QString explanationCaption(const framework::RecordFields &row)
{
    return captionOf(textOfValue(row.Value(kFNumber)), textOfValue(row.Value(kFExplanation)));
}

Captions::Captions(const framework::RecordList &explanations)
    : m_code(explanations.field(kFNumber))
    , m_text(explanations.field(kFExplanation))
{}

QString Captions::of(qint32 position) const
{
    // captionOf takes views, which may point into these two strings, so both must stay alive until
    // it returns.
    QString code;
    QString text;
    return captionOf(m_code.text(position, code), m_text.text(position, text));
}

}  // namespace nivlo::dialogs::ExpListing
