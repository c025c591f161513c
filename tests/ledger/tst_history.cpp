// SPDX-License-Identifier: Apache-2.0
// The library's history as every writer leaves it: the data service as the
// component calls it, a rewrite as an import makes it, any other client of
// the storage; what one batch holds, that it is written in the write's own
// transaction, and how old batches are pruned; and the plans of restores.
#include "nivlo/automation/Error.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/framework/RecordFields.h"
#include "nivlo/ledger/HostLogin.h"
#include "nivlo/ledger/history/RestorePlan.h"
#include "nivlo/ledger/service/ExplanationFields.h"
#include "nivlo/ledger/storage/BulkRows.h"
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/ledger/tasks/LoginObject.h"
#include "nivlo/os/ComputerName.h"
#include "tests/ledger/LibraryFixture.h"
#include "tests/support/QtPrinters.h"

#include <QDateTime>

#include <algorithm>
#include <map>
#include <set>

using namespace nivlo;
using namespace nivlo::automation;
using namespace nivlo::ledger::storage;

namespace {

using Fields = std::tuple<qint32, QString, QString, qint32, qint16>;

// The projection to a tuple gives EXPECT_EQ something to compare and print whole, and keeps an
// absent record apart from one with empty fields. A plain Explanation converts to the optional
// parameter, so expected and recorded values go through the same path.
std::optional<Fields> fieldsOf(const std::optional<Explanation> &explanation)
{
    if (!explanation)
        return std::nullopt;
    return Fields{explanation->id, explanation->code, explanation->text, explanation->groupId,
                  explanation->collect};
}

// Compares groups by name alone; the id is checked separately where it matters.
std::optional<QString> nameOf(const std::optional<ExplanationGroup> &group)
{
    return group ? std::optional<QString>(group->name) : std::nullopt;
}

// The computer name expected in recorded authors, with "NoName" as the fallback where the system
// yields none, so the comparison still has a definite value.
QString thisComputer()
{
    return os::computerName().value_or(QStringLiteral("NoName"));
}

// Fixture for the history of a real library. The helpers open the library at m_location again for
// each read, so they see what has been committed and not the state of a caller's own variables.
class History : public nivlo::testing::LibraryTest
{
protected:
    // The history as a caller reads it, newest first.
    std::vector<HistoryEntry> entries(const HistoryQuery &query = {})
    {
        std::vector<HistoryEntry> found;
        // The callback copies each entry out and returns true each time, since the tests count on
        // getting the whole result and not its first entries.
        openLibrary(m_location)->history(query, [&](const HistoryEntry &entry) {
            found.push_back(entry);
            return true;
        });
        return found;
    }

    // The changes made after the library was filled.
    std::vector<HistoryEntry> laterEntries()
    {
        std::vector<HistoryEntry> later = entries();
        // Batch 1 is the filling of a new library. Erasing it leaves the order as it was, so index
        // 0 is still the newest change.
        std::erase_if(later, [](const HistoryEntry &entry) { return entry.batch == 1; });
        return later;
    }

    // Builds the record object that the data service takes as an argument: named fields held in a
    // shared RecordFields, wrapped in a Variant so that it can be passed by reference.
    Variant record(std::initializer_list<std::pair<QString, Variant>> fields)
    {
        auto record = std::make_shared<framework::RecordFields>();
        for (const auto &[key, value] : fields)
            record->SetValue(key, value);
        return Variant(std::move(record));
    }

