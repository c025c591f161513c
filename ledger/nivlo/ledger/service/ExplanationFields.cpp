// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/service/ExplanationFields.h"

#include "nivlo/ledger/service/ServiceCall.h"

#include "nivlo/ledger/storage/LedgerErrors.h"

#include <QCoreApplication>

#include <array>

namespace nivlo::ledger::service {

namespace {

// Translates between stored explanations and the named fields that callers of the service use.
// explanationRecord() turns a stored entry into a record, and seenVersion() takes the version back
// out of one that a caller hands in. Sort texts go through parseExplanationOrder(), which looks up
// each name with explanationFieldNamed() and raises kBadSortField for what it cannot read.
constexpr std::array kFieldsInListOrder = {
    storage::ExplanationField::Id, storage::ExplanationField::Code, storage::ExplanationField::Text,
    storage::ExplanationField::GroupId, storage::ExplanationField::Collect};

[[noreturn]] void raiseBadSortField(QStringView text)
{
    storage::raiseLedgerError(
        storage::LedgerError::kBadSortField,
        QCoreApplication::translate("ledger", "无法按“%1”排序摘要").arg(text.toString()));
}

}  // namespace

const QStringList &explanationFieldNames()
{
    // The first five names stand in the order of kFieldsInListOrder, which explanationFieldNamed()
    // relies on; a new sortable field has to go into both at the same place. The version comes
    // last and has no counterpart there, so it cannot be sorted by.
    static const QStringList kNames = {ExplanationFieldName::kId, ExplanationFieldName::kCode,
                                       ExplanationFieldName::kText, ExplanationFieldName::kGroupId,
                                       ExplanationFieldName::kCollect,
                                       ExplanationFieldName::kVersion};
    return kNames;
}

framework::RecordFieldsPtr explanationRecord(const storage::Explanation &explanation)
{
    auto record = std::make_shared<framework::RecordFields>();
    record->SetValue(ExplanationFieldName::kId, explanation.id);
    record->SetValue(ExplanationFieldName::kCode, explanation.code);
    record->SetValue(ExplanationFieldName::kText, explanation.text);
    record->SetValue(ExplanationFieldName::kGroupId, explanation.groupId);
    record->SetValue(ExplanationFieldName::kCollect, explanation.collect);
    // A double holds whole numbers exactly up to 2^53; seenVersion() turns it back into an
    // integer.
    record->SetValue(ExplanationFieldName::kVersion, double(explanation.version));
    return record;
}

qint64 seenVersion(const automation::Variant &record)
{
    // 0 stands for no version seen, here as well as for a record whose version is empty or null.
    if (!record.isObject())
        return 0;
    const automation::Variant version = recordField(record, ExplanationFieldName::kVersion);
    return version.isEmpty() || version.isNull() ? 0 : qint64(version.toDouble());
}

std::optional<storage::ExplanationField> explanationFieldNamed(QStringView name)
{
    const QStringList &names = explanationFieldNames();
    // Bounded by the sortable fields, not by the longer list of names.
    for (std::size_t i = 0; i < kFieldsInListOrder.size(); ++i)
        if (names[qsizetype(i)].compare(name, Qt::CaseInsensitive) == 0)
            return kFieldsInListOrder[i];
    return std::nullopt;
}

std::vector<storage::SortKey> parseExplanationOrder(const QString &text)
{
    // A blank text means the default order: by group, then by code within it.
    if (text.trimmed().isEmpty())
        return {{storage::ExplanationField::GroupId}, {storage::ExplanationField::Code}};
    std::vector<storage::SortKey> order;
    for (const QStringView part : QStringView(text).split(QLatin1Char(','))) {
        const QList<QStringView> words = part.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The check for no words comes first: an empty part, as after a trailing comma, has no
        // words[0] and is refused below.
        const std::optional<storage::ExplanationField> field =
            words.isEmpty() ? std::nullopt : explanationFieldNamed(words[0]);
        if (!field || words.size() > 2)
            raiseBadSortField(part.trimmed());
        bool descending = false;
        if (words.size() == 2) {
            // The second word may only be DESC or ASC, in either case; without one the key is
            // ascending.
            descending = words[1].compare(u"DESC", Qt::CaseInsensitive) == 0;
            if (!descending && words[1].compare(u"ASC", Qt::CaseInsensitive) != 0)
                raiseBadSortField(part.trimmed());
        }
        order.push_back({*field, descending});
    }
    return order;
}

}  // namespace nivlo::ledger::service
