// SPDX-License-Identifier: Apache-2.0
// Export and import as a user runs them: the nivlo program on a library of
// each back end, with another process holding a claim where that is the
// point, and the exported workbook opened by a reader that is not ours.
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/ledger/storage/ProcessIdentity.h"
#include "tests/interchange/InterchangeTest.h"
#include "tests/interchange/OddTexts.h"
#include "tests/ledger/SecondClientProcess.h"
#include "tests/support/ProgramRun.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nivlo;
using namespace nivlo::ledger::storage;
using nivlo::testing::ProgramRun;

namespace {

using ImportExport = nivlo::testing::InterchangeTest;

// Runs the command with its standard error on a terminal of its own, a
// pseudo-terminal that Python opens and reads while the command runs; err
// is what that terminal was sent.
ProgramRun onTerminal(const QStringList &command)
{
    // The reader runs on a thread of its own because a terminal's buffer is small: a command that
    // filled it would block in its write and never end. Closing the last slave end makes os.read
    // fail or return nothing, which ends the loop, so the slave is closed before the join. The
    // command's output is thrown away and its exit code passed on; after 25 seconds subprocess.run
    // raises instead, and the script ends with a traceback.
    const QString script = QStringLiteral(
        "import os, pty, subprocess, sys, threading\n"
        "master, slave = pty.openpty()\n"
        "shown = []\n"
        "def read():\n"
        "    while True:\n"
        "        try: chunk = os.read(master, 65536)\n"
        "        except OSError: break\n"
        "        if not chunk: break\n"
        "        shown.append(chunk)\n"
        "reader = threading.Thread(target=read, daemon=True)\n"
        "reader.start()\n"
        "run = subprocess.run(sys.argv[1:], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,\n"
        "                     stderr=slave, timeout=25)\n"
        "os.close(slave)\n"
        "reader.join(2)\n"
        "sys.stderr.buffer.write(b''.join(shown))\n"
        "sys.exit(run.returncode)\n");
    return nivlo::testing::runPython(script, command);
}

TEST_P(ImportExport, oddTextsGoOutAndComeBackUnchangedInEveryFileFormat)
{
    fillWithOddTexts();
    const std::vector<std::string> before = shownLibrary();
    // Counted once for both files: the first round trip must leave the library as it was, so the
    // number still holds for the second. A text that a format altered would be counted as changed
    // and lower it.
    const QString unchanged = QStringLiteral("未变摘要：%1").arg(library()->explanations({}).size());
    for (const QString &name : {QStringLiteral("library.csv"), QStringLiteral("library.xlsx")}) {
        const ProgramRun exported = nivlo({QStringLiteral("export"), path(name)});
        ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
        // With --replace a row that the export left out would delete its explanation and show up
        // below; a plain import would keep it and hide the loss.
        const ProgramRun imported =
            nivlo({QStringLiteral("import"), path(name), QStringLiteral("--replace")});
        EXPECT_EQ(imported.exitCode, 0) << name.toStdString() << imported.err.toStdString();
        EXPECT_TRUE(imported.out.contains(unchanged)) << imported.out.toStdString();
        EXPECT_EQ(shownLibrary(), before) << name.toStdString();
    }

    // Given no path, the export writes to standard output, where the JSON is read from.
    const ProgramRun json =
        nivlo({QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("json")});
    ASSERT_EQ(json.exitCode, 0);
    const QJsonArray groups = QJsonDocument::fromJson(json.out.toUtf8())
                                  .object()
                                  .value(QStringLiteral("groups"))
                                  .toArray();
    const auto explanations = [&](int index) {
        return groups.at(index).toObject().value(QStringLiteral("explanations")).toArray();
    };
    // Guards the index below: with fewer than two groups it would be negative, and QJsonArray::at
    // would give an undefined value instead of a group.
    ASSERT_GE(groups.size(), 2);
    // With five groups, for instance, this is 3: the group of odd texts, followed by the empty one
    // at 4.
    const qsizetype odd = groups.size() - 2;  // the two groups made last
    EXPECT_EQ(groups.at(odd).toObject().value(QStringLiteral("name")).toString(),
              QStringLiteral(" 收款, \"类\"; 100% "));
    EXPECT_EQ(explanations(odd).size(), qsizetype(nivlo::testing::oddTexts().size()));
    EXPECT_EQ(explanations(odd).at(0).toObject().value(QStringLiteral("text")).toString(),
              nivlo::testing::oddTexts().front());
    EXPECT_TRUE(explanations(odd + 1).isEmpty()) << "the empty group is exported too";
}

TEST_P(ImportExport, aCodeChangesItsExplanationNewGroupsAreMadeAndReplaceDeletesTheRest)
{
    // The row for 101 below is to count as a change, so the code has to be in the library already;
    // its id and group are kept for comparison.
    const Explanation before = explanationOf(QStringLiteral("101"));
    ASSERT_GT(before.id, 0);
    // One row gives 101, in the group it is already in, another text and the flag 1; the other
    // brings a new code in a new group. Hence the counts expected of the dry run: one group
    // created, one explanation added, one changed. None is deleted, since --replace is not given.
    const QString changes =
        writeFile(QStringLiteral("changes.csv"),
                  QStringLiteral("类别名称,摘要代码,摘要内容,不参与多栏账汇总\r\n"
                                 "%1,101,收到货款(已改),1\r\n"
                                 "新类,Z1,新的摘要,0\r\n")
                      .arg(groupNameOf(before.groupId))
                      .toUtf8());
    const ProgramRun dryRun =
        nivlo({QStringLiteral("import"), changes, QStringLiteral("--dry-run")});
    EXPECT_EQ(dryRun.exitCode, 0) << dryRun.err.toStdString();
    for (const char *line : {"新建类别：1", "新增摘要：1", "修改摘要：1", "删除摘要：0"})
        EXPECT_TRUE(dryRun.out.contains(QString::fromUtf8(line))) << dryRun.out.toStdString();
    EXPECT_EQ(explanationOf(QStringLiteral("101")).text, before.text) << "a dry run writes nothing";

    // Only Z1 may add to this count; 101 is changed under its old id.
    const qsizetype count = library()->explanations({}).size();
    ASSERT_EQ(nivlo({QStringLiteral("import"), changes}).exitCode, 0);
    const Explanation changed = explanationOf(QStringLiteral("101"));
    EXPECT_EQ(changed.id, before.id) << "changed in place";
    EXPECT_EQ(changed.text, QStringLiteral("收到货款(已改)"));
    EXPECT_EQ(changed.collect, 1);
    EXPECT_EQ(groupNameOf(explanationOf(QStringLiteral("Z1")).groupId), QStringLiteral("新类"));
    EXPECT_EQ(library()->explanations({}).size(), count + 1) << "nothing else is touched";

    // The same file again: both its rows now match the library, so all that is left for --replace
    // to do is delete. The group of 101 and the new one remain, each with one explanation.
    const ProgramRun replaced =
        nivlo({QStringLiteral("import"), changes, QStringLiteral("--replace")});
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
    const LibraryContent content = library()->content();
    ASSERT_EQ(content.explanations.size(), 2u);
    EXPECT_EQ(content.explanations[0].id, before.id);
    EXPECT_EQ(content.groups.size(), 2u) << "groups no row names are deleted";
}

// Six thousand good rows and a bad one last: nothing is written, the bad
// row is named; mended, the file goes in whole, and shows its progress on a
// terminal alone.
TEST_P(ImportExport, aFileWithABadLastRowChangesNothing)
{
    const std::vector<std::string> before = shownLibrary();
    QByteArray rows = "类别名称,摘要代码,摘要内容\r\n";
    for (int i = 0; i < 6000; ++i)
        rows += QStringLiteral("大类,B%1,第%1条\r\n").arg(i).toUtf8();
    // 81 characters, one over the limit of 80. The code B6000 is not used by another row, so the
    // text is the only thing wrong.
    const QByteArray bad = "大类,B6000," + QString(81, u'长').toUtf8() + "\r\n";
    const QString file = writeFile(QStringLiteral("big.csv"), rows + bad);
    // The dry run has to refuse the file just as the import does, or it would promise an import
    // that then fails.
    for (const QStringList &arguments :
         {QStringList{QStringLiteral("import"), file},
          QStringList{QStringLiteral("import"), file, QStringLiteral("--dry-run")}}) {
        const ProgramRun refused = nivlo(arguments);
        // Exit code 4 stands for content or a state that is refused; a wrong command line gives 2,
        // as the usage test below checks.
        EXPECT_EQ(refused.exitCode, 4);
        EXPECT_TRUE(refused.err.contains(QStringLiteral("第6002行：摘要内容不能超过80个字符")))
            << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains(QStringLiteral("文件中有1行不能导入")));
        EXPECT_EQ(shownLibrary(), before);
    }