    // Needs a library with at least one group, which the standard content provides; front() on an
    // empty list would be undefined.
    qint32 firstGroup() { return openLibrary(m_location)->groups().front().id; }
};

// Makes six writes through the service, create, update and delete for an explanation and then for
// a group, and checks the six entries they leave. The login is "li" while the author expected is
// "wang", so a history that took its user from the login would fail here.
TEST_P(History, everyWriteOfTheDataServiceIsRecordedWithItsAuthorAndTheRecordBeforeAndAfter)
{
    // The login of the program, running a command, publishes itself; the
    // user is the one that the property string of each call names.
    ledger::HostLogin login(QStringLiteral("li"), QStringLiteral("CHS"), m_location);
    login.loginObject()->setCommand(QStringLiteral("ledger-client --voucher 7"));
    const qint32 group = firstGroup();

    Variant created = record({{QStringLiteral("FNumber"), QStringLiteral("H01")},
                              {QStringLiteral("FExplanation"), QStringLiteral("支付押金")},
                              {QStringLiteral("FGroupID"), group},
                              {QStringLiteral("FIsCollect"), qint16(0)}});
    // The service returns the new id as a Variant. The later calls and the expected records use
    // this id, so nothing depends on which number the library assigns.
    const qint32 id = call(framework::HostNames::kExpUpdate, QStringLiteral("Create"),
                           {m_props, Arg::ref(created)})
                          .toInt32();
    // Arg::ref needs a variable to refer to, so the id is put into a Variant of its own, which the
    // update and the delete share.
    Variant idVariable(id);
    // Code, text and collect flag all differ from the created record, so an entry with its before
    // and after swapped, or with a field left stale, cannot pass.
    Variant changed = record({{QStringLiteral("FVoucherExpID"), id},
                              {QStringLiteral("FNumber"), QStringLiteral("H02")},
                              {QStringLiteral("FExplanation"), QStringLiteral("收回押金")},
                              {QStringLiteral("FGroupID"), group},
                              {QStringLiteral("FIsCollect"), qint16(1)}});
    call(framework::HostNames::kExpUpdate, QStringLiteral("Update"),
         {m_props, Arg::ref(idVariable), Arg::ref(changed)});
    call(framework::HostNames::kExpUpdate, QStringLiteral("Delete"),
         {m_props, Arg::ref(idVariable)});

    Variant named = record({{QStringLiteral("FName"), QStringLiteral("押金类")}});
    const qint32 newGroup = call(framework::HostNames::kExpGroupUpdate, QStringLiteral("Create"),
                                 {m_props, Arg::ref(named)})
                                .toInt32();
    Variant groupVariable(newGroup);
    // The key is spelled FgroupID here, unlike the FGroupID of the explanation records.
    Variant renamed = record({{QStringLiteral("FgroupID"), newGroup},
                              {QStringLiteral("FName"), QStringLiteral("保证金类")}});
    call(framework::HostNames::kExpGroupUpdate, QStringLiteral("Update"),
         {m_props, Arg::ref(groupVariable), Arg::ref(renamed)});
    call(framework::HostNames::kExpGroupUpdate, QStringLiteral("Delete"),
         {m_props, Arg::ref(groupVariable)});

    const std::vector<HistoryEntry> history = laterEntries();
    // Stops the test on a wrong count, because the fixed indexes 0 to 5 below would otherwise read
    // past the end.
    ASSERT_EQ(history.size(), 6u);
    // Two states describe the explanation's whole life: created as the first, updated from the
    // first to the second, deleted from the second. Each entry's before must therefore equal the
    // after of the entry preceding it in time.
    const Fields before{id, QStringLiteral("H01"), QStringLiteral("支付押金"), group, 0};
    const Fields after{id, QStringLiteral("H02"), QStringLiteral("收回押金"), group, 1};
    // Newest first: the group's delete, rename and creation, then the explanation's.
    EXPECT_EQ(history[5].record.kind, RecordKind::Explanation);
    EXPECT_EQ(fieldsOf(history[5].record.explanationBefore), std::nullopt);
    EXPECT_EQ(fieldsOf(history[5].record.explanationAfter), before);
    EXPECT_EQ(fieldsOf(history[4].record.explanationBefore), before);
    EXPECT_EQ(fieldsOf(history[4].record.explanationAfter), after);
    EXPECT_EQ(fieldsOf(history[3].record.explanationBefore), after);
    EXPECT_EQ(fieldsOf(history[3].record.explanationAfter), std::nullopt);
    // Indexes 0 to 2 are the group's entries. They must carry the id that Create returned, even
    // the entry of the delete, whose group no longer exists.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(history[i].record.kind, RecordKind::Group);
        EXPECT_EQ(history[i].record.id, newGroup);
    }
    EXPECT_EQ(nameOf(history[2].record.groupBefore), std::nullopt);
    EXPECT_EQ(nameOf(history[2].record.groupAfter), QStringLiteral("押金类"));
    EXPECT_EQ(nameOf(history[1].record.groupBefore), QStringLiteral("押金类"));
    EXPECT_EQ(nameOf(history[1].record.groupAfter), QStringLiteral("保证金类"));
    EXPECT_EQ(nameOf(history[0].record.groupBefore), QStringLiteral("保证金类"));
    EXPECT_EQ(nameOf(history[0].record.groupAfter), std::nullopt);

