// Library files read and written in this process: the table of small files
// with what their rows say or what is wrong with them, the plan an import
// makes of rows against a library, and CSV written and read back.
#include "nivlo/ledger/interchange/CsvReader.h"
#include "nivlo/ledger/interchange/ImportPlan.h"
#include "nivlo/ledger/interchange/CsvWriter.h"
#include "tests/interchange/OddTexts.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

using namespace nivlo::ledger::storage;
using namespace nivlo::ledger::interchange;

namespace {

QByteArray fileBytes(const char *name)
{
    QFile file(QStringLiteral(NIVLO_LIBRARY_FILES "/") + QString::fromUtf8(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

LibraryRows rowsOfBytes(const QByteArray &bytes, std::optional<TextEncoding> encoding = {})
{
    return rowsOfSheet(readCsv(bytes, encoding.value_or(detectEncoding(bytes))));
}

// A row as one line of text, so that a difference shows at a glance.
std::string shown(const LibraryRow &row)
{
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(row.line)
        .arg(row.group, row.code, row.text,
             row.collect ? QString::number(*row.collect) : QStringLiteral("-"))
        .toStdString();
}

std::vector<std::string> shown(const std::vector<LibraryRow> &rows)
{
    std::vector<std::string> lines;
    for (const LibraryRow &row : rows)
        lines.push_back(shown(row));
    return lines;
}

std::vector<std::string> shown(const std::vector<RowProblem> &problems)
{
    std::vector<std::string> lines;
    for (const RowProblem &problem : problems)
        lines.push_back(
            QStringLiteral("%1|%2").arg(problem.line).arg(problem.message).toStdString());
    return lines;
}

struct ReadableFile
{
    const char *name;
    std::vector<std::string> rows;  // line|group|code|text|collect ("-": no such column)
};

TEST(LibraryFiles, everyReadableFileGivesItsRowsWithTheLinesTheyStartOn)
{
    const std::vector<ReadableFile> files = {
        {"utf8-bom.csv", {"2|收款类|101|收到货款|0", "3|费用类|501|支付电费|1"}},
        {"utf8-plain-en.csv", {"2|Income|101|Payment received|0", "3|Costs|501|Electricity|1"}},
        {"gb18030-cht.csv", {"2|收款类|101|收到货款𠀀|-", "3|費用類|501|支付電費|-"}},
        {"quoted.csv",
         {"2|收款,类|101|他说\"好\",然后|-", "3|收款类|102|第一行\r\n第二行|-",
          "5|收款类|103|  前后有空格  |-"}},
        {"mac-line-ends.csv",
         {"2|收款类|101|收到货款|-", "3|收款类|102|收到\r货款|-", "5|收款类|103|x|-"}},
    };
    for (const ReadableFile &file : files) {
        const LibraryRows read = rowsOfBytes(fileBytes(file.name));
        EXPECT_EQ(shown(read.rows), file.rows) << file.name;
        EXPECT_TRUE(read.problems.empty()) << file.name << ": " << shown(read.problems).front();
    }
}

TEST(LibraryFiles, theEncodingIsDetectedOrTaken)
{
    EXPECT_EQ(detectEncoding(fileBytes("utf8-bom.csv")), TextEncoding::Utf8);
    EXPECT_EQ(detectEncoding(fileBytes("utf8-plain-en.csv")), TextEncoding::Utf8);
    EXPECT_EQ(detectEncoding(fileBytes("gb18030-cht.csv")), TextEncoding::Gb18030);
    EXPECT_EQ(textEncodingNamed(QStringLiteral("UTF-8")), TextEncoding::Utf8);
    EXPECT_EQ(textEncodingNamed(QStringLiteral("gbk")), TextEncoding::Gb18030);
    EXPECT_EQ(textEncodingNamed(QStringLiteral("latin1")), std::nullopt);
}

struct BadFile
{
    const char *name;
    std::optional<TextEncoding> encoding;
    std::vector<std::string> problems;  // line|message
};

// Every bad row with its line and the message of the check that refuses it;
// the good rows of the same file are read all the same.
TEST(LibraryFiles, everyBadRowIsReportedWithItsLine)
{
    const std::vector<BadFile> files = {
        {"bad-rows.csv",
         {},
         {"3|摘要代码不能为空", "4|摘要代码不能超过40个字符", "5|摘要内容不能超过80个字符",
          "6|摘要代码“101”在第2行已经出现", "7|类别名称不能为空", "8|“不参与多栏账汇总”只能是0或1",
          "9|摘要内容不能为空", "10|摘要内容不能含有换行符、制表符等控制字符"}},
        {"unknown-column.csv", {}, {"1|未知的列“备注”"}},
        {"empty.csv", {}, {"1|文件中没有标题行"}},
        {"malformed-quote.csv",
         {},
         {"3|引号的用法不对(带引号的内容须以引号开始和结束,其中的引号须写成两个)"}},
        {"unterminated-quote.csv", {}, {"3|引号没有结束"}},
        {"not-utf8.csv", TextEncoding::Utf8, {"3|含有不是UTF-8编码的字节"}},
    };
    for (const BadFile &file : files) {
        const LibraryRows read = rowsOfBytes(fileBytes(file.name), file.encoding);
        std::vector<RowProblem> problems = read.problems;
        const ImportPlan plan = planImport(read.rows, {}, false);
        problems.insert(problems.end(), plan.problems.begin(), plan.problems.end());
        std::stable_sort(problems.begin(), problems.end(),
                         [](const RowProblem &a, const RowProblem &b) { return a.line < b.line; });
        EXPECT_EQ(shown(problems), file.problems) << file.name;
    }
}

TEST(LibraryFiles, aHeaderWithoutTheNeededColumnsIsRefused)
{
    const LibraryRows read = rowsOfBytes("摘要代码,摘要代码,摘要内容\r\nA,B,C\r\n");
    EXPECT_EQ(shown(read.problems),
              (std::vector<std::string>{"1|列“摘要代码”出现了不止一次", "1|缺少列“类别名称”"}));
    EXPECT_TRUE(read.rows.empty());
}

// A library of two groups and an empty one: 101 and 102 (collected) in 收款类,
// 501 in 费用类.
LibraryContent smallLibrary()
{
    return {
        {{1, QStringLiteral("收款类")}, {2, QStringLiteral("费用类")}, {3, QStringLiteral("空类")}},
        {{11, QStringLiteral("101"), QStringLiteral("收到货款"), 1, 0},
         {12, QStringLiteral("102"), QStringLiteral("收到预收款"), 1, 1},
         {13, QStringLiteral("103"), QStringLiteral("收到押金"), 1, 0},
         {51, QStringLiteral("501"), QStringLiteral("支付电费"), 2, 0}}};
}

LibraryRow row(const char *group, const char *code, const char *text, std::optional<qint16> collect)
{
    return {0, QString::fromUtf8(group), QString::fromUtf8(code), QString::fromUtf8(text), collect};
}

std::vector<std::string> shown(const std::vector<PlacedExplanation> &placed)
{
    std::vector<std::string> lines;
    for (const PlacedExplanation &entry : placed) {
        const Explanation &e = entry.explanation;
        lines.push_back(QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(e.id)
                            .arg(e.code, e.text,
                                 entry.newGroup ? QStringLiteral("new%1").arg(*entry.newGroup)
                                                : QString::number(e.groupId))
                            .arg(e.collect)
                            .toStdString());
    }
    return lines;
}

TEST(ImportPlan, aCodeNamesTheExplanationAndMissingGroupsAreCreated)
{
    const std::vector<LibraryRow> rows = {
        row("收款类", "101", "收到货款", 0),       // as it is
        row("收款类", "102", "收到预收货款", {}),  // new text, the flag kept
        row("新类", "501", "支付电费", 0),         // moved to a new group
        row("费用类", "601", "支付水费", 1),       // new
        row("另一类", "", "", {}),                 // an empty new group
    };
    for (const bool replace : {false, true}) {
        const ImportPlan plan = planImport(rows, smallLibrary(), replace);
        EXPECT_TRUE(plan.problems.empty());
        const LibraryChanges &changes = plan.changes;
        EXPECT_EQ(changes.groupsToCreate,
                  (std::vector<QString>{QStringLiteral("新类"), QStringLiteral("另一类")}));
        EXPECT_EQ(shown(changes.explanationsToChange),
                  (std::vector<std::string>{"12|102|收到预收货款|1|1", "51|501|支付电费|new0|0"}));
        EXPECT_EQ(shown(changes.explanationsToAdd),
                  (std::vector<std::string>{"0|601|支付水费|2|1"}));
        EXPECT_EQ(plan.summary.unchanged, 1u);
        // Only a replace deletes: 103, which no row names, and the group no row names.
        EXPECT_EQ(changes.explanationsToDelete,
                  replace ? std::vector<qint32>{13} : std::vector<qint32>{});
        EXPECT_EQ(changes.groupsToDelete, replace ? std::vector<qint32>{3} : std::vector<qint32>{});
        EXPECT_EQ(plan.summary.deleted, replace ? 1u : 0u);
        EXPECT_EQ(plan.summary.groupsCreated, 2u);
    }
}

TEST(ImportPlan, theLibraryAsRowsComesBackUnchanged)
{
    const LibraryContent library = smallLibrary();
    const std::vector<LibraryRow> rows = rowsOfLibrary(library);
    EXPECT_EQ(shown(rows),
              (std::vector<std::string>{"0|收款类|101|收到货款|0", "0|收款类|102|收到预收款|1",
                                        "0|收款类|103|收到押金|0", "0|费用类|501|支付电费|0",
                                        "0|空类|||0"}));
    const ImportPlan plan = planImport(rows, library, true);
    EXPECT_EQ(plan.changes.size(), 0u);
    EXPECT_EQ(plan.summary.unchanged, 4u);
}

TEST(CsvFile, oddTextsAreWrittenSoThatTheyReadBackExactly)
{
    std::vector<LibraryRow> rows;
    for (const QString &text : nivlo::testing::oddTexts())
        rows.push_back({qsizetype(rows.size()) + 2, QStringLiteral(" 类, \"别\" "),
                        QStringLiteral("C%1").arg(rows.size()), text, qint16(rows.size() % 2)});
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeCsv(rows, buffer);
    const QByteArray bytes = buffer.data();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(bytes.count("\r\n"), qsizetype(rows.size()) + 1) << "CR LF after every row";
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));

    const LibraryRows read = rowsOfBytes(bytes);
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(shown(read.rows), shown(rows));
}

}  // namespace
