// SPDX-License-Identifier: Apache-2.0
// nivlo history, restore, settings and export --history run as the program,
// beside other logins of the library: a clerk whose window writes through the data service
// in this process, and a second client in a process of its own.
#include "nivlo/automation/Registry.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/framework/RecordFields.h"
#include "nivlo/ledger/HostLogin.h"
#include "nivlo/ledger/props/PropertyString.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "tests/ledger/LibraryFixture.h"
#include "tests/ledger/SecondClientProcess.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/QtPrinters.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace nivlo;
using namespace nivlo::automation;
using namespace nivlo::ledger::storage;
using nivlo::testing::ProgramRun;

namespace {

// Runs the program against the fixture's library at m_location and plays the clerk's window from
// this process. The helpers ask openLibrary for the library at the time of use, so that a test
// sees what other processes have written in the meantime.
class HistoryProgram : public nivlo::testing::LibraryTest
{
protected:
    // The login's options stand before the command, where --user names who logs in; after the
    // history command the same option is a filter. The language is fixed because the tests compare
    // Chinese headings and messages.
    ProgramRun nivlo(const QString &user, const QStringList &arguments)
    {
        return nivlo::testing::runProgram(
            QStringLiteral(NIVLO_PROGRAM),
            QStringList{QStringLiteral("--db"), m_location, QStringLiteral("--lang"),
                        QStringLiteral("CHS"), QStringLiteral("--user"), user} +
                arguments);
    }

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        // Opened without the Text flag, so the \r\n in the bytes stay as given. The destructor
        // closes the file on return, which puts the bytes on disk before the program reads them.
        QFile file(m_files.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // The import's batch, as its report names it.
    static qint64 batchOf(const ProgramRun &import)
    {
        static const QRegularExpression kBatch(QStringLiteral("--import (\\d+)"));
        // An output ending in "--import 12" gives 12. Without a match the captured text is empty
        // and the result is 0, which a caller has to rule out before using it as a batch.
        return kBatch.match(import.out).captured(1).toLongLong();
    }

    // The whole library with its ids, one line a group or explanation.
    QStringList shownLibrary()
    {
        const LibraryContent content = openLibrary(m_location)->content();
        QStringList lines;
        for (const ExplanationGroup &group : content.groups)
            lines << QStringLiteral("G%1|%2").arg(group.id).arg(group.name);
        // Code and text go in through one arg() call, which fills both places in a single pass, so
        // a % in the code is not filled by the text. Since ids and collect are in the line,
        // comparing two lists also finds an explanation that came back under another id.
        for (const Explanation &e : content.explanations)
            lines << QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(e.id)
                         .arg(e.code, e.text)
                         .arg(e.groupId)
                         .arg(e.collect);
        return lines;
    }

    Explanation explanationOf(const QString &code)
    {
        for (const Explanation &e : openLibrary(m_location)->explanations({}))
            if (e.code == code)
                return e;
        // A code that no explanation has gives a default Explanation; the tests read its id of 0
        // as "not in the library".
        return {};
    }

    // The changes that the program lists as JSON.
    QJsonArray historyJson(const QStringList &arguments = {})
    {
        const ProgramRun run =
            nivlo(QStringLiteral("wang"),
                  QStringList{QStringLiteral("history"), QStringLiteral("--json")} + arguments);
        // Output that is not a JSON array, such as nothing at all, parses to an empty array, so a
        // failed run shows up as a wrong size in the caller.
        return QJsonDocument::fromJson(run.out.toUtf8()).array();
    }

    // The number of the newest change that the program lists for the code.
    qint64 newestChangeOf(const QString &code)
    {
        // Relies on the listing being newest first. With no change listed, at(0) is undefined and
        // the result is 0.
        return qint64(
            historyJson({code}).at(0).toObject().value(QStringLiteral("change")).toDouble());
    }

    // The clerk zhao's window: writes through the data service in this
    // process, under zhao's published login.
    void saveInWindow(const Explanation &explanation)
    {
        saveThroughService(explanation, clerkProps());
    }
    void deleteInWindow(qint32 id)
    {
        // The id is passed by reference, so it needs a named Variant that lives until the call
        // returns.
        Variant variable(id);
        call(framework::HostNames::kExpUpdate, QStringLiteral("Delete"),
             {clerkProps(), Arg::ref(variable)});
    }
    QString clerkProps()
    {
        // The login is made at the first write and kept for the later ones, so a test that writes
        // nothing as zhao does not log zhao in.
        if (!m_clerk)
            m_clerk = std::make_unique<ledger::HostLogin>(QStringLiteral("zhao"),
                                                          QStringLiteral("CHS"), m_location);
        namespace PropertyString = ledger::props::PropertyString;
        return PropertyString::build({{PropertyString::kUser, QStringLiteral("zhao")},
                                      {PropertyString::kLibrary, m_location}});
    }

    void TearDown() override
    {
        // The login was made for the fixture's library, so it ends before the base class tears
        // down.
        m_clerk.reset();
        LibraryTest::TearDown();
    }

    QTemporaryDir m_files;
    std::unique_ptr<ledger::HostLogin> m_clerk;
};

// Makes changes from two logins, one by li's process and four in total with wang's import, then
// reads them back as a table and as JSON and narrows them with the filters.
TEST_P(HistoryProgram, listsEveryLoginsChangesNewestFirstAndFindsThemByCodeUserDateAndBatch)
{
    const Explanation received = explanationOf(QStringLiteral("101"));
    nivlo::testing::SecondClientProcess li(QStringLiteral(NIVLO_SECOND_CLIENT), m_location,
                                           QStringLiteral("li"));
    ASSERT_EQ(li.greeting(), "ready");
    ASSERT_EQ(li.send(QStringLiteral("save %1 收到货款（已核对）").arg(received.id)), "saved");
    // Code 102 exists and is changed; Z1 is new, and so is its group. That makes three changes in
    // one batch: the group added, 102 changed, Z1 added.
    const QString file = writeFile(QStringLiteral("prices.csv"),
                                   "类别名称,摘要代码,摘要内容\r\n收款类,102,收到预收款项\r\n"
                                   "押金类,Z1,支付押金\r\n");
    const ProgramRun import = nivlo(QStringLiteral("wang"), {QStringLiteral("import"), file});
    ASSERT_EQ(import.exitCode, 0) << import.err.toStdString();
    const qint64 batch = batchOf(import);
    ASSERT_GT(batch, 1) << import.out.toStdString();

    const ProgramRun listing = nivlo(QStringLiteral("wang"), {QStringLiteral("history")});
    EXPECT_EQ(listing.exitCode, 0) << listing.err.toStdString();
    // Skipping empty parts drops the piece after the last newline, so the list is the heading and
    // one line a change.
    const QStringList lines = listing.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("变更\t批次\t时间\t用户\t计算机\t来源\t操作\t之前\t之后"));
    // The import's three changes, newest first, then li's save.
    const QStringList added = lines[1].split(u'\t');
    // An added explanation has nothing before it. The split at tabs keeps that empty column, so
    // the row still has nine fields.
    ASSERT_EQ(added.size(), 9) << lines[1].toStdString();
    EXPECT_EQ(added[1], QString::number(batch));
    EXPECT_TRUE(added[2].startsWith(QDate::currentDate().toString(Qt::ISODate)));
    EXPECT_EQ(added[3], QStringLiteral("wang"));
    EXPECT_EQ(added[5], QStringLiteral("nivlo import ") + file);
    EXPECT_EQ(added[6], QStringLiteral("新增摘要"));
    EXPECT_EQ(added[7], QString());
    EXPECT_EQ(added[8], QStringLiteral("Z1 支付押金（押金类）"));
    // The change of 102 stands between Z1 and its group: the group was added first, as Z1 needs
    // it, and so comes last of the three.
    EXPECT_EQ(lines[2].split(u'\t')[6], QStringLiteral("修改摘要"));
    EXPECT_EQ(lines[3].split(u'\t').mid(6),
              (QStringList{QStringLiteral("新增类别"), QString(), QStringLiteral("押金类")}));
    const QStringList saved = lines[4].split(u'\t');
    EXPECT_EQ(saved[3], QStringLiteral("li"));
    // From column 6 on come the action, the state before and the state after. Only the text
    // differs between the two states; code and group are shown in both.
    EXPECT_EQ(saved.mid(6),
              (QStringList{QStringLiteral("修改摘要"), QStringLiteral("101 收到货款（收款类）"),
                           QStringLiteral("101 收到货款（已核对）（收款类）")}));

