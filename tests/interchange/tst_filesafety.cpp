// SPDX-License-Identifier: Apache-2.0
// What import and export do with the files around them, as the nivlo
// program runs them on real files: what an import accepts to read and how
// much, what an export leaves behind when the disk fills, what it refuses
// to write over, how it treats a link, and what a spreadsheet program makes
// of what it wrote.
#include "tests/interchange/InterchangeTest.h"
#include "tests/interchange/Workbooks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace nivlo;
using nivlo::testing::ProgramRun;

namespace {

constexpr char kHeader[] = "类别名称,摘要代码,摘要内容\r\n";

class FileSafety : public nivlo::testing::InterchangeTest
{
protected:
    // Adds that many explanations to the library, through an import.
    void addExplanations(int count)
    {
        QByteArray rows = kHeader;
        for (int i = 0; i < count; ++i)
            rows += QStringLiteral("批量类,P%1,第%1条批量导入的摘要\r\n").arg(i).toUtf8();
        const ProgramRun added = nivlo({QStringLiteral("import"), writeFile(QStringLiteral("many.csv"), rows)});
        ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();
    }

    // What the folder holds besides the files named.
    QStringList leftovers(const QStringList &expected) const
    {
        QStringList found = QDir(m_files.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString &name : expected)
            found.removeAll(name);
        return found;
    }
};

const QStringList kFormats = {QStringLiteral("csv"), QStringLiteral("json"), QStringLiteral("xlsx")};

// /dev/zero once aborted at 2 GB and a FIFO without a writer hung the program.
TEST_P(FileSafety, importReadsARegularFileOrStandardInputWithinTheLimitAndNothingElse)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("fifo"))).constData(), 0600), 0);
    QDir(m_files.path()).mkdir(QStringLiteral("folder"));
    QFile large(path(QStringLiteral("large.csv")));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    large.write(kHeader);
    ASSERT_TRUE(large.resize((qint64(256) << 20) + 1));  // sparse: no disk used
    large.close();
    const std::vector<std::string> before = shownLibrary();
    struct Refused
    {
        QString file;
        QString standardInput;
        int exitCode;
        QString message;
    };
    const std::vector<Refused> refused = {
        {QStringLiteral("/dev/zero"), {}, 2, QStringLiteral("“/dev/zero”不是普通文件，不能导入")},
        {path(QStringLiteral("fifo")), {}, 2, QStringLiteral("不是普通文件，不能导入")},
        {path(QStringLiteral("folder")), {}, 2, QStringLiteral("不是普通文件，不能导入")},
        {large.fileName(), {}, 4, QStringLiteral("超过256 MB，不能导入")},
        {QStringLiteral("-"), QStringLiteral("/dev/zero"), 4,
         QStringLiteral("文件“标准输入”超过256 MB，不能导入")},
    };
    for (const Refused &input : refused) {
        const ProgramRun run = nivlo({QStringLiteral("import"), input.file, QStringLiteral("--dry-run")},
                                     {input.standardInput, {}});
        EXPECT_EQ(run.exitCode, input.exitCode) << input.file.toStdString() << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(input.message)) << run.err.toStdString();
    }
    EXPECT_EQ(shownLibrary(), before);

    const QString oneRow = writeFile(QStringLiteral("one.csv"), QByteArray(kHeader) + "新类,Z1,从标准输入\r\n");
    const ProgramRun piped = nivlo({QStringLiteral("import"), QStringLiteral("-")}, {oneRow, {}});
    EXPECT_EQ(piped.exitCode, 0) << piped.err.toStdString();
    EXPECT_EQ(explanationOf(QStringLiteral("Z1")).text, QStringLiteral("从标准输入"));
}

