#include "nivlo/dialogs/SearchEntries.h"

#include "nivlo/automation/Error.h"
#include "nivlo/search/ExplanationIndex.h"

#include <QHash>

#include <optional>

namespace nivlo::dialogs::SearchEntries {

using automation::Variant;

namespace {

const QString kSeparator = QStringLiteral(" - ");

QString textOf(const Variant &value)
{
    return value.isNull() || value.isEmpty() ? QString() : value.toString();
}

std::optional<qint32> idOf(const Variant &value)
{
    try {
        return value.toInt32();
    } catch (const automation::Error &) {
        return std::nullopt;
    }
}

QHash<qint32, QString> groupNames(const framework::RecordList *groups)
{
    QHash<qint32, QString> names;
    for (qint32 position = 1; groups && position <= groups->Count(); ++position) {
        const framework::RecordFieldsPtr row = groups->Item(position);
        if (const std::optional<qint32> id = idOf(row->Value(QStringLiteral("FGroupID"))))
            names.insert(*id, textOf(row->Value(QStringLiteral("FName"))));
    }
    return names;
}

}  // namespace

std::vector<search::Entry> fromLists(const framework::RecordList *explanations,
                                     const framework::RecordList *groups)
{
    const QHash<qint32, QString> names = groupNames(groups);
    std::vector<search::Entry> entries;
    if (!explanations)
        return entries;
    entries.reserve(std::size_t(explanations->Count()));
    for (qint32 position = 1; position <= explanations->Count(); ++position) {
        const framework::RecordFieldsPtr row = explanations->Item(position);
        const std::optional<qint32> id = idOf(row->Value(QStringLiteral("FVoucherExpID")));
        if (!id)
            continue;
        const std::optional<qint32> group = idOf(row->Value(QStringLiteral("FGroupID")));
        entries.push_back({*id, textOf(row->Value(QStringLiteral("FNumber"))),
                           textOf(row->Value(QStringLiteral("FExplanation"))),
                           group ? names.value(*group) : QString()});
    }
    return entries;
}

ui::HighlightRow resultRow(const search::Entry &entry, const search::Hit &hit)
{
    ui::HighlightRow row{entry.code + kSeparator + entry.text, entry.groupName, {}};
    const qsizetype textStart = entry.code.size() + kSeparator.size();
    for (const search::Span &span : hit.codeSpans)
        row.spans.append({span.start, span.length});
    for (const search::Span &span : hit.textSpans)
        row.spans.append({textStart + span.start, span.length});
    return row;
}

}  // namespace nivlo::dialogs::SearchEntries