    // Read after the writes and compared with a tolerance of 60 seconds either way, which allows
    // for slow runs and for a server clock slightly off from this one.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (std::size_t i = 0; i < history.size(); ++i) {
        const HistoryEntry &entry = history[i];
        EXPECT_EQ(entry.author.user, QStringLiteral("wang"));
        EXPECT_EQ(entry.author.computer, thisComputer());
        EXPECT_EQ(entry.author.command, QStringLiteral("ledger-client --voucher 7"));
        // The dialog follows the service that was called, not the login: the three group writes (i
        // below 3) carry one name and the three explanation writes the other.
        EXPECT_EQ(entry.author.dialog,
                  i < 3 ? QStringLiteral("frmVchGroup") : QStringLiteral("frmNivlo"));
        EXPECT_LE(std::abs(entry.writtenAt - now), 60) << "the time is the writer's or server's";
        if (i > 0) {
            // The list runs from newest to oldest, so both numbers must fall strictly as i grows.
            // An equal batch number would mean that two separate calls were joined into one batch.
            EXPECT_LT(entry.change, history[i - 1].change);
            EXPECT_LT(entry.batch, history[i - 1].batch) << "each write is a batch of its own";
        }
    }
}

// Covers three writes that must leave no trace: an update with identical fields, a rename to the
// present name and a creation refused for its code.
TEST_P(History, aWriteThatChangesNothingOrIsRefusedRecordsNothing)
{
    const std::shared_ptr<Storage> library = openLibrary(m_location);
    const Explanation first = library->explanations({}).front();
    library->updateExplanation(first);
    // This is a rename to the same name only while the first explanation belongs to the first
    // group listed. Standard content in another order would turn it into a real change or a clash
    // of names.
    library->renameGroup(first.groupId, library->groups().front().name);
    try {
        // Only the code repeats an existing one; the text is new and the group exists, so the code
        // is the sole reason for the refusal.
        library->createExplanation({0, first.code, QStringLiteral("重复的代码"), first.groupId, 0});
        ADD_FAILURE() << "a duplicate code was accepted";
    } catch (const Error &error) {
        EXPECT_EQ(error.number(), LedgerError::kDuplicateCode);
    }
    EXPECT_TRUE(laterEntries().empty());
}

// Where the history cannot be written, the write is not made either: both
// are one transaction.
TEST_P(History, aWriteWhoseHistoryFailsIsNotMade)
{
    const std::shared_ptr<Storage> library = openLibrary(m_location);
    const Explanation first = library->explanations({}).front();
    // The first statement is for SQLite, the second for the PostgreSQL server. RAISE(ABORT) undoes
    // only the failing statement and leaves a SQLite transaction open, so the record written
    // before it disappears only if the storage rolls the transaction back. On the server the
    // exception already dooms the transaction.
    executeOnLibrary(
        QStringLiteral("CREATE TRIGGER refuse_history BEFORE INSERT ON library_changes "
                       "BEGIN SELECT RAISE(ABORT, 'no history'); END"),
        QStringLiteral("CREATE FUNCTION refuse_history() RETURNS trigger LANGUAGE plpgsql AS "
                       "$$BEGIN RAISE EXCEPTION 'no history'; END$$; "
                       "CREATE TRIGGER refuse_history BEFORE INSERT ON library_changes "
                       "FOR EACH ROW EXECUTE FUNCTION refuse_history()"));
    Explanation changed = first;
    changed.text = QStringLiteral("不会保存的内容");
    // The writes are only collected here and run in the loop below, after the content to compare
    // with has been read. They take different paths through the storage, single writes and a
    // rewrite, since each must put its history into its own transaction.
    const std::vector<std::function<void()>> writes = {
        [&] { library->updateExplanation(changed); },
        [&] { library->deleteExplanation(first.id); },
        [&] { library->createGroup(QStringLiteral("不会新建的类别")); },
        [&] {
            library->rewrite(std::vector<ClaimFence>{}, [&](const LibraryContent &) {
                LibraryChanges changes;
                changes.explanationsToChange.push_back({changed, std::nullopt});
                return changes;
            });
        },
    };
    const LibraryContent before = library->content();
    // Every write must report the failure to its caller; a write that was silently dropped would
    // pass the comparison below but not this.
    for (const auto &write : writes)
        EXPECT_THROW(write(), Error);
    const LibraryContent after = library->content();
    // The sizes show that nothing was deleted or created, and the text of the first explanation
    // that neither the update nor the rewrite got through. The size is asserted first so that a
    // lost explanation stops the test here.
    ASSERT_EQ(after.explanations.size(), before.explanations.size());
    EXPECT_EQ(after.groups.size(), before.groups.size());
    EXPECT_EQ(library->explanations({}).front().text, first.text);
}