// A 1.9 KB workbook once crashed the program, and a bomb of 1 MB took 5 GB.
TEST_P(FileSafety, aWorkbookOutsideTheSheetsBoundsOrInflatingFarIsRefusedNotACrash)
{
    using nivlo::testing::inlineRow;
    const QByteArray header = inlineRow(1, {QStringLiteral("类别名称"), QStringLiteral("摘要代码"),
                                            QStringLiteral("摘要内容")});
    const QString far = writeFile(
        QStringLiteral("far.xlsx"),
        nivlo::testing::workbook(header + "<row r=\"2\"><c r=\"ZZZZZZZZZZZZZZ2\" t=\"inlineStr\">"
                                          "<is><t>x</t></is></c></row>"));
    const QString bomb = writeFile(QStringLiteral("bomb.xlsx"),
                                   nivlo::testing::workbook(header + QByteArray(64 << 20, ' ')));
    const std::vector<std::string> before = shownLibrary();
    const ProgramRun farRun = nivlo({QStringLiteral("import"), far});
    EXPECT_EQ(farRun.exitCode, 4);
    EXPECT_TRUE(farRun.err.contains(
        QStringLiteral("第2行：单元格“ZZZZZZZZZZZZZZ2”超出了工作表的范围（A1到XFD1048576）")))
        << farRun.err.toStdString();
    const ProgramRun bombRun = nivlo({QStringLiteral("import"), bomb, QStringLiteral("--dry-run")});
    EXPECT_EQ(bombRun.exitCode, 4);
    EXPECT_TRUE(bombRun.err.contains(QStringLiteral("不像是正常的工作簿，不能导入"))) << bombRun.err.toStdString();
    EXPECT_EQ(shownLibrary(), before);
}

// Past the file size limit every write fails as on a full disk. The old
// file stays byte for byte, and nothing of the new one is left.
TEST_P(FileSafety, anExportThatCannotBeWrittenWholeLeavesTheOldFileAsItWasInEveryFormat)
{
    addExplanations(3000);
    library();  // open here, so that the program under the limit need not write the -shm file
    QStringList names;
    for (const QString &format : kFormats) {
        const QString name = QStringLiteral("old.") + format;
        names << name;
        writeFile(name, "the old file\n");
        const ProgramRun run = nivlo::testing::runProgram(
            QStringLiteral("/bin/bash"),
            {QStringLiteral("-c"), QStringLiteral("ulimit -f 4 && exec \"$@\""), QStringLiteral("limited"),
             QStringLiteral(NIVLO_PROGRAM), QStringLiteral("--db"), m_location, QStringLiteral("--lang"),
             QStringLiteral("CHS"), QStringLiteral("export"), path(name)});
        EXPECT_EQ(run.exitCode, 4) << name.toStdString() << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("无法写入文件"))) << run.err.toStdString();
        EXPECT_EQ(fileBytes(name), "the old file\n") << name.toStdString();
    }
    names << QStringLiteral("many.csv");
    EXPECT_EQ(leftovers(names), QStringList());
}

// The same on a real full disk: a small tmpfs, mounted in a mount namespace
// of its own where the machine allows one.
TEST_P(FileSafety, onAFullDiskAnExportLeavesTheOldFileAsItWasInEveryFormat)
{
    if (onServer())
        GTEST_SKIP() << "the server's socket is not ours inside the namespace; the files are "
                        "written alike from either back end";
    addExplanations(3000);
    const QString disk = path(QStringLiteral("disk"));
    QDir(m_files.path()).mkdir(QStringLiteral("disk"));
    const QString script = QStringLiteral(
        "disk=$1; shift\n"
        "mount -t tmpfs -o size=1m nivlo-test \"$disk\" || exit 90\n"
        "for format in csv json xlsx; do printf 'the old file\\n' > \"$disk/old.$format\"; done\n"
        "head -c 2M /dev/zero > \"$disk/filler\" 2>/dev/null\n"
        "truncate -s -8K \"$disk/filler\"\n"
        "for format in csv json xlsx; do\n"
        "  \"$@\" export \"$disk/old.$format\" 2>&1; echo \"exit $format $?\"\n"
        "  echo \"old $format $(cat \"$disk/old.$format\")\"\n"
        "done\n"
        "echo \"left $(ls -A \"$disk\" | tr '\\n' ' ')\"\n");
    const ProgramRun run = nivlo::testing::runProgram(
        QStringLiteral("unshare"),
        {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
         QStringLiteral("/bin/sh"), QStringLiteral("-c"), script, QStringLiteral("full-disk"), disk,
         QStringLiteral(NIVLO_PROGRAM), QStringLiteral("--db"), m_location, QStringLiteral("--lang"),
         QStringLiteral("CHS")});
    if (run.exitCode != 0)
        GTEST_SKIP() << "mounting a tmpfs in a namespace of its own is not allowed here: "
                     << run.err.toStdString();
    for (const QString &format : kFormats) {
        EXPECT_TRUE(run.out.contains(QStringLiteral("exit %1 4").arg(format))) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("old %1 the old file\n").arg(format)))
            << run.out.toStdString();
    }
    EXPECT_TRUE(run.out.contains(QStringLiteral("No space left on device"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("left filler old.csv old.json old.xlsx \n")))
        << run.out.toStdString();
}

