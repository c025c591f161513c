// SPDX-License-Identifier: Apache-2.0
// docs/embedding.md lists the texts a host's catalogue must carry: exactly the
// keys the component asks its resource loader for, each with the English of
// the reference host's catalogue.
#include "nivlo/ledger/shell/Translations.h"
#include "tests/shell/ComponentTexts.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <set>

using namespace nivlo;

namespace {

const QString kDocument = QStringLiteral(NIVLO_SOURCE_DIR "/docs/embedding.md");
const QString kBegin = QStringLiteral("<!-- texts: generated from the sources -->\n");
const QString kEnd = QStringLiteral("<!-- end of texts -->\n");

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
        table += QStringLiteral("| %1 | %2 |\n")
                     .arg(cell(text.key),
                          cell(english.find(ledger::shell::kComponentContext, text.key)
                                   .value_or(QString())));
    }
    return table;
}

TEST(EmbeddingDocument, listsEveryTextTheComponentTranslates)
{
    QFile file(kDocument);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << kDocument.toStdString();
    QString document = QString::fromUtf8(file.readAll());
    file.close();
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
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(document.toUtf8()), document.toUtf8().size());
        ASSERT_TRUE(file.flush());
        return;
    }
    FAIL() << "docs/embedding.md does not list the texts of the sources; run this test with "
              "NIVLO_WRITE_DOCS=1 to write them. The list should be:\n"
           << generated.toStdString();
}

}  // namespace