// One rewrite mixes every kind of change with a named author; a plain delete afterwards names none
// and must fall back to the process.
TEST_P(History, aRewriteIsOneBatchWithEveryRecordItChangedAndAClientThatNamesNoAuthorIsThisProcess)
{
    const std::shared_ptr<Storage> library = openLibrary(m_location);
    const LibraryContent start = library->content();
    // Three different explanations are needed, one for each role, so the starting content must
    // hold at least three. They are copies, so they still show the old state once the library has
    // changed.
    const Explanation kept = start.explanations[0];
    const Explanation removed = start.explanations[1];
    Explanation changed = start.explanations[2];
    changed.text = QStringLiteral("改过的内容");
    const ChangeAuthor importer{QStringLiteral("zhao"), QStringLiteral("PC-9"),
                                QStringLiteral("nivlo import a.csv"), QString()};
    // The planner is called with the library's content and returns the changes to make; rewrite
    // returns the number of the batch it wrote. The importer passed last becomes the author of the
    // whole batch.
    const qint64 batch = library->rewrite(
        std::vector<ClaimFence>{},
        [&](const LibraryContent &) {
            LibraryChanges changes;
            changes.groupsToCreate.push_back(QStringLiteral("导入类"));
            // The group does not exist yet, so its id in the explanation is left 0 and the second
            // 0 gives its position in groupsToCreate. The library fills in the real id once the
            // group is created; with std::nullopt there, the explanation's own group id counts.
            changes.explanationsToAdd.push_back(
                {{0, QStringLiteral("N1"), QStringLiteral("新摘要"), 0, 1}, 0});
            changes.explanationsToChange.push_back({changed, std::nullopt});
            changes.explanationsToChange.push_back({kept, std::nullopt});  // as it was
            changes.explanationsToDelete.push_back(removed.id);
            return changes;
        },
        {}, importer);
    // Batch 1 is the filling of the library and 0 means that no batch was written, so a real
    // rewrite must return more than 1.
    ASSERT_GT(batch, 1);

    const std::vector<HistoryEntry> history = entries({.batch = batch});
    // Five changes were planned, and the one that writes an explanation back as it was drops out,
    // which leaves four entries. The indexes used below depend on this count.
    ASSERT_EQ(history.size(), 4u) << "the explanation written as it was is no change";
    for (const HistoryEntry &entry : history) {
        EXPECT_EQ(entry.batch, batch);
        EXPECT_EQ(entry.author.user, QStringLiteral("zhao"));
        EXPECT_EQ(entry.author.command, QStringLiteral("nivlo import a.csv"));
    }
    // In the order written: the delete, the new group, the change, the addition.
    EXPECT_EQ(fieldsOf(history[3].record.explanationBefore), fieldsOf(removed));
    EXPECT_TRUE(history[3].record.isDelete());
    // The id of the new group is learned from the history itself and then used to query the
    // library, so the lookup below fails if the history recorded a wrong id.
    const qint32 newGroup = history[2].record.id;
    EXPECT_EQ(nameOf(history[2].record.groupAfter), QStringLiteral("导入类"));
    EXPECT_EQ(fieldsOf(history[1].record.explanationBefore), fieldsOf(start.explanations[2]));
    EXPECT_EQ(fieldsOf(history[1].record.explanationAfter), fieldsOf(changed));
    // The group is new, so the explanation added by the same rewrite is the only one it can hold.
    const std::vector<Explanation> added = library->explanations({newGroup, {}});
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(fieldsOf(history[0].record.explanationAfter), fieldsOf(added[0]))
        << "an addition is recorded with the id and group it was given";
    EXPECT_EQ(
        library->rewrite(std::vector<ClaimFence>{}, [](const LibraryContent &) { return LibraryChanges(); }), 0)
        << "nothing to change: no batch";

    // Deletes through the storage directly, with no author given, so the entry must describe this
    // process and leave the dialog empty.
    library->deleteExplanation(added[0].id);
    const HistoryEntry direct = entries().front();
    EXPECT_EQ(direct.author.user, ChangeAuthor::ofProcess().user);
    EXPECT_EQ(direct.author.computer, thisComputer());
    EXPECT_EQ(direct.author.command, ChangeAuthor::ofProcess().command);
    EXPECT_FALSE(direct.author.command.isEmpty());
    EXPECT_TRUE(direct.author.dialog.isEmpty());
}

