// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/shell/Translations.h"
#include "tests/shell/ComponentTexts.h"
#include "tests/shell/SourceLiterals.h"

#include <gtest/gtest.h>

#include <optional>

using namespace nivlo;
using namespace nivlo::testing;

namespace {

// A text with the file it is written in.
using Text = ComponentText;

// The Chinese texts that the component folders show.
QList<Text> componentTexts()
{
    return nivlo::testing::componentTexts(QStringLiteral(NIVLO_SOURCE_DIR));
}

bool isHostContext(const SourceLiteral &previous, const SourceLiteral &literal)
{
    return previous.text == QString::fromLatin1(ledger::shell::kHostContext) &&
           previous.before.trimmed().endsWith(QStringLiteral("translate(")) &&
           literal.before.trimmed() == u",";
}

// The source texts of QCoreApplication::translate("ledger", ...) in the host
// and the program.
QList<Text> hostTexts()
{
    QList<Text> texts;
    const auto files = sourceFiles(QStringLiteral(NIVLO_SOURCE_DIR),
                                   {QStringLiteral("ledger"), QStringLiteral("app")});
    for (const auto &[path, source] : files) {
        const QList<SourceLiteral> literals = stringLiterals(source);
        for (qsizetype i = 1; i < literals.size(); ++i) {
            if (isHostContext(literals[i - 1], literals[i]))
                texts.append({literals[i].text, path});
        }
    }
    return texts;
}

// The texts that the catalogue of the language lacks, one line each.
QStringList missingTexts(const QString &language, const char *context, const QList<Text> &texts)
{
    ledger::shell::TranslationCatalogue catalogue;
    if (!catalogue.load(ledger::shell::kCatalogueBaseName, language))
        return {QStringLiteral("no catalogue for %1").arg(language)};
    QStringList missing;
    for (const Text &text : texts) {
        if (!catalogue.find(context, text.key))
            missing << QStringLiteral("%1: \"%2\"  (%3)").arg(language, text.key, text.file);
    }
    missing.removeDuplicates();
    return missing;
}

void expectTranslated(const char *context, const QList<Text> &texts)
{
    for (const QString &language : {QStringLiteral("CHT"), QStringLiteral("EN")}) {
        const QStringList missing = missingTexts(language, context, texts);
        EXPECT_TRUE(missing.isEmpty())
            << "texts without a translation in context " << context << ":\n"
            << missing.join(u'\n').toStdString();
    }
}

TEST(TranslationCoverage, everyChineseTextOfTheComponentIsTranslated)
{
    expectTranslated(ledger::shell::kComponentContext, componentTexts());
}

TEST(TranslationCoverage, everyTextOfTheHostIsTranslated)
{
    const QList<Text> texts = hostTexts();
    ASSERT_FALSE(texts.isEmpty()) << "no host texts found: the scan is broken";
    expectTranslated(ledger::shell::kHostContext, texts);
}

// The Chinese punctuation marks that have a half-width look-alike.
bool isHalfWidthPunctuation(QChar c)
{
    return QStringView(u",:;!?()").contains(c);
}

// Where a text puts a half-width mark beside a Chinese character, or a
// quotation mark of another language's style: the text, marked.
QString misplacedPunctuation(const QString &text, QStringView foreignQuotes)
{
    const auto isHan = [&text](qsizetype i) {
        return i >= 0 && i < text.size() && text[i].script() == QChar::Script_Han;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool halfWidth = isHalfWidthPunctuation(text[i]) && (isHan(i - 1) || isHan(i + 1));
        if (halfWidth || foreignQuotes.contains(text[i]))
            return text.left(i) + QChar(u'▶') + text.mid(i);
    }
    return {};
}

// The messages of the host and the program, in simplified Chinese and in
// their traditional Chinese translation, use full-width punctuation as the
// windows do, each language its own quotation marks: “” and 「」. The
// conflict message of task control keeps the words in which the component
// itself raises it (error 16390).
TEST(TranslationCoverage, hostTextsUseTheirLanguagesPunctuation)
{
    const QString conflict = QStringLiteral("当前使用的功能与其他用户有冲突,目前无法使用!");
    ledger::shell::TranslationCatalogue traditional;
    ASSERT_TRUE(traditional.load(ledger::shell::kCatalogueBaseName, QStringLiteral("CHT")));
    QStringList misplaced;
    for (const Text &text : hostTexts()) {
        if (text.key == conflict)
            continue;
        if (const QString marked = misplacedPunctuation(text.key, u"「」"); !marked.isEmpty())
            misplaced << QStringLiteral("CHS: %1  (%2)").arg(marked, text.file);
        const std::optional<QString> translation =
            traditional.find(ledger::shell::kHostContext, text.key);
        if (!translation)
            continue;
        if (const QString marked = misplacedPunctuation(*translation, u"“”"); !marked.isEmpty())
            misplaced << QStringLiteral("CHT: %1  (%2)").arg(marked, text.file);
    }
    misplaced.removeDuplicates();
    EXPECT_TRUE(misplaced.isEmpty()) << misplaced.join(u'\n').toStdString();
}

TEST(SourceLiterals, findsEveryLiteralTheCompilerSeesAndNothingInComments)
{
    const QString source = QStringLiteral(
        "// QStringLiteral(\"注释里的\")\n"
        "/* u\"也是注释\" */\n"
        "auto a = QStringLiteral(\"保存\");\n"
        "auto b = u\"上一条\" /* between */ u\"记录\";\n"
        "auto c = R\"x(编\"辑)x\";\n"
        "char q = '\"'; int n = 1'000;\n"
        "auto d = \"含\\\"引号\\n\";\n"
        "auto e = tr(\"plain\");\n");
    QStringList texts;
    for (const SourceLiteral &literal : stringLiterals(source))
        texts << literal.text;
    EXPECT_EQ(texts, (QStringList{QStringLiteral("保存"), QStringLiteral("上一条记录"),
                                  QStringLiteral("编\"辑"), QStringLiteral("含\"引号\n"),
                                  QStringLiteral("plain")}));
}

}  // namespace
