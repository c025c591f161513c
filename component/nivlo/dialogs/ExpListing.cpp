#include "nivlo/dialogs/ExpListing.h"

#include "nivlo/login/MMTS.h"
#include "nivlo/automation/Error.h"

#include <QHash>

#include <optional>

namespace nivlo::dialogs::ExpListing {

using automation::Variant;

namespace {

const QString kFGroupID = QStringLiteral("FGroupID");
const QString kFName = QStringLiteral("FName");
const QString kLineEnd = QStringLiteral("\r\n");

QString joinedText(const Variant &value)
{
    return value.isNull() || value.isEmpty() ? QString() : value.toString();
}

// The 32-bit id that a value is equal to, where there is one: the value a
// run's group id is compared with by value.
std::optional<qint32> exactId(const Variant &value)
{
    try {
        const qint32 id = value.toInt32();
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
        if (const std::optional<qint32> id = exactId(row->Value(kFGroupID));
            id && !names.contains(*id))
            names.insert(*id, joinedText(row->Value(kFName)));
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
    QString listing = texts.title + kLineEnd;
    qint32 last = 0;
    for (qint32 position = 1; position <= explanations.Count(); ++position) {
        const framework::RecordFieldsPtr row = explanations.Item(position);
        const Variant groupId = row->Value(kFGroupID);
        if (!groupId.equals(last)) {
            last = groupId.toInt32();
            if (const auto name = groupNames.constFind(last); name != groupNames.cend())
                listing += texts.groupHeader + *name + kLineEnd;
        }
        listing += explanationCaption(*row) + kLineEnd;
    }
    return listing;
}

QString explanationCaption(const framework::RecordFields &row)
{
    return joinedText(row.Value(QStringLiteral("FNumber"))) + QStringLiteral(" - ") +
           joinedText(row.Value(QStringLiteral("FExplanation")));
}

}  // namespace nivlo::dialogs::ExpListing