// A caller that read the library before its write (an import plans before
// it claims) hands what it saw to the rewrite: the planner gets that very
// content where the library proves it unchanged, and the library as it is
// now wherever another connection, or this one, changed it meanwhile.
TEST_P(History, aRewriteFromWhatItsCallerSawPlansFromTheLibraryAsItIsNow)
{
    const std::shared_ptr<Storage> library = openLibrary(m_location);
    // Runs a rewrite that starts from the given content and reports what its planner received. The
    // planner returns no changes, so the probe itself does not alter the library between the
    // steps.
    const auto plannedFrom = [&](const LibraryContent &seen) {
        LibraryContent planned;
        bool wasSeen = false;
        library->rewrite(std::vector<ClaimFence>{}, seen, [&](const LibraryContent &content) {
            planned = content;
            // Compares addresses, not contents: a fresh read of an unchanged library would look
            // equal, and only the address shows that the caller's own object was handed on without
            // reading again.
            wasSeen = &content == &seen;
            return LibraryChanges();
        });
        // isSameStateAs must agree with that: true exactly when the planner got the caller's
        // content, false once the library was read anew.
        EXPECT_EQ(wasSeen, planned.isSameStateAs(seen));
        return std::pair{planned, wasSeen};
    };
    // With nothing changed in between, SQLite can prove it and hands the content back, while on
    // the server the library is read again.
    const LibraryContent seen = library->content();
    EXPECT_EQ(plannedFrom(seen).second, !onServer())
        << "unchanged: not read again where the back end can tell";

    const LibraryContent seenBefore = library->content();
    // Plain SQL run outside the storage object, the same text for both back ends, so the open
    // library gets no notice of the change from its own methods.
    const QString elsewhere = QStringLiteral("UPDATE explanations SET text = '别处改的' WHERE id = %1")
                                  .arg(seenBefore.explanations.front().id);
    executeOnLibrary(elsewhere, elsewhere);
    const auto [afterOther, otherSeen] = plannedFrom(seenBefore);
    EXPECT_FALSE(otherSeen) << "another connection changed it";
    EXPECT_EQ(afterOther.explanations.front().text, QStringLiteral("别处改的"));

    // Read again, so that the change from elsewhere is already part of what was seen and only the
    // library's own update makes it stale. A check that noticed only the commits of other
    // connections would miss this one.
    const LibraryContent seenAgain = library->content();
    Explanation changed = seenAgain.explanations.front();
    changed.text = QStringLiteral("这里改的");
    library->updateExplanation(changed);
    const auto [afterOwn, ownSeen] = plannedFrom(seenAgain);
    EXPECT_FALSE(ownSeen) << "this connection changed it";
    EXPECT_EQ(afterOwn.explanations.front().text, QStringLiteral("这里改的"));
}

