// SPDX-License-Identifier: Apache-2.0
// Library files read and written in this process: the table of small files
// with what their rows say or what is wrong with them, the plan an import
// makes of rows against a library, and CSV written and read back.
#include "nivlo/automation/Error.h"
#include "nivlo/ledger/interchange/CsvReader.h"
#include "nivlo/ledger/interchange/CsvWriter.h"
#include "nivlo/ledger/interchange/LibraryColumns.h"
#include "nivlo/ledger/interchange/ImportPlan.h"
#include "nivlo/ledger/interchange/LibraryFileReader.h"
#include "nivlo/ledger/storage/LedgerErrors.h"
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
    return readLibraryFile(bytes, encoding);
}

std::vector<LibraryRow> rowsIn(const LibraryRows &rows)
{
    std::vector<LibraryRow> all;
    for (std::size_t i = 0; i < rows.size(); ++i)
        all.push_back(rows.at(i));
    return all;
}

// The rows as a file under a header row gives them: the first on line 2.
LibraryRows rowsFrom(std::vector<LibraryRow> rows)
{
    LibraryRows all;
    for (LibraryRow &row : rows) {
        row.line = qsizetype(all.size()) + 2;
        all.add(row);
    }
    return all;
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

std::vector<std::string> shown(const ProblemList &problems)
{
    std::vector<std::string> lines;
    for (const RowProblem &problem : problems.listed())
        lines.push_back(
            QStringLiteral("%1|%2").arg(problem.line).arg(problem.message).toStdString());
    return lines;
}

struct ReadableFile
{
    const char *name;
    std::vector<std::string> rows;  // line|group|code|text|collect ("-": no such column)
    std::vector<std::string> problems = {};  // line|message
};

TEST(LibraryFiles, everyReadableFileGivesItsRowsWithTheLinesTheyStartOn)
{
    const std::vector<ReadableFile> files = {
        {"utf8-bom.csv", {"2|收款类|101|收到货款|0", "3|费用类|501|支付电费|1"}},
        {"utf8-plain-en.csv", {"2|Income|101|Payment received|0", "3|Costs|501|Electricity|1"}},
        {"gb18030-cht.csv", {"2|收款类|101|收到货款𠀀|-", "3|費用類|501|支付電費|-"}},
        // A text over two lines is refused on the line it starts on; the next
        // row still knows its own line.
        {"quoted.csv",
         {"2|收款,类|101|他说\"好\",然后|-", "5|收款类|103|  前后有空格  |-"},
         {"3|摘要内容不能含有换行符、制表符等控制字符"}},
        {"mac-line-ends.csv",
         {"2|收款类|101|收到货款|-", "5|收款类|103|x|-"},
         {"3|摘要内容不能含有换行符、制表符等控制字符"}},
        // Cells that an export guarded against formulas lose exactly that apostrophe.
        {"formula-guarded.csv",
         {"2|收款类|101|=1+2|-", "3|收款类|102|'@x|-", "4|收款类|103|'单引号'|-",
          "5|收款类|-5|负数|-"}},
    };
    for (const ReadableFile &file : files) {
        const LibraryRows read = rowsOfBytes(fileBytes(file.name));
        EXPECT_EQ(shown(rowsIn(read)), file.rows) << file.name;
        EXPECT_EQ(shown(read.problems), file.problems) << file.name;
    }
}

TEST(LibraryFiles, theEncodingIsDetectedFromTheWholeFileOrTaken)
{
    EXPECT_EQ(detectEncoding(fileBytes("utf8-bom.csv")), TextEncoding::Utf8);
    EXPECT_EQ(detectEncoding(fileBytes("utf8-plain-en.csv")), TextEncoding::Utf8);
    EXPECT_EQ(detectEncoding(fileBytes("gb18030-cht.csv")), TextEncoding::Gb18030);
    // Far past any first block: the GB18030 text comes after 64 KiB of ASCII.
    const QByteArray longAsciiStart = "Group,Code,Explanation\r\n" +
                                      QByteArray("Costs,1,x\r\n").repeated(6000) +
                                      fileBytes("gb18030-cht.csv").mid(40);
    EXPECT_EQ(detectEncoding(longAsciiStart), TextEncoding::Gb18030);
    EXPECT_EQ(rowsIn(rowsOfBytes(longAsciiStart)).back().text, QStringLiteral("支付電費"));

    EXPECT_EQ(textEncodingNamed(QStringLiteral("UTF-8")), TextEncoding::Utf8);
    EXPECT_EQ(textEncodingNamed(QStringLiteral("gbk")), TextEncoding::Gb18030);
    EXPECT_EQ(textEncodingNamed(QStringLiteral("latin1")), std::nullopt);
}

// Read as GB18030, UTF-8 text would come in as mojibake: refused instead.
TEST(LibraryFiles, aUtf8FileGivenAsGb18030IsRefused)
{
    for (const char *name : {"utf8-bom.csv", "quoted.csv"}) {
        try {
            rowsOfBytes(fileBytes(name), TextEncoding::Gb18030);
            ADD_FAILURE() << name << " was read";
        } catch (const nivlo::automation::Error &error) {
            EXPECT_EQ(error.number(), LedgerError::kUnreadableFile) << name;
            EXPECT_TRUE(error.description().contains(QStringLiteral("UTF-8"))) << name;
        }
    }
    // Plain ASCII reads the same in both.
    EXPECT_EQ(rowsOfBytes(fileBytes("utf8-plain-en.csv"), TextEncoding::Gb18030).size(), 2u);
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
         {"3|引号的用法不对（带引号的内容须以引号开始和结束，其中的引号须写成两个）"}},
        {"unterminated-quote.csv", {}, {"3|引号没有结束"}},
        {"not-utf8.csv", TextEncoding::Utf8, {"3|含有不是UTF-8编码的字节"}},
        // A cell under a header without a name, or past the header's end, is
        // never dropped without a word.
        {"unnamed-columns.csv",
         {},
         {"2|第D列有内容，但标题行中这一列没有列名", "3|第E列有内容，但标题行中这一列没有列名"}},
        // The row is told by the line it starts on, not the one its first cell ends on.
        {"first-cell-spans-lines.csv", {}, {"2|类别名称不能含有换行符、制表符等控制字符"}},
    };
    for (const BadFile &file : files) {
        const LibraryRows read = rowsOfBytes(fileBytes(file.name), file.encoding);
        const ImportPlan plan = planImport(read, {}, false);
        EXPECT_EQ(shown(ProblemList::merged(read.problems, plan.problems)), file.problems)
            << file.name;
    }
}