    // Written under the same name without the bad row, so the path in file now leads to the mended
    // rows.
    writeFile(QStringLiteral("big.csv"), rows);
    const ProgramRun imported = nivlo({QStringLiteral("import"), file});
    EXPECT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    // Standard error is captured here and is no terminal, so no progress may turn up in it.
    EXPECT_FALSE(imported.err.contains(QStringLiteral("已写入"))) << imported.err.toStdString();
    EXPECT_EQ(shownLibrary().size(), before.size() + 6001) << "6000 rows, 1 group";

    // Turns B0 into C0 and so on, so that all 6000 codes are new while their group exists by now:
    // 6001 lines from the first import and 6000 from this one make the 12001 below. The
    // replacement is made in a copy because QByteArray::replace changes the array it is called on.
    const QString more = writeFile(QStringLiteral("more.csv"), QByteArray(rows).replace(",B", ",C"));
    // Python starts the program here, so the library and the language are given in full; CHS
    // brings the Chinese progress text looked for below.
    const ProgramRun shown =
        onTerminal({QStringLiteral(NIVLO_PROGRAM), QStringLiteral("--db"), m_location,
                    QStringLiteral("--lang"), QStringLiteral("CHS"), QStringLiteral("import"), more});
    EXPECT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    // The carriage return in front takes the cursor back to the start of the line, so each count
    // overwrites the one before. The program ends the last one with a line feed, which the
    // terminal passes on as CR LF.
    EXPECT_TRUE(shown.err.contains(QStringLiteral("\r已写入 6000/6000\r\n"))) << shown.err.toStdString();
    EXPECT_EQ(shownLibrary().size(), before.size() + 12001);
}

