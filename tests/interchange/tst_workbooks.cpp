// SPDX-License-Identifier: Apache-2.0
// XLSX workbooks read in this process, built by minizip from XML no
// spreadsheet program would write: cell references and row numbers at and
// past the sheet's bounds, error values, numbers as the sheet shows them,
// and workbooks that inflate far beyond their size.
#include "nivlo/automation/Error.h"
#include "nivlo/ledger/interchange/ImportLimits.h"
#include "nivlo/ledger/interchange/LibraryFileReader.h"
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "tests/interchange/Workbooks.h"

#include <gtest/gtest.h>

using namespace nivlo::ledger::interchange;
using nivlo::ledger::storage::LedgerError::kFileTooLarge;
using nivlo::testing::inlineRow;
using nivlo::testing::workbook;

namespace {

const QByteArray kHeader = inlineRow(1, {QStringLiteral("类别名称"), QStringLiteral("摘要代码"),
                                         QStringLiteral("摘要内容")});

std::vector<std::string> shown(const LibraryRows &rows)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LibraryRow row = rows.at(i);
        lines.push_back(
            QStringLiteral("%1|%2|%3|%4").arg(row.line).arg(row.group, row.code, row.text).toStdString());
    }
    for (const RowProblem &problem : rows.problems.listed())
        lines.push_back(QStringLiteral("%1|%2").arg(problem.line).arg(problem.message).toStdString());
    return lines;
}

// The rows of the sheet under our header row, with its cells given as XML.
QByteArray row(const char *number, const QByteArray &cells)
{
    return QByteArray("<row") + (*number ? QByteArray(" r=\"") + number + "\"" : QByteArray()) +
           ">" + cells + "</row>";
}

QByteArray text(const char *reference, const char *value)
{
    return QByteArray("<c r=\"") + reference + "\" t=\"inlineStr\"><is><t>" + value +
           "</t></is></c>";
}

TEST(Workbook, cellsAndRowsOutsideTheSheetAreBadRowsAndTheRestIsReadByTheSheetsOwnNumbers)
{
    const QByteArray sheet =
        kHeader +
        // Fourteen column letters: once an overflow and a write out of bounds.
        row("2", text("A2", "收款类") + text("ZZZZZZZZZZZZZZ2", "x")) +
        row("3", text("A3", "收款类") + text("ZZZZZZ3", "x")) +
        row("4", text("A4", "收款类") + text("XFD4", "x")) +  // the last column: within bounds
        row("5", text("A5", "收款类") + text("XFE5", "x")) +
        row("6", text("A6", "收款类") + text("B1048577", "x")) +
        row("99999999999999999999", text("A7", "收款类")) +
        row("1048577", text("A8", "收款类")) +
        row("10", text("A10", "收款类") + "<c r=\"B10\" t=\"e\"><v>#DIV/0!</v></c>") +
        // A gap in the numbers, and an untyped number shown as the sheet shows it.
        row("20", text("A20", "收款类") + "<c r=\"B20\"><v>1.1000000000000001</v></c>" +
                      text("C20", "收到")) +
        row("", text("A21", "收款类") + "<c><v>0101</v></c>" + text("C21", "收到货款")) +
        row("3", text("A22", "收款类")) +
        row("1048576", text("A1048576", "收款类") + text("B1048576", "999") +
                           text("C1048576", "最后一行"));
    const LibraryRows read = readLibraryFile(workbook(sheet), {});
    EXPECT_EQ(shown(read),
              (std::vector<std::string>{
                  "20|收款类|1.1|收到", "21|收款类|101|收到货款", "1048576|收款类|999|最后一行",
                  "2|单元格“ZZZZZZZZZZZZZZ2”超出了工作表的范围（A1到XFD1048576）",
                  "3|单元格“ZZZZZZ3”超出了工作表的范围（A1到XFD1048576）",
                  "4|第XFD列有内容，但标题行中这一列没有列名",
                  "5|单元格“XFE5”超出了工作表的范围（A1到XFD1048576）",
                  "6|单元格“B1048577”超出了工作表的范围（A1到XFD1048576）",
                  "7|行号“99999999999999999999”超出了工作表的范围（1到1048576）",
                  "8|行号“1048577”超出了工作表的范围（1到1048576）",
                  "10|单元格B10是错误值#DIV/0!",
                  "22|行号3没有排在上一行（第21行）之后"}));
}

void expectOverLimit(const QByteArray &bytes, const QString &message)
{
    try {
        readLibraryFile(bytes, {});
        ADD_FAILURE() << "read";
    } catch (const nivlo::automation::Error &error) {
        EXPECT_EQ(error.number(), kFileTooLarge);
        EXPECT_EQ(error.description(), message);
    }
}

// Inflated as a stream, a bomb is refused at the ratio no workbook reaches,
// long before its gigabyte is there.
TEST(Workbook, aWorkbookThatInflatesFarBeyondItsSizeIsRefused)
{
    const QByteArray bomb = workbook(kHeader + QByteArray(kRatioCheckedFrom * 2, ' '));
    EXPECT_LT(bomb.size(), 100 * 1024);
    expectOverLimit(bomb, QStringLiteral("XLSX工作簿中有一个部分解压后是压缩时的100倍以上，"
                                         "不像是正常的工作簿，不能导入"));
}

// Stored, so that no ratio gives them away: ten million empty shared
// strings once took 424 MB.
TEST(Workbook, moreSharedStringsThanASheetCanUseAreRefused)
{
    const QByteArray strings = QByteArray("<si><t/></si>").repeated(kMaxSharedStrings + 1);
    expectOverLimit(workbook(kHeader, {QStringLiteral("xl/sharedStrings.xml"), strings, true}),
                    QStringLiteral("XLSX工作簿的共享字符串超过2097152个，不能导入"));
}

TEST(Workbook, aSharedStringIsReadByItsIndexAndABadIndexIsNoWorkbook)
{
    const QByteArray strings = "<si><t>收款类</t></si><si><r><t>收到</t></r><r><t>货款</t></r>"
                               "<rPh><t>しゅう</t></rPh></si>";
    const auto sheet = [](const char *index) {
        return kHeader + row("2", QByteArray("<c r=\"A2\" t=\"s\"><v>0</v></c>") +
                                      "<c r=\"B2\"><v>101</v></c><c r=\"C2\" t=\"s\"><v>" + index +
                                      "</v></c>");
    };
    const nivlo::testing::ArchivePart shared{QStringLiteral("xl/sharedStrings.xml"), strings};
    EXPECT_EQ(shown(readLibraryFile(workbook(sheet("1"), shared), {})),
              (std::vector<std::string>{"2|收款类|101|收到货款"}));
    for (const char *bad : {"2", "-1", "x"}) {
        try {
            readLibraryFile(workbook(sheet(bad), shared), {});
            ADD_FAILURE() << bad;
        } catch (const nivlo::automation::Error &error) {
            EXPECT_EQ(error.number(), nivlo::ledger::storage::LedgerError::kUnreadableFile) << bad;
        }
    }
}

}  // namespace
