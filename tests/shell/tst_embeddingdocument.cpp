// SPDX-License-Identifier: Apache-2.0
// docs/embedding.md is the contract of a host: it names every service the
// component creates and every member it calls on them, and lists the texts a
// host's catalogue must carry: exactly the keys the component asks its
// resource loader for, each with the English of the reference host's
// catalogue.
#include "nivlo/ledger/shell/Translations.h"
#include "tests/shell/ComponentTexts.h"
#include "tests/shell/SourceLiterals.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <set>

using namespace nivlo;

namespace {

const QString kDocument = QStringLiteral(NIVLO_SOURCE_DIR "/docs/embedding.md");
const QString kBegin = QStringLiteral("<!-- texts: generated from the sources -->\n");
const QString kEnd = QStringLiteral("<!-- end of texts -->\n");

QString documentText()
{
    QFile file(kDocument);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << kDocument.toStdString();
    return QString::fromUtf8(file.readAll());
}

// A text as one cell of a Markdown table.
QString cell(QString text)
{
    return text.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'|', QStringLiteral("\\|"))
        .replace(u'\n', QStringLiteral("\\n"))
        .replace(u'\r', QStringLiteral("\\r"))
        .replace(u'\t', QStringLiteral("\\t"));
}

// The table of every key, each once, in the order of the sources.
QString generatedTable()
{
    ledger::shell::TranslationCatalogue english;
    EXPECT_TRUE(english.load(ledger::shell::kCatalogueBaseName, QStringLiteral("EN")));
    QString table = QStringLiteral("| key | English |\n|---|---|\n");
    std::set<QString> listed;
    for (const nivlo::testing::ComponentText &text :
         nivlo::testing::componentTexts(QStringLiteral(NIVLO_SOURCE_DIR))) {
        if (!listed.insert(text.key).second)
            continue;
        table +=
            QStringLiteral("| %1 | %2 |\n")
                .arg(cell(text.key), cell(english.find(ledger::shell::kComponentContext, text.key)
                                              .value_or(QString())));
    }
    return table;
}

TEST(EmbeddingDocument, listsEveryTextTheComponentTranslates)
{
    QString document = documentText();
    const qsizetype begin = document.indexOf(kBegin);
    const qsizetype end = document.indexOf(kEnd);
    ASSERT_TRUE(begin >= 0 && end > begin) << "the markers of the generated texts are missing";
    const qsizetype start = begin + kBegin.size();
    const QString listed = document.mid(start, end - start);
    const QString generated = generatedTable();
    ASSERT_GT(generated.count(u'\n'), 50) << "no texts found: the scan is broken";
    if (listed == generated)
        return;
    if (qEnvironmentVariableIsSet("NIVLO_WRITE_DOCS")) {
        document.replace(start, end - start, generated);
        QFile file(kDocument);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(document.toUtf8()), document.toUtf8().size());
        ASSERT_TRUE(file.flush());
        return;
    }
    FAIL() << "docs/embedding.md does not list the texts of the sources; run this test with "
              "NIVLO_WRITE_DOCS=1 to write them. The list should be:\n"
           << generated.toStdString();
}

// Every registered name of HostNames.h, and every member the component's
// sources call, read or write by name on an object of the host, stands in
// the document: a name or member the component starts to use is documented
// with it.
TEST(EmbeddingDocument, namesEveryServiceAndMemberTheComponentUses)
{
    const QString document = documentText();
    QStringList missing;
    QFile hostNames(QStringLiteral(NIVLO_SOURCE_DIR "/platform/nivlo/framework/HostNames.h"));
    ASSERT_TRUE(hostNames.open(QIODevice::ReadOnly));
    for (const nivlo::testing::SourceLiteral &literal :
         nivlo::testing::stringLiterals(QString::fromUtf8(hostNames.readAll()))) {
        if (!document.contains(u'"' + literal.text + u'"'))
            missing << QStringLiteral("the name \"%1\"").arg(literal.text);
    }
    std::set<QString> members;
    for (const auto &[path, source] : nivlo::testing::sourceFiles(QStringLiteral(NIVLO_SOURCE_DIR),
                                                                  {QStringLiteral("component")})) {
        for (const nivlo::testing::SourceLiteral &literal :
             nivlo::testing::stringLiterals(source)) {
            const QString before = literal.before.trimmed();
            for (const char *access :
                 {"call(QStringLiteral(", "get(QStringLiteral(", "put(QStringLiteral("})
                if (before.endsWith(QLatin1String(access)))
                    members.insert(literal.text);
        }
    }
    ASSERT_GT(members.size(), 20u) << "few member calls found: the scan is broken";
    for (const QString &member : members) {
        if (!document.contains(u'`' + member))
            missing << QStringLiteral("the member `%1`").arg(member);
    }
    EXPECT_TRUE(missing.isEmpty()) << "docs/embedding.md does not name\n"
                                   << missing.join(u'\n').toStdString();
}

}  // namespace