// A rewrite that adds more explanations than the back end writes at once:
// every one is recorded in the history with the id and fields of the row the
// library holds under that id, across the batches and the rest after them.
TEST_P(History, manyAdditionsAreRecordedEachWithTheIdItWasGiven)
{
    const std::shared_ptr<Storage> library = openLibrary(m_location);
    const qint32 group = firstGroup();
    // Two full batches and a rest of three: if kAddedAtOnce were 100, this would be 203 rows. That
    // exercises the step from one batch to the next as well as the shorter end.
    const std::size_t count = 2 * BulkRows::kAddedAtOnce + 3;
    const qint64 batch = library->rewrite(std::vector<ClaimFence>{}, [&](const LibraryContent &) {
        LibraryChanges changes;
        // Code and text carry the index and the collect flag alternates, so two rows whose ids
        // were exchanged would differ in their fields.
        for (std::size_t i = 0; i < count; ++i)
            changes.explanationsToAdd.push_back(
                {{0, QStringLiteral("M%1").arg(i), QStringLiteral("第%1条").arg(i), group,
                  qint16(i % 2)},
                 std::nullopt});
        return changes;
    });
    // Indexed by id, because the entries are matched to rows by the id recorded and not by their
    // order.
    std::map<qint32, Explanation> stored;
    for (const Explanation &explanation : library->explanations({}))
        stored[explanation.id] = explanation;
    const std::vector<HistoryEntry> added = entries({.batch = batch});
    ASSERT_EQ(added.size(), count);
    std::set<QString> codes;
    // An entry must find its row under its own id with the same fields. Checking merely that the
    // id exists would miss ids handed out to the wrong rows.
    for (const HistoryEntry &entry : added) {
        const std::optional<Explanation> &after = entry.record.explanationAfter;
        ASSERT_TRUE(after);
        ASSERT_TRUE(stored.contains(entry.record.id)) << entry.record.id;
        EXPECT_EQ(fieldsOf(after), fieldsOf(stored.at(entry.record.id)));
        codes.insert(after->code);
    }
    std::set<QString> written;
    // There are count entries and count distinct codes expected, so equal sets also prove that no
    // addition was recorded twice in place of another.
    for (std::size_t i = 0; i < count; ++i)
        written.insert(QStringLiteral("M%1").arg(i));
    EXPECT_EQ(codes, written) << "the history holds what was added, and nothing else";
}

TEST_P(History, aNewLibraryBeginsWithTheStandardExplanationsAsItsFirstBatch)
{
    const LibraryContent content = openLibrary(m_location)->content();
    const std::vector<HistoryEntry> first = entries({.batch = 1});
    // One entry for each explanation and each group. The sum holds only because nothing has been
    // written since the library was created.
    EXPECT_EQ(first.size(), content.explanations.size() + content.groups.size());
    EXPECT_TRUE(std::all_of(first.begin(), first.end(),
                            [](const HistoryEntry &entry) { return entry.record.isAdd(); }));
}

