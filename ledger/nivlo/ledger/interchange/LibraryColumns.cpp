// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/interchange/LibraryColumns.h"

#include "nivlo/ledger/shell/Translations.h"

#include <QCoreApplication>

#include <map>

namespace nivlo::ledger::interchange {

namespace {

// Returns the untranslated source text, which doubles as the key for finding translations; the
// macro only marks it for extraction and changes nothing at run time.
const char *headerSource(LibraryColumn column)
{
    switch (column) {
        case LibraryColumn::Group:
            return QT_TRANSLATE_NOOP("ledger", "类别名称");
        case LibraryColumn::Code:
            return QT_TRANSLATE_NOOP("ledger", "摘要代码");
        case LibraryColumn::Text:
            return QT_TRANSLATE_NOOP("ledger", "摘要内容");
        case LibraryColumn::Collect:
            return QT_TRANSLATE_NOOP("ledger", "不参与多栏账汇总");
    }
    // Reached only by a value outside the enumerators.
    return "";
}

QString headerKey(const QString &header)
{
    // Used both to fill the map and to search it, so the two sides must stay the same: " Code "
    // and "CODE" both become "code".
    return header.trimmed().toCaseFolded();
}

// Every language's header of each column: the source text and the bundled translations.
const std::map<QString, LibraryColumn> &headersOfEveryLanguage()
{
    // Built at the first call and kept for the life of the process, so the catalogues are not
    // loaded for each header.
    static const std::map<QString, LibraryColumn> kHeaders = [] {
        std::map<QString, LibraryColumn> all;
        // The source headers go in first, and emplace keeps an entry that is there, so where two
        // headers fold to the same key the earlier one wins.
        for (const LibraryColumn column : kLibraryColumns)
            all.emplace(headerKey(QString::fromUtf8(headerSource(column))), column);
        for (const QString &language : {QStringLiteral("CHT"), QStringLiteral("EN")}) {
            shell::TranslationCatalogue catalogue;
            if (!catalogue.load(shell::kCatalogueBaseName, language))
                continue;
            for (const LibraryColumn column : kLibraryColumns)
                if (const auto text = catalogue.find(shell::kHostContext,
                                                     QString::fromUtf8(headerSource(column))))
                    all.emplace(headerKey(*text), column);
        }
        return all;
    }();
    return kHeaders;
}

}  // namespace

QStringList translatedHeaders()
{
    // Follows kLibraryColumns, so each header's position matches its column's.
    QStringList headers;
    for (const LibraryColumn column : kLibraryColumns)
        headers.append(QCoreApplication::translate(shell::kHostContext, headerSource(column)));
    return headers;
}

std::optional<LibraryColumn> columnOfHeader(const QString &header)
{
    // The map covers the languages whatever translation is installed, so a file exported under one
    // can be imported under another.
    const auto &headers = headersOfEveryLanguage();
    const auto found = headers.find(headerKey(header));
    if (found == headers.end())
        return std::nullopt;
    return found->second;
}

}  // namespace nivlo::ledger::interchange