// A file read as UTF-8 keeps no cell that is not: a character cut short at
// the end of a cell, one written in too many bytes and half of a surrogate
// pair are each refused on their line, never turned into something else or
// dropped.
TEST(LibraryFiles, bytesThatAreNotUtf8AreRefusedWhereverTheyStand)
{
    const LibraryRows read = rowsOfBytes("类别名称,摘要代码,摘要内容\r\n"
                                         "收款类,101,收到\xE8\xB4\r\n"
                                         "收款类,102,收\xC0\x80到\r\n"
                                         "收款类,103,\xED\xA0\x80\r\n"
                                         "收款类,104,收到货款\r\n",
                                         TextEncoding::Utf8);
    EXPECT_EQ(shown(read.problems),
              (std::vector<std::string>{"2|含有不是UTF-8编码的字节", "3|含有不是UTF-8编码的字节",
                                        "4|含有不是UTF-8编码的字节"}));
    EXPECT_EQ(read.size(), 1u) << "the good row is read all the same";
}

TEST(LibraryFiles, aHeaderWithoutTheNeededColumnsIsRefused)
{
    const LibraryRows read = rowsOfBytes("摘要代码,摘要代码,摘要内容\r\nA,B,C\r\n");
    EXPECT_EQ(shown(read.problems),
              (std::vector<std::string>{"1|列“摘要代码”出现了不止一次", "1|缺少列“类别名称”"}));
    EXPECT_EQ(read.size(), 0u);
}