// An export over the library once replaced it with a CSV file, exit 0.
TEST_P(FileSafety, anExportIsNeverWrittenOverTheLibraryOrItsCompanionFiles)
{
    if (onServer())
        GTEST_SKIP() << "a library on a server has no files";
    library();  // open here as well, so that its -wal and -shm are there
    QFile::link(m_location, path(QStringLiteral("link.sqlite")));
    ASSERT_EQ(::link(QFile::encodeName(m_location).constData(),
                     QFile::encodeName(path(QStringLiteral("hard.sqlite"))).constData()),
              0);
    QFile original(m_location);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    const std::vector<std::string> content = shownLibrary();
    for (const QString &target :
         {m_location, path(QStringLiteral("link.sqlite")), path(QStringLiteral("hard.sqlite")),
          m_location + QStringLiteral("-wal"), m_location + QStringLiteral("-shm"),
          m_location + QStringLiteral("-claims"), m_location + QStringLiteral("-journal")}) {
        for (const QString &format : kFormats) {
            const ProgramRun run =
                nivlo({QStringLiteral("export"), QStringLiteral("--format"), format, target});
            EXPECT_EQ(run.exitCode, 4) << target.toStdString() << " " << format.toStdString();
            EXPECT_TRUE(run.err.contains(QStringLiteral("是摘要库本身或它的附属文件，不能导出到这里")))
                << run.err.toStdString();
        }
    }
    QFile after(m_location);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    EXPECT_FALSE(QFileInfo::exists(m_location + QStringLiteral("-journal")));
    EXPECT_EQ(shownLibrary(), content);
}

