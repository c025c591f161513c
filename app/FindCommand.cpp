// SPDX-License-Identifier: Apache-2.0
#include "app/FindCommand.h"

#include "app/ExitCodes.h"
#include "app/OutputText.h"
#include "nivlo/ledger/HostLogin.h"
#include "nivlo/ledger/storage/Storage.h"
#include "nivlo/search/ExplanationIndex.h"

#include <QCommandLineParser>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace nivlo::app {

namespace {

// Searches the library's explanations and prints the hits as lines or as JSON. StoredEntries reads
// the rows once and offers them to the ExplanationIndex by position; the user's picks are added to
// the index before the search. Each hit carries such a position, with which the printers fetch the
// row again, so index and printers must work on the same StoredEntries.
constexpr std::size_t kDefaultLimit = 20;

constexpr CommandUsage kUsage{"find", "usage: nivlo find QUERY [--limit N] [--fuzzy] [--json]\n"};

// The explanations as the library window lists them (by group, then by
// code), read straight from the stored rows.
class StoredEntries : public search::EntrySource
{
public:
    // The order of this query fixes the entry numbers: entry 0 is the first row by group and code.
    explicit StoredEntries(ledger::storage::Storage &library)
        : m_rows(library.explanations({std::nullopt,
                                       {{ledger::storage::ExplanationField::GroupId},
                                        {ledger::storage::ExplanationField::Code}}}))
    {}
    std::size_t size() const override { return m_rows.size(); }
    // entry must be below size(); it is not checked.
    qint32 id(std::size_t entry) const override { return m_rows[entry].id; }
    // The unnamed QString is a buffer that the interface offers for text made on demand. It is not
    // needed here, as the views point into m_rows and hold as long as this object does.
    QStringView code(std::size_t entry, QString &) const override { return m_rows[entry].code; }
    QStringView text(std::size_t entry, QString &) const override { return m_rows[entry].text; }
    const ledger::storage::Explanation &row(std::size_t entry) const { return m_rows[entry]; }

private:
    std::vector<ledger::storage::Explanation> m_rows;
};

// Turns the user's stored picks into the form the index takes: which explanation, how often and
// when last.
std::vector<search::Pick> picksOf(ledger::storage::Storage &library, const QString &user)
{
    std::vector<search::Pick> picks;
    for (const ledger::storage::ExplanationPick &pick : library.picks(user))
        picks.push_back({pick.explanationId, pick.count, pick.lastPickedMSecs});
    return picks;
}

void printLines(const StoredEntries &entries, const std::vector<search::Hit> &hits)
{
    QTextStream out(stdout);
    for (const search::Hit &hit : hits) {
        const ledger::storage::Explanation &row = entries.row(hit.entry);
        // The row is joined first and then passed through outputLine as a whole, code and text
        // alike.
        out << outputLine(row.code + QStringLiteral(" - ") + row.text) << "\n";
    }
}

// The groups' names are read only for the hits that name them.
void printJson(ledger::storage::Storage &library,
               const StoredEntries &entries,
               const std::vector<search::Hit> &hits)
{
    // Without hits the groups are not read, and the output is the empty array "[]".
    QHash<qint32, QString> groupNames;
    if (!hits.empty())
        for (const ledger::storage::ExplanationGroup &group : library.groups())
            groupNames.insert(group.id, group.name);
    QJsonArray array;
    for (const search::Hit &hit : hits) {
        const ledger::storage::Explanation &row = entries.row(hit.entry);
        // A group ID that has no entry in groupNames gives an empty group.
        array.append(QJsonObject{{QStringLiteral("code"), row.code},
                                 {QStringLiteral("text"), row.text},
                                 {QStringLiteral("group"), groupNames.value(row.groupId)},
                                 {QStringLiteral("id"), row.id},
                                 {QStringLiteral("score"), hit.score}});
    }
    QTextStream(stdout) << QJsonDocument(array).toJson(QJsonDocument::Compact) << "\n";
}

}  // namespace

int runFind(ledger::HostLogin &login, const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption limitOption(QStringLiteral("limit"), QString(), QStringLiteral("N"));
    const QCommandLineOption jsonOption(QStringLiteral("json"));
    const QCommandLineOption fuzzyOption(QStringLiteral("fuzzy"));
    parser.addOptions({limitOption, jsonOption, fuzzyOption});
    if (!parser.parse(QStringList{QStringLiteral("find")} + arguments))
        return kUsage.refuse(parser.errorText());
    // Words given as several arguments ("chai lv") are the terms of one query.
    const QString query = parser.positionalArguments().join(QLatin1Char(' '));
    // Checked after joining, so that no positional argument at all and a single empty one are both
    // refused.
    if (query.isEmpty())
        return kUsage.refuse(QStringLiteral("QUERY is missing"));
    std::size_t limit = kDefaultLimit;
    if (parser.isSet(limitOption)) {
        bool isNumber = false;
        // toInt also fails for a number beyond the range of int, so 3000000000 is refused like
        // "abc".
        const int given = parser.value(limitOption).toInt(&isNumber);
        // Zero and negative numbers must be stopped before the cast below: -1 as a std::size_t
        // would be a huge limit.
        if (!isNumber || given <= 0)
            return kUsage.refuse(QStringLiteral("--limit needs a number above 0"));
        limit = std::size_t(given);
    }

    ledger::storage::Storage &library = *login.library();
    // Declared before the index, so it outlives the index built on it.
    const StoredEntries entries(library);
    search::ExplanationIndex index(entries);
    // Has to come before find(), whose ranking takes the picks into account.
    index.setPicks(picksOf(library, login.user()));
    const std::vector<search::Hit> hits =
        index.find(query, limit, search::FindOptions{parser.isSet(fuzzyOption)});
    if (parser.isSet(jsonOption))
        printJson(library, entries, hits);
    else
        printLines(entries, hits);
    // The exit code is the same for both forms: with --json, a search without hits prints "[]" and
    // still returns 1.
    return hits.empty() ? ExitCode::kNothingChosen : ExitCode::kDone;
}

}  // namespace nivlo::app