    // One explanation's changes: li's and the library's first.
    const QJsonArray ofCode = historyJson({QStringLiteral("101")});
    ASSERT_EQ(ofCode.size(), 2);
    const QJsonObject change = ofCode[0].toObject();
    EXPECT_EQ(change.value(QStringLiteral("user")).toString(), QStringLiteral("li"));
    // In JSON the action is an English word even though the program runs with --lang CHS; the
    // table above shows the Chinese one.
    EXPECT_EQ(change.value(QStringLiteral("action")).toString(), QStringLiteral("change"));
    EXPECT_EQ(change.value(QStringLiteral("id")).toInt(), received.id);
    EXPECT_EQ(change.value(QStringLiteral("before")).toObject().value(QStringLiteral("text")),
              QStringLiteral("收到货款"));
    EXPECT_EQ(change.value(QStringLiteral("after")).toObject().value(QStringLiteral("collect")), 0);
    EXPECT_EQ(ofCode[1].toObject().value(QStringLiteral("action")).toString(),
              QStringLiteral("add"));

    EXPECT_EQ(historyJson({QStringLiteral("--user"), QStringLiteral("li")}).size(), 1)
        << "--user after the command names whose changes, not who logs in";
    EXPECT_EQ(historyJson({QStringLiteral("--batch"), QString::number(batch)}).size(), 3);
    // The fixture's own first changes were also made today, so --since with today's date has to
    // list as many changes as the unfiltered table, whose heading is taken off here.
    EXPECT_EQ(
        historyJson({QStringLiteral("--since"), QDate::currentDate().toString(Qt::ISODate)}).size(),
        qsizetype(lines.size() - 1));
    const ProgramRun none =
        nivlo(QStringLiteral("wang"), {QStringLiteral("history"), QStringLiteral("--since"),
                                       QDate::currentDate().addDays(1).toString(Qt::ISODate)});
    // Finding nothing is exit code 1 with an empty output, apart from the 2 for arguments that
    // make no sense.
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.out.isEmpty());
    // A word in place of a date, a batch of 0 and a second code are refused as wrong usage.
    for (const QStringList &wrong :
         {QStringList{QStringLiteral("--since"), QStringLiteral("today")},
          QStringList{QStringLiteral("--batch"), QStringLiteral("0")},
          QStringList{QStringLiteral("101"), QStringLiteral("102")}})
        EXPECT_EQ(
            nivlo(QStringLiteral("wang"), QStringList{QStringLiteral("history")} + wrong).exitCode,
            2)
            << wrong.join(u' ').toStdString();
}