// Old batches go at the first write of a process, once they are older than
// the retention, except the newest batches, so that a clock set years ahead
// cannot clear the history.
TEST_P(History, batchesOlderThanTheRetentionArePrunedButNotTheNewestThousand)
{
    // Ten more than are kept in any case, so that pruning has something to remove. With a limit of
    // 1000 this makes 1010 old batches, numbered 2 to 1011 after the library's first batch.
    constexpr int kOld = kHistoryBatchesAlwaysKept + 10;
    // %1 is the number of batches and %2 their age in days, turned into seconds by 86400. The %s
    // of strftime survives QString::arg, which replaces only markers with digits.
    const QString sqliteSeries = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO library_batches (written_at, user_name, computer, command, "
        "dialog) SELECT CAST(strftime('%s', 'now') AS INTEGER) - %2 * 86400, 'old', "
        "'PC', 'nivlo', '' FROM n; ");
    // The same rows made with generate_series. floor comes before the cast because a cast to
    // bigint rounds to the nearest second and could give a time slightly ahead.
    const QString serverSeries = QStringLiteral(
        "INSERT INTO library_batches (written_at, user_name, computer, command, dialog) "
        "SELECT floor(extract(epoch FROM now()))::bigint - %2 * 86400, 'old', 'PC', 'nivlo', '' "
        "FROM generate_series(1, %1); ");
    // Gives each old batch one change. History entries are changes, so a batch without one would
    // not show up in oldBatches at all.
    const QString changes = QStringLiteral(
        "INSERT INTO library_changes (batch_id, record_kind, record_id, after_code, after_text) "
        "SELECT id, 'explanation', 9999, 'X', 'Y' FROM library_batches WHERE user_name = 'old'");
    // Collects the numbers of the old batches that are left, in ascending order, so begin() is the
    // oldest of them.
    const auto oldBatches = [&] {
        std::set<qint64> batches;
        for (const HistoryEntry &entry : entries({.user = QStringLiteral("old")}))
            batches.insert(entry.batch);
        return batches;
    };
    // Pruning happens once in a process, at its first write, so the libraries are closed to make
    // the next write a first one again. The group count in the name keeps the names of the two
    // calls different.
    const auto writeInANewProcess = [&] {
        closeLibraries();
        const std::shared_ptr<Storage> library = openLibrary(m_location);
        library->createGroup(QStringLiteral("类别%1").arg(library->groups().size()));
    };

    // Within the retention: all kept.
    executeOnLibrary(sqliteSeries.arg(kOld).arg(700) + changes,
                     serverSeries.arg(kOld).arg(700) + changes);
    writeInANewProcess();
    // At 700 days the batches are within the retention a new library starts with, so the first
    // write must remove none, although more than the protected number exist.
    ASSERT_EQ(oldBatches().size(), std::size_t(kOld));

    // Past a shorter retention: all but the newest thousand batches go.
    openLibrary(m_location)->setHistoryRetentionDays(365);
    // Reads the setting back through openLibrary, which shows that it is kept with the library.
    EXPECT_EQ(openLibrary(m_location)->historyRetentionDays(), 365);
    writeInANewProcess();
    const std::set<qint64> left = oldBatches();
    // The thousand newest are the new group's two batches and 998 old ones.
    EXPECT_EQ(left.size(), std::size_t(kHistoryBatchesAlwaysKept - 2));
    // With a limit of 1000, the two group writes are batches 1012 and 1013, so the newest thousand
    // run from 1013 down to 1013 - 999 = 14. Old batches 2 to 13 go, and 1010 - 12 = 998 remain.
    EXPECT_EQ(*left.begin(), qint64(kOld + 3 - (kHistoryBatchesAlwaysKept - 1)))
        << "the oldest went first";
    EXPECT_EQ(entries({.batch = 2}).size(), 0u) << "a pruned batch's changes go with it";
    // Batch 1 lies outside the newest thousand too, so only its recent date keeps it: a batch must
    // be both too old and beyond the limit to be removed.
    EXPECT_FALSE(entries({.batch = 1}).empty()) << "the library's first batch is not old";

    // Zero, a negative number and a number of days just too large must each be refused with the
    // same error.
    for (const qint32 days : {0, -1, 36526}) {
        try {
            openLibrary(m_location)->setHistoryRetentionDays(days);
            ADD_FAILURE() << days;
        } catch (const Error &error) {
            EXPECT_EQ(error.number(), LedgerError::kBadRetention);
        }
    }
}

// Runs the cases above once for each back end; a TEST_P needs such an instantiation to run at all.
NIVLO_ON_EVERY_BACKEND(History);

// Restores planned against a small library: what each puts back, and what
// each refuses because the library as it would be afterwards breaks a check.
class RestorePlanCases : public ::testing::Test
{
protected:
    // Explanation 10 is in group 1 and explanation 11 in group 2. The ids 12, 3 and 9 used below
    // are deliberately absent, so they stand for records deleted or never there.
    const LibraryContent m_content{{{1, QStringLiteral("收款类")}, {2, QStringLiteral("付款类")}},
                                   {{10, QStringLiteral("101"), QStringLiteral("收到货款"), 1, 0},
                                    {11, QStringLiteral("201"), QStringLiteral("支付货款"), 2, 0}}};

    // Wraps a change as a history entry. The number 7 is arbitrary, and the fields not set here
    // keep their defaults, since these plans turn on the record alone.
    static HistoryEntry entryOf(RecordChange change)
    {
        HistoryEntry entry;
        entry.change = 7;
        entry.record = std::move(change);
        return entry;
    }
};