// CSV once went through the link and XLSX replaced it: now every format
// keeps the link and replaces the file it leads to, a new one included.
TEST_P(FileSafety, aLinkedTargetKeepsItsLinkAndTheFileItLeadsToIsReplacedInEveryFormat)
{
    QDir(m_files.path()).mkdir(QStringLiteral("real"));
    for (const QString &format : kFormats) {
        const QString real = path(QStringLiteral("real/library.") + format);
        const QString link = path(QStringLiteral("link.") + format);
        writeFile(QStringLiteral("real/library.") + format, "the old file\n");
        ASSERT_TRUE(QFile::link(QStringLiteral("real/library.") + format, link));
        const QString dangling = path(QStringLiteral("dangling.") + format);
        ASSERT_TRUE(QFile::link(QStringLiteral("real/new.") + format, dangling));
        for (const QString &through : {link, dangling}) {
            const ProgramRun run = nivlo({QStringLiteral("export"), through});
            EXPECT_EQ(run.exitCode, 0) << through.toStdString() << run.err.toStdString();
            EXPECT_TRUE(QFileInfo(through).isSymLink()) << through.toStdString();
        }
        EXPECT_NE(fileBytes(QStringLiteral("real/library.") + format), "the old file\n");
        // What came through the link reads back as the library.
        for (const QString &written : {real, path(QStringLiteral("real/new.") + format)}) {
            if (format == u"json")
                continue;
            const ProgramRun dryRun = nivlo({QStringLiteral("import"), written, QStringLiteral("--dry-run")});
            EXPECT_EQ(dryRun.exitCode, 0) << written.toStdString() << dryRun.err.toStdString();
            EXPECT_TRUE(dryRun.out.contains(QStringLiteral("新增摘要：0"))) << dryRun.out.toStdString();
        }
    }
    EXPECT_EQ(QDir(path(QStringLiteral("real"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 6)
        << "nothing but the six files";
}

// What Debian's csv module and openpyxl, readers that are not ours, see in
// an export: no CSV cell a spreadsheet would evaluate, only text cells in
// the workbook, the codes formatted as text.
TEST_P(FileSafety, aSpreadsheetProgramMeetsNoFormulaAndKeepsTheCodesZeros)
{
    fillWithOddTexts();
    library()->createExplanation({0, QStringLiteral("0101"), QStringLiteral("=1+1"),
                                  library()->groups().front().id, 0});
    library()->createExplanation({0, QStringLiteral("-5"), QStringLiteral("@负数"),
                                  library()->groups().front().id, 0});
    ASSERT_EQ(nivlo({QStringLiteral("export"), path(QStringLiteral("library.csv"))}).exitCode, 0);
    ASSERT_EQ(nivlo({QStringLiteral("export"), path(QStringLiteral("library.xlsx"))}).exitCode, 0);
    const ProgramRun csv = nivlo::testing::runPython(
        QStringLiteral("import csv, sys\n"
                       "rows = list(csv.reader(open(sys.argv[1], encoding='utf-8-sig', newline='')))\n"
                       "print(len(rows))\n"
                       "for cell in (c for row in rows for c in row):\n"
                       "    if cell[:1] in ('=', '+', '-', '@', '\\t', '\\r'): print('formula', cell)\n"),
        {path(QStringLiteral("library.csv"))});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    EXPECT_FALSE(csv.out.contains(QStringLiteral("formula"))) << csv.out.toStdString();
    EXPECT_GT(csv.out.toInt(), 40);

    const ProgramRun xlsx = nivlo::testing::runPython(
        QStringLiteral("import json, sys, openpyxl\n"
                       "sheet = openpyxl.load_workbook(sys.argv[1]).active\n"
                       "cells = [c for row in sheet.iter_rows(min_row=2) for c in row if c.value is not None]\n"
                       "print(json.dumps({'types': sorted({c.data_type for c in cells if c.column < 4}),\n"
                       "  'formats': sorted({c.number_format for c in cells if c.column == 2}),\n"
                       "  'codes': [c.value for c in cells if c.column == 2]}))\n"),
        {path(QStringLiteral("library.xlsx"))});
    ASSERT_EQ(xlsx.exitCode, 0) << xlsx.err.toStdString();
    const QJsonObject cells = QJsonDocument::fromJson(xlsx.out.toUtf8()).object();
    EXPECT_EQ(cells.value(QStringLiteral("types")).toArray(), QJsonArray{QStringLiteral("s")});
    EXPECT_EQ(cells.value(QStringLiteral("formats")).toArray(), QJsonArray{QStringLiteral("@")});
    EXPECT_TRUE(cells.value(QStringLiteral("codes")).toArray().contains(QStringLiteral("0101")));
}

// A spreadsheet program that read 0101 as a number saves 101: imported, that
// once made a silent duplicate of every such explanation.
TEST_P(FileSafety, codesThatLostTheirLeadingZerosAreBadRowsNamingTheExplanationTheyWere)
{
    const qint32 group = library()->groups().front().id;
    library()->createExplanation({0, QStringLiteral("0901"), QStringLiteral("收到投资款"), group, 0});
    library()->createExplanation({0, QStringLiteral("0902"), QStringLiteral("收到借款"), group, 0});
    ASSERT_EQ(nivlo({QStringLiteral("export"), path(QStringLiteral("library.csv"))}).exitCode, 0);
    QByteArray saved = fileBytes(QStringLiteral("library.csv"));
    saved.replace(",0901,", ",901,").replace(",0902,", ",1902,");
    const QString resaved = writeFile(QStringLiteral("resaved.csv"), saved);
    const std::vector<std::string> before = shownLibrary();
    const ProgramRun run = nivlo({QStringLiteral("import"), resaved});
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_TRUE(run.err.contains(QStringLiteral("第%1行：摘要代码“901”与已有的“0901”只差开头的0")
                                     .arg(saved.left(saved.indexOf(",901,")).count('\n') + 1)))
        << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("1902"))) << "not a matter of zeros";
    EXPECT_TRUE(run.err.contains(QStringLiteral("文件中有1行不能导入"))) << run.err.toStdString();
    EXPECT_EQ(shownLibrary(), before);
}

// The dry run and the import tell what they change and what the library
// keeps; a dry run with bad rows ends saying that nothing would be imported.
TEST_P(FileSafety, theReportTellsWhatChangesWhatIsKeptAndAFailureNeverLooksLikeSuccess)
{
    addExplanations(5);  // more than a listing shows
    const QString changes = writeFile(
        QStringLiteral("changes.csv"),
        QByteArray(kHeader) + "收款类,101,收到货款(改)\r\n新类,Z1,新的摘要\r\n");
    const qsizetype kept = qsizetype(library()->content().explanations.size()) - 1;
    const ProgramRun dryRun = nivlo({QStringLiteral("import"), changes, QStringLiteral("--dry-run")});
    EXPECT_EQ(dryRun.exitCode, 0) << dryRun.err.toStdString();
    for (const QString &line :
         {QStringLiteral("新增的摘要：\n  Z1 - 新的摘要（新类）\n"),
          QStringLiteral("修改的摘要：\n  101 - 收到货款（收款类） → 收到货款(改)（收款类）\n"),
          QStringLiteral("摘要库中有%1条摘要不在文件中，保留不变（加上 --replace 会删除它们）").arg(kept)})
        EXPECT_TRUE(dryRun.out.contains(line)) << dryRun.out.toStdString();
    const ProgramRun replaced = nivlo({QStringLiteral("import"), changes, QStringLiteral("--replace"),
                                       QStringLiteral("--dry-run")});
    EXPECT_TRUE(replaced.out.contains(QStringLiteral("删除的摘要：\n  102 - 收到预收货款（收款类）\n")))
        << replaced.out.toStdString();
    EXPECT_TRUE(replaced.out.contains(QStringLiteral("  ……另有%1条\n").arg(kept - 50)))
        << replaced.out.toStdString();

    const QString bad = writeFile(QStringLiteral("bad.csv"),
                                  QByteArray(kHeader) + "收款类,101,收到\r\n收款类,,没有代码\r\n");
    const ProgramRun failed = nivlo({QStringLiteral("import"), bad, QStringLiteral("--dry-run")});
    EXPECT_EQ(failed.exitCode, 4);
    EXPECT_EQ(failed.out, QString()) << "no summary that could pass for a success";
    EXPECT_TRUE(failed.err.startsWith(QStringLiteral("第3行：摘要代码不能为空\n"))) << failed.err.toStdString();
    EXPECT_TRUE(failed.err.endsWith(
        QStringLiteral("试导入失败：文件中有1行不能导入，改正之前什么也不会导入\n")))
        << failed.err.toStdString();
}

// "-" once made a file of that name.
TEST_P(FileSafety, exportToADashWritesStandardOutput)
{
    const ProgramRun run = nivlo({QStringLiteral("export"), QStringLiteral("-")}, {{}, m_files.path()});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("类别名称,摘要代码,摘要内容,不参与多栏账汇总\r\n"
                                                "收款类,101,收到货款,0\r\n")))
        << run.out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("-"))));
}

NIVLO_ON_EVERY_BACKEND(FileSafety);

}  // namespace