TEST_P(HistoryProgram, restorePutsAChangedOrDeletedExplanationBackAndRefusesACodeNowTaken)
{
    const Explanation received = explanationOf(QStringLiteral("101"));
    const Explanation advance = explanationOf(QStringLiteral("102"));
    const QString groups = QString::number(openLibrary(m_location)->groups().back().id);
    Explanation changed = received;
    // Text, group and collect are changed in one save, so the restore has to put back all three
    // and not just the text.
    changed.text = QStringLiteral("收到货款及运费");
    changed.groupId = groups.toInt();
    changed.collect = 1;
    saveInWindow(changed);
    deleteInWindow(advance.id);
    EXPECT_EQ(historyJson({QStringLiteral("101")})[0].toObject().value(QStringLiteral("dialog")),
              QStringLiteral("frmNivlo"));

    // The newest change of 101 is zhao's save, and restoring a change brings back the state before
    // it.
    const ProgramRun restored =
        nivlo(QStringLiteral("wang"),
              {QStringLiteral("restore"), QString::number(newestChangeOf(QStringLiteral("101")))});
    EXPECT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    EXPECT_TRUE(restored.out.contains(QStringLiteral("nivlo restore")));
    const Explanation back = explanationOf(QStringLiteral("101"));
    EXPECT_EQ(std::tuple(back.id, back.text, back.groupId, back.collect),
              std::tuple(received.id, received.text, received.groupId, received.collect));

    // The newest change of 102 is its deletion. The history still finds it by code although the
    // library no longer holds it.
    EXPECT_EQ(
        nivlo(QStringLiteral("wang"),
              {QStringLiteral("restore"), QString::number(newestChangeOf(QStringLiteral("102")))})
            .exitCode,
        0);
    const Explanation returned = explanationOf(QStringLiteral("102"));
    EXPECT_EQ(std::tuple(returned.id, returned.text, returned.groupId),
              std::tuple(advance.id, advance.text, advance.groupId))
        << "a deleted explanation comes back under its id";
    const QJsonArray ofAdvance = historyJson({QStringLiteral("102")});
    // Newest first: wang's restore, zhao's deletion and the library's first adding. A restore is
    // thus recorded as a change of its own, under the login that ran it.
    ASSERT_EQ(ofAdvance.size(), 3);
    EXPECT_EQ(ofAdvance[0].toObject().value(QStringLiteral("user")), QStringLiteral("wang"));
    EXPECT_EQ(ofAdvance[1].toObject().value(QStringLiteral("user")), QStringLiteral("zhao"));

    // 103 gets another code, and a new explanation takes 103.
    Explanation renamed = explanationOf(QStringLiteral("103"));
    // The rename is later looked up under 1030, the code it led to. Putting it back would need
    // 103, which another explanation holds by then.
    renamed.code = QStringLiteral("1030");
    saveInWindow(renamed);
    openLibrary(m_location)
        ->createExplanation(
            {0, QStringLiteral("103"), QStringLiteral("收到代垫款项"), renamed.groupId, 0});
    const QStringList before = shownLibrary();
    const ProgramRun taken =
        nivlo(QStringLiteral("wang"),
              {QStringLiteral("restore"), QString::number(newestChangeOf(QStringLiteral("1030")))});
    // Exit code 4 stands for a restore refused because of the library's present state; an unknown
    // change below gives 1 and wrong arguments give 2.
    EXPECT_EQ(taken.exitCode, 4) << taken.err.toStdString();
    EXPECT_TRUE(taken.err.contains(QStringLiteral("“103 收到代垫款项”")) &&
                taken.err.contains(renamed.text))
        << "the message names the explanation that holds the code, and the one not restored: "
        << taken.err.toStdString();
    // A refused restore leaves groups and explanations as they were, ids included.
    EXPECT_EQ(shownLibrary(), before);

    EXPECT_EQ(nivlo(QStringLiteral("wang"), {QStringLiteral("restore"), QStringLiteral("999999")})
                  .exitCode,
              1);
    // No number, a number that does not parse, and a change number given together with --import.
    for (const QStringList &wrong :
         {QStringList{}, QStringList{QStringLiteral("x1")},
          QStringList{QStringLiteral("1"), QStringLiteral("--import"), QStringLiteral("2")}})
        EXPECT_EQ(
            nivlo(QStringLiteral("wang"), QStringList{QStringLiteral("restore")} + wrong).exitCode,
            2)
            << wrong.join(u' ').toStdString();
}