TEST_P(ImportExport, theImportIsRefusedWhileAnotherProcessHoldsAConflictingClaim)
{
    const QString file =
        writeFile(QStringLiteral("one.csv"), "类别名称,摘要代码,摘要内容\r\n新类,Z1,新的摘要\r\n");
    const std::vector<std::string> before = shownLibrary();
    // The claim has to belong to another process that is still alive, so this client keeps running
    // until the end of the test. Its greeting is read first, so that the answer to the claim is
    // not mistaken for it.
    nivlo::testing::SecondClientProcess li(QStringLiteral(NIVLO_SECOND_CLIENT), m_location,
                                           QStringLiteral("li"));
    ASSERT_EQ(li.greeting(), "ready");
    // The answer is the number of the claim, above 0 when it was granted; the commit below needs
    // it to end that same claim.
    const std::string handle = li.send(QStringLiteral("claim Gl0705"));
    ASSERT_GT(std::stoi(handle), 0);

    const ProgramRun refused = nivlo({QStringLiteral("import"), file});
    EXPECT_EQ(refused.exitCode, 4);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("当前使用的功能与其他用户有冲突")))
        << refused.err.toStdString();
    EXPECT_EQ(shownLibrary(), before);

    // Once the other claim has ended, the very same command succeeds, which shows that the claim
    // alone was the reason for the refusal.
    EXPECT_EQ(li.send(QStringLiteral("commit ") + QString::fromStdString(handle)), "True");
    EXPECT_EQ(nivlo({QStringLiteral("import"), file}).exitCode, 0);
    EXPECT_GT(explanationOf(QStringLiteral("Z1")).id, 0);
    EXPECT_TRUE(library()->claims().empty()) << "the import ended its claim";
}

// The workbook as Debian's openpyxl reads it: sheet, frozen panes, column
// widths and every cell, printed as JSON.
QJsonObject readWithOpenpyxl(const QString &file)
{
    // json.dumps writes characters outside ASCII as escapes, so the texts come through the pipe
    // whatever encoding Python's output has. An empty cell arrives as null.
    const QString script = QStringLiteral(
        "import json, sys, openpyxl\n"
        "sheet = openpyxl.load_workbook(sys.argv[1]).active\n"
        "print(json.dumps({'title': sheet.title, 'frozen': sheet.freeze_panes,\n"
        "  'widths': [sheet.column_dimensions[c].width for c in 'ABCD'],\n"
        "  'rows': [[c.value for c in row] for row in sheet.iter_rows()]}))\n");
    const ProgramRun read = nivlo::testing::runPython(script, {file});
    // ASSERT_EQ cannot be used in a function that returns a value. After a failure the output does
    // not parse, the object is empty and the caller's checks fail too.
    EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
    return QJsonDocument::fromJson(read.out.toUtf8()).object();
}

