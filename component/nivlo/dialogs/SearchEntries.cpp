// SPDX-License-Identifier: Apache-2.0
#include "nivlo/dialogs/SearchEntries.h"

#include "nivlo/automation/Error.h"
#include "nivlo/framework/PackedRows.h"

namespace nivlo::dialogs::SearchEntries {

using automation::Variant;

namespace {

// Presents the explanation list to the search index and turns a hit into a row to show. The
// constructor looks up the four columns once and maps group ids to names; the accessors then take
// an entry counted from 0 and add 1 for the list's position. An id that cannot be converted keeps
// its entry's place, so that numbering still follows the list, but gives id 0 and no code or text.
const QString kSeparator = QStringLiteral(" - ");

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
    // A null list ends the loop at once and gives no names. Where two rows share an id, the later
    // name replaces the earlier one.
    for (qint32 position = 1; groups && position <= groups->Count(); ++position) {
        const framework::RecordFieldsPtr row = groups->Item(position);
        if (const std::optional<qint32> id = idOf(row->Value(QStringLiteral("FGroupID"))))
            names.insert(*id, framework::textOfValue(row->Value(QStringLiteral("FName"))));
    }
    return names;
}

}  // namespace

// The names are read through m_groups, as the parameter has been moved from by then; this needs
// m_groups to stay declared before m_groupNames.
ListEntries::ListEntries(framework::RecordListPtr explanations, framework::RecordListPtr groups)
    : m_explanations(std::move(explanations))
    , m_groups(std::move(groups))
    , m_groupNames(groupNames(m_groups.get()))
{
    // The column readers stay unset here and size() is 0, so the accessors, which use them
    // unchecked, need an entry below size().
    if (!m_explanations)
        return;
    m_ids.emplace(m_explanations->field(QStringLiteral("FVoucherExpID")));
    m_codes.emplace(m_explanations->field(QStringLiteral("FNumber")));
    m_texts.emplace(m_explanations->field(QStringLiteral("FExplanation")));
    m_groupIds.emplace(m_explanations->field(QStringLiteral("FGroupID")));
}

std::size_t ListEntries::size() const
{
    return m_explanations ? std::size_t(m_explanations->Count()) : 0;
}

std::optional<qint32> ListEntries::validId(std::size_t entry) const
{
    return idOf(m_ids->value(qint32(entry + 1)));
}

qint32 ListEntries::id(std::size_t entry) const
{
    return validId(entry).value_or(0);
}

// A row without an id has neither code nor text to be found by.
QStringView ListEntries::code(std::size_t entry, QString &scratch) const
{
    if (!validId(entry))
        return {};
    return m_codes->text(qint32(entry + 1), scratch);
}

QStringView ListEntries::text(std::size_t entry, QString &scratch) const
{
    if (!validId(entry))
        return {};
    return m_texts->text(qint32(entry + 1), scratch);
}

search::Entry ListEntries::entry(std::size_t entry) const
{
    QString code;
    QString text;
    const std::optional<qint32> group = idOf(m_groupIds->value(qint32(entry + 1)));
    // The strings are copied out because a view may point into the local scratch strings, which
    // end with this call.
    return {id(entry), this->code(entry, code).toString(), this->text(entry, text).toString(),
            group ? m_groupNames.value(*group) : QString()};
}

ui::HighlightRow resultRow(const search::Entry &entry, const search::Hit &hit)
{
    ui::HighlightRow row{entry.code + kSeparator + entry.text, entry.groupName, {}};
    // Text spans count from the start of the text, so they are shifted: with the code "A01" the
    // text starts at 3 + 3 = 6, and a span at 2 is emphasised from 8.
    const qsizetype textStart = entry.code.size() + kSeparator.size();
    for (const search::Span &span : hit.codeSpans)
        row.spans.append({span.start, span.length});
    for (const search::Span &span : hit.textSpans)
        row.spans.append({textStart + span.start, span.length});
    return row;
}

}  // namespace nivlo::dialogs::SearchEntries