TEST_P(HistoryProgram, restoreIsRefusedWhileAnotherLoginHoldsTheClaimOfTheSave)
{
    const Explanation received = explanationOf(QStringLiteral("101"));
    deleteInWindow(received.id);
    // Looked up before li takes the claim, so that the restore is the one step tried against it.
    const QString change = QString::number(newestChangeOf(QStringLiteral("101")));
    nivlo::testing::SecondClientProcess li(QStringLiteral(NIVLO_SECOND_CLIENT), m_location,
                                           QStringLiteral("li"));
    ASSERT_EQ(li.greeting(), "ready");
    // The answer is the claim's handle as text. It is kept because the commit below has to name
    // it, and stoi throws, failing the test, if the answer is not a number.
    const std::string handle = li.send(QStringLiteral("claim Gl0705"));
    ASSERT_GT(std::stoi(handle), 0);

    const ProgramRun refused = nivlo(QStringLiteral("wang"), {QStringLiteral("restore"), change});
    EXPECT_EQ(refused.exitCode, 4);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("当前使用的功能与其他用户有冲突")))
        << refused.err.toStdString();
    // Id 0 means that 101 is still missing: the refused restore did not add it.
    EXPECT_EQ(explanationOf(QStringLiteral("101")).id, 0);

    EXPECT_EQ(li.send(QStringLiteral("commit ") + QString::fromStdString(handle)), "True");
    // The same command with the same change number succeeds once li has committed, so the refusal
    // came from the claim and not from the change.
    EXPECT_EQ(nivlo(QStringLiteral("wang"), {QStringLiteral("restore"), change}).exitCode, 0);
    EXPECT_EQ(explanationOf(QStringLiteral("101")).id, received.id);
    EXPECT_TRUE(openLibrary(m_location)->claims().empty()) << "the restore ended its claim";
}