TEST_P(ImportExport, theExportedWorkbookOpensInAnotherReader)
{
    fillWithOddTexts();
    const QString file = path(QStringLiteral("library.xlsx"));
    const ProgramRun exported =
        nivlo::testing::runProgram(QStringLiteral(NIVLO_PROGRAM),
                                   {QStringLiteral("--db"), m_location, QStringLiteral("--lang"),
                                    QStringLiteral("EN"), QStringLiteral("export"), file});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    const QJsonObject sheet = readWithOpenpyxl(file);
    // Panes frozen at A2 keep what is above row 2 in view: the header row.
    EXPECT_EQ(sheet.value(QStringLiteral("frozen")).toString(), QStringLiteral("A2"));
    const QJsonArray rows = sheet.value(QStringLiteral("rows")).toArray();
    // The extra parentheses keep the macro from taking the commas inside the braces as separators
    // of its own arguments.
    EXPECT_EQ(
        rows.at(0).toArray(),
        (QJsonArray{QStringLiteral("Group"), QStringLiteral("Code"), QStringLiteral("Explanation"),
                    QStringLiteral("Exclude from the multi-column ledger summary")}));

    const LibraryContent content = library()->content();
    // An assertion that stops the test, since the loop relies on it: row 0 is the header, row i
    // holds explanation i - 1, and the last row stands for the group without explanations.
    ASSERT_EQ(rows.size(), qsizetype(content.explanations.size()) + 2) << "header and empty group";
    qsizetype longestText = 0;
    for (qsizetype i = 1; i <= qsizetype(content.explanations.size()); ++i) {
        const Explanation &e = content.explanations[std::size_t(i - 1)];
        const QJsonArray cells = rows.at(i).toArray();
        EXPECT_EQ(cells.at(0).toString(), groupNameOf(e.groupId)) << i;
        EXPECT_EQ(cells.at(1).toString(), e.code) << i;
        EXPECT_EQ(cells.at(2).toString(), e.text) << i;
        // A cell that is not a number gives -1, so a flag written as the text "0" does not pass
        // for 0.
        EXPECT_EQ(cells.at(3).toInt(-1), e.collect) << i;
        longestText = std::max(longestText, e.text.size());
    }
    EXPECT_EQ(rows.last().toArray().at(0).toString(), QStringLiteral("空类"));
    // Each Chinese character takes two columns: 收到购买办公用品的发票 and its kin.
    const QJsonArray widths = sheet.value(QStringLiteral("widths")).toArray();
    // Index 2 is column C, the texts. The eleven characters of that text would fill 22 columns;
    // the check asks for at least 20.
    EXPECT_GE(widths.at(2).toDouble(), 2.0 * 10);
    EXPECT_GE(widths.at(2).toDouble(), double(longestText));
}

TEST_P(ImportExport, aWrongCommandLineIsAUsageErrorAndAFileThatIsNoLibraryIsRefused)
{
    // In turn: no file named, an encoding that is not known, a workbook without a file to write it
    // to, and a format that does not exist.
    for (const QStringList &arguments :
         {QStringList{QStringLiteral("import")},
          QStringList{QStringLiteral("import"), QStringLiteral("a.csv"),
                      QStringLiteral("--encoding"), QStringLiteral("latin1")},
          QStringList{QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("xlsx")},
          QStringList{QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("doc")}})
        EXPECT_EQ(nivlo(arguments).exitCode, 2) << arguments.join(u' ').toStdString();
    // A file that is not there counts as a wrong command line, with code 2; one that is there but
    // cannot be read as a library gives 4, as below.
    const ProgramRun missing = nivlo({QStringLiteral("import"), path(QStringLiteral("none.csv"))});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("none.csv")));

    const std::vector<std::string> before = shownLibrary();
    // The content begins with the signature of a zip file, so its first bytes alone do not give it
    // away; opening it as a workbook has to fail.
    const ProgramRun notAWorkbook = nivlo(
        {QStringLiteral("import"), writeFile(QStringLiteral("bad.xlsx"), "PK\x03\x04 not a zip")});
    EXPECT_EQ(notAWorkbook.exitCode, 4);
    EXPECT_TRUE(notAWorkbook.err.contains(QStringLiteral("文件不是可以读取的XLSX工作簿")));
    // A header that would reach the terminal as an escape sequence is shown, not sent.
    const ProgramRun escape =
        nivlo({QStringLiteral("import"),
               writeFile(QStringLiteral("escape.csv"), "类别名称,摘要代码,摘要内容,\x1b[2J\r\n")});
    EXPECT_EQ(escape.exitCode, 4);
    // The escape character comes out as U+241B, the visible symbol for it, and the rest of the
    // column's name stays readable.
    EXPECT_TRUE(escape.err.contains(QStringLiteral("未知的列“\u241b[2J”")))
        << escape.err.toStdString();
    EXPECT_FALSE(escape.err.contains(QChar(0x1b)));
    EXPECT_EQ(shownLibrary(), before);
}

