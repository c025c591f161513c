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

constexpr std::size_t kDefaultLimit = 20;

int usageError(const QString &reason)
{
    QTextStream(stderr) << "nivlo find: " << reason << "\n"
                        << "usage: nivlo find QUERY [--limit N] [--fuzzy] [--json]\n";
    return ExitCode::kUsageError;
}

// The library as the library window lists it: by group, then by code.
std::vector<search::Entry> libraryEntries(ledger::storage::Storage &library)
{
    QHash<qint32, QString> groupNames;
    for (const ledger::storage::ExplanationGroup &group : library.groups())
        groupNames.insert(group.id, group.name);
    ledger::storage::ExplanationQuery query;
    query.order = {{ledger::storage::ExplanationField::GroupId},
                   {ledger::storage::ExplanationField::Code}};
    std::vector<search::Entry> entries;
    for (const ledger::storage::Explanation &explanation : library.explanations(query))
        entries.push_back({explanation.id, explanation.code, explanation.text,
                           groupNames.value(explanation.groupId)});
    return entries;
}

std::vector<search::Pick> picksOf(ledger::storage::Storage &library, const QString &user)
{
    std::vector<search::Pick> picks;
    for (const ledger::storage::ExplanationPick &pick : library.picks(user))
        picks.push_back({pick.explanationId, pick.count, pick.lastPickedMSecs});
    return picks;
}

void printLines(const std::vector<search::Entry> &entries, const std::vector<search::Hit> &hits)
{
    QTextStream out(stdout);
    for (const search::Hit &hit : hits) {
        const search::Entry &entry = entries[hit.entry];
        out << outputLine(entry.code + QStringLiteral(" - ") + entry.text) << "\n";
    }
}

void printJson(const std::vector<search::Entry> &entries, const std::vector<search::Hit> &hits)
{
    QJsonArray array;
    for (const search::Hit &hit : hits) {
        const search::Entry &entry = entries[hit.entry];
        array.append(QJsonObject{{QStringLiteral("code"), entry.code},
                                 {QStringLiteral("text"), entry.text},
                                 {QStringLiteral("group"), entry.groupName},
                                 {QStringLiteral("id"), entry.id},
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
        return usageError(parser.errorText());
    // Words given as several arguments ("chai lv") are the terms of one query.
    const QString query = parser.positionalArguments().join(QLatin1Char(' '));
    if (query.isEmpty())
        return usageError(QStringLiteral("QUERY is missing"));
    std::size_t limit = kDefaultLimit;
    if (parser.isSet(limitOption)) {
        bool isNumber = false;
        const int given = parser.value(limitOption).toInt(&isNumber);
        if (!isNumber || given <= 0)
            return usageError(QStringLiteral("--limit needs a number above 0"));
        limit = std::size_t(given);
    }

    ledger::storage::Storage &library = *login.library();
    const std::vector<search::Entry> entries = libraryEntries(library);
    search::ExplanationIndex index(entries);
    index.setPicks(picksOf(library, login.user()));
    const std::vector<search::Hit> hits =
        index.find(query, limit, search::FindOptions{parser.isSet(fuzzyOption)});
    if (parser.isSet(jsonOption))
        printJson(entries, hits);
    else
        printLines(entries, hits);
    return hits.empty() ? ExitCode::kNothingChosen : ExitCode::kDone;
}

}  // namespace nivlo::app