TEST_P(HistoryProgram, restoreImportUndoesAWholeImportButNeverOverAChangeMadeSince)
{
    // Taken with ids, so the undo at the end has to bring back the deleted groups and explanations
    // under their old numbers.
    const QStringList start = shownLibrary();
    // The library becomes the file: one changed, one added in a new group,
    // every other explanation and group deleted.
    const QString file = writeFile(QStringLiteral("all.csv"),
                                   "类别名称,摘要代码,摘要内容\r\n收款类,101,收到货款及运费\r\n"
                                   "押金类,Z1,支付押金\r\n");
    // With --replace the import also deletes what the file does not name.
    const ProgramRun import = nivlo(QStringLiteral("wang"),
                                    {QStringLiteral("import"), file, QStringLiteral("--replace")});
    ASSERT_EQ(import.exitCode, 0) << import.err.toStdString();
    const QString batch = QString::number(batchOf(import));
    // Two groups and the two explanations 101 and Z1, one line each.
    ASSERT_EQ(shownLibrary().size(), 4);

    nivlo::testing::SecondClientProcess li(QStringLiteral(NIVLO_SECOND_CLIENT), m_location,
                                           QStringLiteral("li"));
    ASSERT_EQ(li.greeting(), "ready");
    // Li changes the very explanation that the import added, so undoing the import would now lose
    // li's text.
    ASSERT_EQ(
        li.send(QStringLiteral("save %1 支付房屋押金").arg(explanationOf(QStringLiteral("Z1")).id)),
        "saved");
    const QStringList imported = shownLibrary();
    const ProgramRun refused = nivlo(
        QStringLiteral("wang"), {QStringLiteral("restore"), QStringLiteral("--import"), batch});
    EXPECT_EQ(refused.exitCode, 4);
    // The message shows Z1 with the text the import gave it, not with li's.
    EXPECT_TRUE(refused.err.contains(QStringLiteral("摘要“Z1 支付押金”")))
        << refused.err.toStdString();
    // One conflict stops the whole undo: 101 keeps the imported text too, although nobody has
    // changed it since.
    EXPECT_EQ(shownLibrary(), imported);

    // Once li's change is put back, the import is undone whole: ids and all.
    EXPECT_EQ(nivlo(QStringLiteral("wang"), {QStringLiteral("restore"),
                                             QString::number(newestChangeOf(QStringLiteral("Z1")))})
                  .exitCode,
              0);
    // Z1 has newer changes than the import's by now, li's save and its restore, yet the undo is
    // allowed: its content is again what the import left.
    const ProgramRun undone = nivlo(QStringLiteral("wang"),
                                    {QStringLiteral("restore"), QStringLiteral("--import"), batch});
    EXPECT_EQ(undone.exitCode, 0) << undone.err.toStdString();
    EXPECT_EQ(shownLibrary(), start);
    // A batch that the history lacks gives 1, as an unknown change number does for a single
    // restore.
    EXPECT_EQ(nivlo(QStringLiteral("wang"), {QStringLiteral("restore"), QStringLiteral("--import"),
                                             QStringLiteral("999999")})
                  .exitCode,
              1);
}