// A header of a million unknown columns is told in 21 lines, not a million.
TEST(LibraryFiles, aHeaderOfManyUnknownColumnsListsTwentyAndCountsTheRest)
{
    QByteArray header = "类别名称,摘要代码,摘要内容";
    for (int i = 0; i < 1000000; ++i)
        header += ",x" + QByteArray::number(i);
    const LibraryRows read = rowsOfBytes(header + "\r\n收款类,101,收到\r\n");
    const std::vector<std::string> problems = shown(read.problems);
    ASSERT_EQ(problems.size(), 21u);
    EXPECT_EQ(problems.front(), "1|未知的列“x0”");
    EXPECT_EQ(problems.back(), "1|标题行还有999980个问题没有列出");
    EXPECT_EQ(read.size(), 0u);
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
    const LibraryRows rows = rowsFrom({
        row("收款类", "101", "收到货款", 0),       // as it is
        row("收款类", "102", "收到预收货款", {}),  // new text, the flag kept
        row("新类", "501", "支付电费", 0),         // moved to a new group
        row("费用类", "601", "支付水费", 1),       // new
        row("另一类", "", "", {}),                 // an empty new group
    });
    const LibraryContent library = smallLibrary();
    for (const bool replace : {false, true}) {
        const ImportPlan plan = planImport(rows, library, replace);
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
        EXPECT_EQ(plan.kept, replace ? 0u : 1u) << "103 is kept, and the report says so";
        EXPECT_EQ(plan.summary.groupsCreated, 2u);
    }
}

// A change of any field is a change: the flag alone too.
TEST(ImportPlan, aRowThatChangesOnlyTheFlagIsAChange)
{
    const LibraryRows rows =
        rowsFrom({row("收款类", "101", "收到货款", 1), row("收款类", "102", "收到预收款", 1)});
    const LibraryContent library = smallLibrary();
    const ImportPlan plan = planImport(rows, library, false);
    EXPECT_EQ(shown(plan.changes.explanationsToChange),
              (std::vector<std::string>{"11|101|收到货款|1|1"}));
    EXPECT_EQ(plan.summary.changed, 1u);
    EXPECT_EQ(plan.summary.unchanged, 1u);
}

// A spreadsheet program that read 0101 as a number gives back 101: with the
// same text that is the same explanation, never a silent duplicate.
TEST(ImportPlan, aNewCodeThatDiffersOnlyInLeadingZerosFromOneWithTheSameTextIsRefused)
{
    LibraryContent library = smallLibrary();
    library.explanations.push_back({14, QStringLiteral("0104"), QStringLiteral("收到利息"), 1, 0});
    library.explanations.push_back({15, QStringLiteral("A1"), QStringLiteral("收到罚款"), 1, 0});
    const LibraryRows rows = rowsFrom({
        row("收款类", "104", "收到利息", 0),     // the zero dropped: refused
        row("收款类", "00104", "收到利息", 0),   // one more zero: refused as well
        row("收款类", "0104", "收到利息", 0),    // the code itself: unchanged
        row("收款类", "0105", "收到利息", 0),    // another number: a new explanation
        row("收款类", "1104", "收到利息", 0),    // not a matter of zeros
        row("收款类", "104", "收到利息款", 0),   // another text: a new explanation
        row("收款类", "0A1", "收到罚款", 0),     // not a number a spreadsheet would read
    });
    const ImportPlan plan = planImport(rows, library, true);
    EXPECT_EQ(shown(plan.problems),
              (std::vector<std::string>{
                  "2|摘要代码“104”与已有的“0104”只差开头的0，摘要内容也相同（表格程序可能把代码当作数字，去掉了开头的0）",
                  "3|摘要代码“00104”与已有的“0104”只差开头的0，摘要内容也相同（表格程序可能把代码当作数字，去掉了开头的0）",
                  "7|摘要代码“104”在第2行已经出现"}));
    EXPECT_EQ(plan.summary.added, 3u);
}