// A restore goes back to the state before the change: an update gets its old fields again, a
// deletion its record, an addition is deleted and a rename reversed. The planner only returns
// changes, so each case starts from the same m_content.
TEST_F(RestorePlanCases, putsBackWhatTheChangeFoundAndNothingWhereItIsSoAlready)
{
    const Explanation old{10, QStringLiteral("101"), QStringLiteral("收到货款（旧）"), 1, 1};
    const Explanation gone{12, QStringLiteral("301"), QStringLiteral("报销差旅费"), 2, 0};
    const LibraryChanges changed = ledger::history::planChangeRestore(
        entryOf(RecordChange::ofExplanation(10, old, m_content.explanations[0])), m_content);
    ASSERT_EQ(changed.explanationsToChange.size(), 1u);
    EXPECT_EQ(fieldsOf(changed.explanationsToChange[0].explanation), fieldsOf(old));
    // A before without an after is a deletion. The record goes to explanationsToRestore with its
    // old id 12, unlike an addition, which is given a new id.
    const LibraryChanges deleted = ledger::history::planChangeRestore(
        entryOf(RecordChange::ofExplanation(12, gone, std::nullopt)), m_content);
    ASSERT_EQ(deleted.explanationsToRestore.size(), 1u);
    EXPECT_EQ(fieldsOf(deleted.explanationsToRestore[0]), fieldsOf(gone));
    // An after without a before is an addition, so undoing it means deleting explanation 11, which
    // is still there.
    const LibraryChanges added = ledger::history::planChangeRestore(
        entryOf(RecordChange::ofExplanation(11, std::nullopt, m_content.explanations[1])),
        m_content);
    EXPECT_EQ(added.explanationsToDelete, std::vector<qint32>{11});
    const LibraryChanges renamed = ledger::history::planChangeRestore(
        entryOf(RecordChange::ofGroup(2, ExplanationGroup{2, QStringLiteral("支出类")},
                                      m_content.groups[1])),
        m_content);
    ASSERT_EQ(renamed.groupsToRename.size(), 1u);
    EXPECT_EQ(renamed.groupsToRename[0].name, QStringLiteral("支出类"));
    // Explanation 12 is not in the library, so undoing its addition has nothing to delete; the
    // plan is empty and no error is raised.
    EXPECT_EQ(ledger::history::planChangeRestore(
                  entryOf(RecordChange::ofExplanation(12, std::nullopt, gone)), m_content)
                  .size(),
              0u)
        << "an added explanation that is gone already";
}

TEST_F(RestorePlanCases, refusesWhatTheLibraryWouldBreakAndNamesTheRecord)
{
    struct Case
    {
        const char *name;
        RecordChange change;
        qint32 number;
        // Text that the error must contain so that the user can tell which record stands in the
        // way.
        QString named;
    };
    // In the first case code 201 belongs to explanation 11, and the message names that holder, not
    // the record being restored. In the second, group 9 does not exist, and the explanation to be
    // restored is named. In the third, group 2 already has the name. In the last, undoing the
    // addition would delete group 2 while explanation 11 is still in it.
    const std::vector<Case> cases = {
        {"code now used by another explanation",
         RecordChange::ofExplanation(
             12, Explanation{12, QStringLiteral("201"), QStringLiteral("预付货款"), 2, 0},
             std::nullopt),
         LedgerError::kRestoreCodeTaken, QStringLiteral("“201 支付货款”")},
        {"its group is gone",
         RecordChange::ofExplanation(
             12, Explanation{12, QStringLiteral("301"), QStringLiteral("报销差旅费"), 9, 0},
             std::nullopt),
         LedgerError::kRestoreGroupGone, QStringLiteral("“301 报销差旅费”")},
        {"group name now used by another group",
         RecordChange::ofGroup(3, ExplanationGroup{3, QStringLiteral("付款类")}, std::nullopt),
         LedgerError::kRestoreNameTaken, QStringLiteral("“付款类”")},
        {"an added group that holds explanations now",
         RecordChange::ofGroup(2, std::nullopt, ExplanationGroup{2, QStringLiteral("付款类")}),
         LedgerError::kGroupInUse, QStringLiteral("“付款类”")},
    };
    for (const Case &refused : cases) {
        try {
            // Reaching the next line means that a plan was made where an error was due, so the
            // failure is recorded there and the remaining cases still run.
            ledger::history::planChangeRestore(entryOf(refused.change), m_content);
            ADD_FAILURE() << refused.name << ": planned";
        } catch (const Error &error) {
            EXPECT_EQ(error.number(), refused.number) << refused.name;
            // Looks for the record's name within the description instead of comparing the whole
            // text, so the wording around it is free to change.
            EXPECT_TRUE(error.description().contains(refused.named))
                << refused.name << ": " << error.description().toStdString();
        }
    }
}

}  // namespace