TEST_P(HistoryProgram, theRetentionIsASettingOfTheLibrary)
{
    const ProgramRun shown = nivlo(QStringLiteral("wang"), {QStringLiteral("settings")});
    EXPECT_EQ(shown.exitCode, 0);
    // A library that has not been given a retention shows 730 days, with name and value separated
    // by a tab.
    EXPECT_EQ(shown.out, QStringLiteral("history-days\t730\n"));
    EXPECT_EQ(nivlo(QStringLiteral("wang"), {QStringLiteral("settings"),
                                             QStringLiteral("history-days"), QStringLiteral("400")})
                  .exitCode,
              0);
    EXPECT_EQ(openLibrary(m_location)->historyRetentionDays(), 400);
    // Zero, 36526 and a value that is not a plain number are refused as wrong usage.
    for (const QString &days : {QStringLiteral("0"), QStringLiteral("36526"), QStringLiteral("1y")})
        EXPECT_EQ(nivlo(QStringLiteral("wang"),
                        {QStringLiteral("settings"), QStringLiteral("history-days"), days})
                      .exitCode,
                  2)
            << days.toStdString();
    // The refused values leave the stored 400 in place; it does not fall back to 730.
    EXPECT_EQ(openLibrary(m_location)->historyRetentionDays(), 400);
}