// googletest runs a TEST_P body only for the parameters its suite is instantiated with; without
// this line none of the tests above would run.
NIVLO_ON_EVERY_BACKEND(ImportExport);

// Many changes in one transaction of the storage, under a claim.
class LibraryRewrite : public nivlo::testing::LibraryTest
{
protected:
    // Returns the fence that rewrite takes as proof of the claim. The login id is part of that
    // proof: the test alters it alone to stand for a claim that is lost.
    ClaimFence claim(const StoragePtr &library)
    {
        return library->claimTask({QStringLiteral("Gl0704"), QStringLiteral("wang"),
                                   QStringLiteral("PC"), QStringLiteral("rewrite-login"),
                                   currentProcess(), 2026, 12, 90});
    }
};

TEST_P(LibraryRewrite, aRefusedLastChangeOrALostClaimWritesNothing)
{
    const StoragePtr library = openLibrary(m_location);
    const LibraryContent before = library->content();
    const ClaimFence held = claim(library);
    ASSERT_TRUE(held.granted());
    // Makes the function that rewrite calls with the library's content, which this one ignores.
    // The inner lambda holds its own copy of the code, because the reference it was given may be
    // gone by the time it is called.
    const auto adding = [](const QString &lastCode) {
        return [lastCode](const LibraryContent &) {
            LibraryChanges changes;
            changes.groupsToCreate = {QStringLiteral("新类")};
            // The caller's code comes last, so a refusal strikes after a new group and two good
            // explanations. The first 0 is the id of an explanation not yet stored; the last one
            // is an index into groupsToCreate and places it in the new group.
            for (const QString &code : {QStringLiteral("N1"), QStringLiteral("N2"), lastCode})
                changes.explanationsToAdd.push_back({{0, code, QStringLiteral("新的"), 0, 0}, 0});
            return changes;
        };
    };
    // 41 characters, one over the limit of 40. The two counts that follow show that neither the
    // group nor N1 and N2 stayed behind.
    nivlo::testing::expectRefused([&] { library->rewrite(held, adding(QString(41, u'X'))); },
                                  LedgerError::kCodeTooLong, QStringLiteral("Library"),
                                  QStringLiteral("摘要代码不能超过40个字符"));
    EXPECT_EQ(library->content().explanations.size(), before.explanations.size());
    EXPECT_EQ(library->groups().size(), before.groups.size());

    // The claim number stays the same, which is why the message names held.claimId. N3 is a good
    // code, so only the login id can be the cause of the refusal.
    ClaimFence notHeld = held;
    notHeld.loginId = QStringLiteral("another-login");
    nivlo::testing::expectRefused([&] { library->rewrite(notHeld, adding(QStringLiteral("N3"))); },
                                  LedgerError::kClaimLost, QStringLiteral("Library"),
                                  QStringLiteral("任务（编号%1）已经结束，可能因连接中断、被管理员"
                                                 "清除或被其他用户接管，操作没有完成，请重新操作")
                                      .arg(held.claimId));
    EXPECT_EQ(library->groups().size(), before.groups.size());

    // The same fence still works: a refused rewrite does not end the claim. N1, N2 and N3 make the
    // three added.
    library->rewrite(held, adding(QStringLiteral("N3")));
    EXPECT_EQ(library->content().explanations.size(), before.explanations.size() + 3);
}

NIVLO_ON_EVERY_BACKEND(LibraryRewrite);

}  // namespace