TEST(ImportPlan, theReportListsTheFirstChangesOfEachKindAndCountsThem)
{
    std::vector<LibraryRow> many;
    for (int i = 0; i < 60; ++i)
        many.push_back(row("费用类", QByteArray("9" + QByteArray::number(i)).constData(), "新的", 0));
    many.push_back(row("收款类", "101", "收到货款(改)", 1));
    const LibraryRows rows = rowsFrom(many);
    const LibraryContent library = smallLibrary();
    const ImportPlan plan = planImport(rows, library, true);
    EXPECT_EQ(plan.added.count, 60u);
    ASSERT_EQ(plan.added.first.size(), kListedChanges);
    EXPECT_EQ(plan.added.first.front().after->code, QStringLiteral("90"));
    EXPECT_EQ(plan.added.first.front().after->group, QStringLiteral("费用类"));
    EXPECT_FALSE(plan.added.first.front().before);

    ASSERT_EQ(plan.changed.first.size(), 1u);
    const ListedChange &changed = plan.changed.first.front();
    EXPECT_EQ(changed.before->text, QStringLiteral("收到货款"));
    EXPECT_EQ(changed.after->text, QStringLiteral("收到货款(改)"));
    EXPECT_EQ(changed.after->collect, 1);

    EXPECT_EQ(plan.deleted.count, 3u) << "102, 103 and 501";
    EXPECT_EQ(plan.deleted.first.back().before->code, QStringLiteral("501"));
    EXPECT_EQ(plan.deleted.first.back().before->group, QStringLiteral("费用类"));
}

TEST(ImportPlan, theLibraryAsRowsComesBackUnchanged)
{
    const LibraryContent library = smallLibrary();
    const std::vector<LibraryRow> rows = rowsOfLibrary(library);
    EXPECT_EQ(shown(rows),
              (std::vector<std::string>{"0|收款类|101|收到货款|0", "0|收款类|102|收到预收款|1",
                                        "0|收款类|103|收到押金|0", "0|费用类|501|支付电费|0",
                                        "0|空类|||0"}));
    const LibraryRows planned = rowsFrom(rows);
    const ImportPlan plan = planImport(planned, library, true);
    EXPECT_EQ(plan.changes.size(), 0u);
    EXPECT_EQ(plan.summary.unchanged, 4u);
}

// What another spreadsheet program needs to read a cell exactly: quotes
// where it holds a quote, a comma or a line break or starts or ends with a
// blank, and an apostrophe before what it would take for a formula; the same
// from UTF-16 and from UTF-8.
TEST(CsvFile, aCellIsQuotedAndGuardedWhereAnotherReaderNeedsIt)
{
    const std::vector<std::pair<QString, QByteArray>> cases = {
        {QStringLiteral("收款"), "收款"},
        {QStringLiteral(" 前"), "\" 前\""},
        {QStringLiteral("后\t"), "\"后\t\""},
        {QStringLiteral("a\"b"), "\"a\"\"b\""},
        {QStringLiteral("a,b"), "\"a,b\""},
        {QStringLiteral("上\n下"), "\"上\n下\""},
        {QStringLiteral("=1+1"), "'=1+1"},
        {QStringLiteral("'@x"), "''@x"},
        {QStringLiteral("-"), "'-"},
        {QStringLiteral("\t=x"), "'\t=x"},
        {QStringLiteral(" =x"), "\" =x\""},
        {QStringLiteral("=a,b "), "\"'=a,b \""},
        {QString(), ""},
    };
    for (const auto &[cell, written] : cases) {
        for (const bool fromUtf8 : {false, true}) {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            CsvWriter writer(buffer);
            const QByteArray utf8 = cell.toUtf8();
            if (fromUtf8)
                writer.writeRow({QByteArrayView(utf8), QByteArrayView("x")});
            else
                writer.writeRow({cell, QStringLiteral("x")});
            writer.finish();
            EXPECT_EQ(buffer.data(), "\xEF\xBB\xBF" + written + ",x\r\n")
                << cell.toStdString() << (fromUtf8 ? " from UTF-8" : "");
        }
    }
}

TEST(CsvFile, oddTextsAreWrittenSoThatTheyReadBackExactly)
{
    std::vector<LibraryRow> rows;
    for (const QString &text : nivlo::testing::oddTexts())
        rows.push_back({qsizetype(rows.size()) + 2, QStringLiteral(" 类, \"别\" "),
                        QStringLiteral("C%1").arg(rows.size()), text, qint16(rows.size() % 2)});
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CsvWriter writer(buffer);
    writer.writeRow(translatedHeaders());
    for (const LibraryRow &row : rows)
        writer.writeRow(cellsOf(row));
    writer.finish();
    const QByteArray bytes = buffer.data();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(bytes.count("\r\n"), qsizetype(rows.size()) + 1) << "CR LF after every row";
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));

    const LibraryRows read = rowsOfBytes(bytes);
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(shown(rowsIn(read)), shown(rows));
}

}  // namespace