// The whole history as an auditor takes it away: CSV and XLSX one change a
// row, JSON as nivlo history --json prints it.
TEST_P(HistoryProgram, exportsTheHistoryForAnAuditorInEveryFormat)
{
    Explanation changed = explanationOf(QStringLiteral("101"));
    // The comma in this text is the full-width one, so splitting the CSV lines at u',' below does
    // not cut the text in two.
    changed.text = QStringLiteral("收到货款，含运费");
    saveInWindow(changed);
    const Explanation deleted = explanationOf(QStringLiteral("102"));
    deleteInWindow(deleted.id);
    // Read after both writes and compared with all three exports, so nothing may change the
    // library from here on.
    const QJsonArray listed = historyJson();
    ASSERT_GT(listed.size(), 2);

    const QString csv = m_files.filePath(QStringLiteral("history.csv"));
    const ProgramRun toCsv =
        nivlo(QStringLiteral("wang"), {QStringLiteral("export"), QStringLiteral("--history"), csv});
    ASSERT_EQ(toCsv.exitCode, 0) << toCsv.err.toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file begins with the three bytes of the UTF-8 byte order mark; mid(3) below takes them
    // off, or they would stick to the first heading.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines =
        QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), listed.size() + 1);
    EXPECT_EQ(
        lines[0].split(u','),
        (QStringList{QStringLiteral("变更"), QStringLiteral("批次"), QStringLiteral("时间"),
                     QStringLiteral("用户"), QStringLiteral("计算机"), QStringLiteral("命令"),
                     QStringLiteral("窗口"), QStringLiteral("操作"), QStringLiteral("编号"),
                     QStringLiteral("之前的代码"), QStringLiteral("之前的内容"),
                     QStringLiteral("之前的类别编号"), QStringLiteral("之前不参与多栏账汇总"),
                     QStringLiteral("之后的代码"), QStringLiteral("之后的内容"),
                     QStringLiteral("之后的类别编号"), QStringLiteral("之后不参与多栏账汇总")}));
    // The deletion was the last write, so it is the first row under the heading.
    const QStringList deletion = lines[1].split(u',');
    ASSERT_EQ(deletion.size(), 17) << lines[1].toStdString();
    EXPECT_EQ(deletion[0],
              QString::number(listed[0].toObject().value(QStringLiteral("change")).toInteger()));
    EXPECT_EQ(deletion[3], QStringLiteral("zhao"));
    EXPECT_EQ(deletion[6], QStringLiteral("frmNivlo"));
    EXPECT_EQ(deletion[7], QStringLiteral("删除摘要"));
    EXPECT_EQ(deletion[8], QString::number(deleted.id));
    // Columns 9 to 12 hold the state before and 13 to 16 the state after. A deletion fills the
    // first four and leaves the other four empty, and the split keeps the empty ones.
    EXPECT_EQ(deletion.mid(9),
              (QStringList{deleted.code, deleted.text, QString::number(deleted.groupId),
                           QStringLiteral("0"), QString(), QString(), QString(), QString()}));
    EXPECT_TRUE(QDateTime::fromString(deletion[2], Qt::ISODate).isValid())
        << deletion[2].toStdString();
    // The row below is the save of 101; column 14 is its text after the change.
    EXPECT_EQ(lines[2].split(u',')[14], QStringLiteral("收到货款，含运费"));

    const ProgramRun toJson =
        nivlo(QStringLiteral("wang"), {QStringLiteral("export"), QStringLiteral("--history"),
                                       QStringLiteral("--format"), QStringLiteral("json")});
    EXPECT_EQ(toJson.exitCode, 0) << toJson.err.toStdString();
    // Without a file name the export goes to the standard output, and it has to equal the earlier
    // history --json listing value for value.
    EXPECT_EQ(QJsonDocument::fromJson(toJson.out.toUtf8()).array(), listed);

    const QString xlsx = m_files.filePath(QStringLiteral("history.xlsx"));
    ASSERT_EQ(
        nivlo(QStringLiteral("wang"), {QStringLiteral("export"), QStringLiteral("--history"), xlsx})
            .exitCode,
        0);
    // The workbook is read back with openpyxl, apart from the program's own code. json.dumps
    // escapes non-ASCII characters, so the Chinese text passes through the child's output whatever
    // its encoding.
    const QString script = QStringLiteral(
        "import json, sys, openpyxl\n"
        "sheet = openpyxl.load_workbook(sys.argv[1]).active\n"
        "print(json.dumps({'frozen': sheet.freeze_panes,\n"
        "  'rows': [[c.value for c in row] for row in sheet.iter_rows()]}))\n");
    const ProgramRun read = nivlo::testing::runProgram(QStringLiteral(NIVLO_PYTHON),
                                                       {QStringLiteral("-c"), script, xlsx});
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    const QJsonObject book = QJsonDocument::fromJson(read.out.toUtf8()).object();
    // A freeze at A2 keeps row 1, the headings, in sight while scrolling.
    EXPECT_EQ(book.value(QStringLiteral("frozen")).toString(), QStringLiteral("A2"));
    const QJsonArray rows = book.value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(rows.size(), listed.size() + 1);
    const QJsonArray first = rows[1].toArray();
    // toInteger() gives 0 for a cell stored as text, so this fails unless the cell is a number.
    EXPECT_EQ(first[0].toInteger(),
              listed[0].toObject().value(QStringLiteral("change")).toInteger())
        << "the change is a number a spreadsheet can sort by";
    // The reverse check: toString() gives an empty string for a number, so a code written as a
    // numeric cell fails here.
    EXPECT_EQ(first[9].toString(), deleted.code) << "a code is text, leading zeros and all";
    EXPECT_EQ(first[10].toString(), deleted.text);
}

// The TEST_P bodies above run through this instantiation, so a test added to the class is covered
// by it without further steps.
NIVLO_ON_EVERY_BACKEND(HistoryProgram);

}  // namespace
