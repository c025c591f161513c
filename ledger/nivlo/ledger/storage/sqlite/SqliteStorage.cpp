// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/storage/sqlite/SqliteStorage.h"

#include "nivlo/ledger/storage/HistorySql.h"
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/storage/ListQuery.h"
#include "nivlo/ledger/storage/Migrations.h"
#include "nivlo/ledger/storage/ProcessIdentity.h"
#include "nivlo/ledger/storage/StandardLibrary.h"
#include "nivlo/ledger/storage/sqlite/LibraryFileName.h"
#include "nivlo/ledger/storage/sqlite/SqliteSchema.h"

#include <QCoreApplication>

namespace nivlo::ledger::storage::sqlite {

namespace {

// Selecting the explanation makes a pick of one that is gone insert nothing.
// A pick's time is later than every earlier pick of that user, even within
// one millisecond or with a clock set back, so the newest pick comes first.
const char *const kRecordPickSql =
    "INSERT INTO explanation_picks (user_name, explanation_id, pick_count, last_picked) "
    "SELECT ?1, id, 1, max(?3, (SELECT coalesce(max(last_picked) + 1, 0) "
    "FROM explanation_picks WHERE user_name = ?1)) FROM explanations WHERE id = ?2 "
    "ON CONFLICT (user_name, explanation_id) DO UPDATE SET "
    "pick_count = CASE WHEN pick_count < 2147483647 THEN pick_count + 1 ELSE pick_count END, "
    "last_picked = excluded.last_picked";

// Binds an explanation's code, text, group and collect flag to ?1 to ?4, or
// to the four parameters from `first` on.
Statement &bindFields(Statement &statement, const Explanation &explanation, int first = 1)
{
    return statement.bind(first, explanation.code)
        .bind(first + 1, explanation.text)
        .bind(first + 2, explanation.groupId)
        .bind(first + 3, qint32(explanation.collect));
}

// One INSERT of that many explanations, their fields bound four by four.
QByteArray insertOfMany(std::size_t count)
{
    // A count of 2 gives two tuples with parameters 1 to 8, counted from left to right. At least
    // one row is needed, as SQLite rejects VALUES with nothing after it.
    QByteArray sql = "INSERT INTO explanations (code, text, group_id, is_collect) VALUES ";
    for (std::size_t i = 0; i < count; ++i)
        sql += i == 0 ? "(?, ?, ?, ?)" : ", (?, ?, ?, ?)";
    return sql;
}

// The library's version in the file, or -1 where the file is not a library:
// it carries the application id, or, written before the id was, a version
// and the library's tables.
int libraryVersion(Connection &connection)
{
    auto pragma = [&](const QByteArray &name) {
        Statement &read = connection.prepare("PRAGMA " + name);
        const qint64 value = read.next() ? read.integer(0) : 0;
        // Reset as soon as the value is copied: a statement left standing on a row stays active
        // and can keep a read transaction open.
        read.reset();
        return value;
    };
    const qint64 applicationId = pragma("application_id");
    const auto version = int(pragma("user_version"));
    if (applicationId == SqliteStorage::kApplicationId)
        return version;
    // A different application id settles the matter whatever the tables are called. Without an id
    // the version must be at least 1; an empty database has 0 for both and gives -1.
    if (applicationId != 0 || version < 1)
        return -1;
    Statement &tables = connection.prepare(
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN "
        "('explanations', 'explanation_groups', 'system_profile', 'task_claims')");
    const bool hasLibraryTables = tables.next() && tables.integer(0) == 4;
    tables.reset();
    return hasLibraryTables ? version : -1;
}

// The plan that brings the library of the connection up to date; raises for
// a file that is not a library, is newer than the program or holds a schema
// that the migrations up to its version do not make.
MigrationPlan migrationPlan(Connection &connection)
{
    const int version = libraryVersion(connection);
    if (version < 0)
        raiseNotALibrary(connection.path(), QString());
    MigrationPlan plan = planMigrations(QStringLiteral("sqlite"), version, connection.path());
    requireOwnSchema(connection, version);
    return plan;
}

}  // namespace

// Members are built in the order of their declaration, and the steps depend on that order: the
// file is created and its name settled, the locks are made on that name before a connection opens
// it, and accessFor() checks the file through a connection of its own before the lasting one is
// opened. Only then can migrate() run.
SqliteStorage::SqliteStorage(const QString &path,
                             Opening opening,
                             Clocks clocks,
                             const QString &standardLanguage)
    : m_fileName(preparedFile(path, opening))
    , m_locks(m_fileName)
    , m_connection(m_fileName, accessFor(m_fileName, opening))
    , m_self(currentProcess())
    , m_clocks(std::move(clocks))
    , m_leases(m_clocks.monotonicMs)
{
    migrate(opening, standardLanguage);
}

QString SqliteStorage::preparedFile(const QString &path, Opening opening)
{
    // Created first, so that libraryFileName() resolves a file that is there. A name already taken
    // raises, so no existing file is overwritten.
    if (opening != Opening::Existing)
        Connection::createFile(path);
    return libraryFileName(path);
}

Connection::Access SqliteStorage::accessFor(const QString &fileName, Opening opening)
{
    if (opening != Opening::Existing)
        return Connection::Access::ReadWrite;
    // Looked at through a read-only connection, because opening for writing sets the journal mode
    // and may change the file; one that is not a library must be refused before that. The reader
    // closes when this method returns.
    Connection reader(fileName, Connection::Access::ReadOnly);
    const MigrationPlan plan = migrationPlan(reader);
    if (Connection::isWritable(fileName))
        return Connection::Access::ReadWrite;
    if (!plan.pending.empty())
        reader.raiseReadOnly();  // it would have to be brought up to date first
    return Connection::Access::ReadOnly;
}

void SqliteStorage::migrate(Opening opening, const QString &standardLanguage)
{
    if (m_connection.isReadOnly())
        return;  // up to date: checked as it was opened
    // An up-to-date library ends here without taking the write lock. A new file skips this check:
    // it has no application id and no tables yet, so migrationPlan() would refuse it as no
    // library.
    if (opening == Opening::Existing && migrationPlan(m_connection).pending.empty())
        return;
    // One transaction covers everything up to the commit: where a migration or the filling fails,
    // the file keeps its old schema, version and rows.
    WriteTransaction transaction(m_connection);
    // Read again inside the transaction: another process may have migrated it meanwhile.
    const MigrationPlan plan =
        opening == Opening::Existing
            ? migrationPlan(m_connection)
            : planMigrations(QStringLiteral("sqlite"), 0, m_connection.path());
    if (plan.pending.empty())
        return;
    const bool isNew = plan.pending.front().version == 1;
    for (const Migration &migration : plan.pending)
        m_connection.execute(migration.sql);
    if (isNew)
        fillNewLibrary(opening, standardLanguage);
    // Both numbers lie in the database header and belong to the same transaction as the tables, so
    // no other process sees the new version without its schema. libraryVersion() reads them on the
    // next opening.
    m_connection.execute(QStringLiteral("PRAGMA application_id = %1; PRAGMA user_version = %2")
                             .arg(kApplicationId)
                             .arg(plan.latest));
    transaction.commit();
}

void SqliteStorage::fillNewLibrary(Opening opening, const QString &standardLanguage)
{
    if (opening != Opening::NewEmpty)
        fillStandardExplanations(standardLanguage);
    fillSystemProfile();
}

void SqliteStorage::fillSystemProfile()
{
    const SystemProfile profile = startingProfile();
    m_connection
        .prepare("INSERT INTO system_profile (id, current_year, current_period) VALUES (1, ?1, ?2)")
        .bind(1, profile.year)
        .bind(2, profile.period)
        .run();
}

std::vector<Explanation> SqliteStorage::explanations(const ExplanationQuery &query)
{
    // Read in the table's order and sorted here: read by the index, every
    // row would be a look-up of its own in the table, a page read for most.
    Statement &select = m_connection.prepare(explanationScanSql(query, "?1"));
    if (query.groupId)
        select.bind(1, *query.groupId);
    std::vector<Explanation> rows;
    while (select.next())
        rows.push_back({qint32(select.integer(0)), select.text(1), select.text(2),
                        qint32(select.integer(3)), qint16(select.integer(4)), select.integer(5)});
    select.reset();
    sortAsListed(rows, query.order);
    return rows;
}

std::vector<ExplanationGroup> SqliteStorage::groups()
{
    Statement &select =
        m_connection.prepare("SELECT id, name, version FROM explanation_groups ORDER BY id");
    std::vector<ExplanationGroup> rows;
    while (select.next())
        rows.push_back({qint32(select.integer(0)), select.text(1), select.integer(2)});
    select.reset();
    return rows;
}

// Hands over one row at a time, with the texts as views into SQLite's own memory. The next step
// invalidates them, so a visitor copies what it wants to keep. It must not call readRows() itself:
// prepare() would give it this same statement and reset it under the loop.
void SqliteStorage::readRows(const std::function<void(const StoredRow &)> &visit)
{
    // A group that holds no explanation is joined to none: its code is NULL.
    Statement &select = m_connection.prepare(
        "SELECT g.name, e.code, e.text, e.is_collect FROM explanation_groups g "
        "LEFT JOIN explanations e ON e.group_id = g.id ORDER BY g.id, e.code, e.id");
    const auto bytes = [&](int column) {
        int size = 0;
        const char *data = select.utf8(column, &size);
        return QByteArrayView(data, size);
    };
    try {
        while (select.next())
            visit({bytes(0), bytes(1), bytes(2), qint16(select.integer(3))});
    } catch (...) {
        // The visitor may raise while the statement stands on a row; without this reset the read
        // would stay open.
        select.reset();
        throw;
    }
    select.reset();
}

std::vector<ExplanationPick> SqliteStorage::picks(const QString &user)
{
    Statement &select = m_connection.prepare(
        "SELECT explanation_id, pick_count, last_picked FROM explanation_picks "
        "WHERE user_name = ?1 ORDER BY last_picked DESC, explanation_id");
    select.bind(1, user);
    std::vector<ExplanationPick> rows;
    while (select.next())
        rows.push_back({qint32(select.integer(0)), qint32(select.integer(1)), select.integer(2)});
    select.reset();
    return rows;
}

void SqliteStorage::recordPick(const QString &user, qint32 explanationId, qint64 atMSecs)
{
    // Picks only order the picker's list: where the library may only be
    // read, picking goes on without them.
    if (m_connection.isReadOnly())
        return;
    WriteTransaction transaction(m_connection, Durability::Normal);
    // With the user's newest pick at 5000, a pick at 4990 is stored as 5001 and one at 6000 as
    // 6000. The first pick of an explanation inserts a row with count 1, and the next raises that
    // count to 2. For an explanation that is gone the commit has nothing to write.
    m_connection.prepare(kRecordPickSql)
        .bind(1, user)
        .bind(2, explanationId)
        .bind(3, atMSecs)
        .run();
    transaction.commit();
}

QString SqliteStorage::openingNotice() const
{
    // Also empty on a connection that may only read, since the file system is looked up only when
    // opening for writing.
    const std::optional<QString> &network = m_connection.networkFileSystem();
    if (!network)
        return {};
    return QCoreApplication::translate(
               "ledger",
               "摘要库 %1 在网络文件系统（%2）上，在那里 WAL 模式不安全，所以改用回滚日志；"
               "几台电脑共用一个摘要库时，建议改用 PostgreSQL 服务器")
        .arg(shownLocation(m_connection.path()), *network);
}

SystemProfile SqliteStorage::systemProfile()
{
    Statement &select = m_connection.prepare(
        "SELECT current_year, current_period FROM system_profile WHERE id = 1");
    const SystemProfile profile =
        select.next() ? SystemProfile{qint32(select.integer(0)), qint32(select.integer(1))}
                      : startingProfile();
    select.reset();
    return profile;
}

void SqliteStorage::setSystemProfile(const SystemProfile &profile)
{
    WriteTransaction transaction(m_connection);
    m_connection
        .prepare("UPDATE system_profile SET current_year = ?1, current_period = ?2 WHERE id = 1")
        .bind(1, profile.year)
        .bind(2, profile.period)
        .run();
    transaction.commit();
}

void SqliteStorage::requireGroup(qint32 id)
{
    if (!m_connection.prepare("SELECT 1 FROM explanation_groups WHERE id = ?1")
             .bind(1, id)
             .hasRow())
        raiseNoSuchGroup(id);
}

// Keeps one user from overwriting another's edit: the version that the caller saw is checked
// against the stored one, which writeExplanation() raises with each update. The row found is
// returned, so that the caller can record it as the state before the change.
Explanation SqliteStorage::requireExplanationUnchanged(qint32 id, qint64 seenVersion)
{
    Statement &select = m_connection.prepare(
        "SELECT code, text, group_id, is_collect, version FROM explanations WHERE id = ?1");
    if (!select.bind(1, id).next())
        raiseExplanationGone(id);
    // Copied out before the reset, which invalidates the column memory; the error or the caller
    // then uses the copy.
    const Explanation found{id, select.text(0), select.text(1), qint32(select.integer(2)),
                            qint16(select.integer(3)), select.integer(4)};
    select.reset();
    if (changedSince(seenVersion, found.version))
        raiseChangedMeanwhile(found.code, found.text);
    return found;
}

QString SqliteStorage::requireGroupUnchanged(qint32 id, qint64 seenVersion)
{
    Statement &select =
        m_connection.prepare("SELECT version, name FROM explanation_groups WHERE id = ?1");
    if (!select.bind(1, id).next())
        raiseGroupGone(id);
    const bool changed = changedSince(seenVersion, select.integer(0));
    const QString name = select.text(1);
    select.reset();
    if (changed)
        raiseGroupChangedMeanwhile(name);
    return name;
}

// A record may keep its own code: with exceptId 7, explanation 7 does not count as a holder. New
// records pass 0, an id that AUTOINCREMENT does not give out, so nobody is excepted.
void SqliteStorage::requireUniqueCode(const QString &code, qint32 exceptId)
{
    Statement &holder =
        m_connection.prepare("SELECT text FROM explanations WHERE code = ?1 AND id <> ?2");
    if (!holder.bind(1, code).bind(2, exceptId).next())
        return;
    const QString holderText = holder.text(0);
    holder.reset();
    raiseDuplicateCode(code, holderText);
}

void SqliteStorage::requireUniqueGroupName(const QString &name, qint32 exceptId)
{
    if (m_connection.prepare("SELECT 1 FROM explanation_groups WHERE name = ?1 AND id <> ?2")
            .bind(1, name)
            .bind(2, exceptId)
            .hasRow())
        raiseDuplicateGroupName(name);
}

void SqliteStorage::requireClaimHeld(const ClaimFence &fence)
{
    // A claim's generation is its id, which no other grant is ever given.
    if (!m_connection.prepare("SELECT 1 FROM task_claims WHERE id = ?1 AND login_id = ?2 AND id = ?3")
             .bind(1, fence.claimId)
             .bind(2, fence.loginId)
             .bind(3, fence.generation)
             .hasRow())
        raiseClaimLost(fence.claimId);
}

qint32 SqliteStorage::doCreateExplanation(const Explanation &explanation,
                                          const std::optional<ClaimFence> &fence,
                                          const ChangeAuthor &author)
{
    // The write lock is taken before the checks, so the group and the free code that they find
    // still hold when the row goes in. A check that raises leaves through the transaction's
    // destructor, which rolls back.
    WriteTransaction transaction(m_connection);
    requireFence(fence);
    requireGroup(explanation.groupId);
    requireUniqueCode(explanation.code, 0);
    Explanation created = explanation;
    created.id = insertExplanation(explanation);
    // Comes after the insert, because insertHistory() copies an added explanation from its row in
    // the table. Sharing the transaction makes record and history appear together or not at all.
    recordHistory(author, {RecordChange::ofExplanation(created.id, std::nullopt, created)});
    transaction.commit();
    return created.id;
}

void SqliteStorage::doUpdateExplanation(const Explanation &explanation,
                                        const std::optional<ClaimFence> &fence,
                                        const ChangeAuthor &author)
{
    WriteTransaction transaction(m_connection);
    requireFence(fence);
    const Explanation before = requireExplanationUnchanged(explanation.id, explanation.version);
    requireGroup(explanation.groupId);
    requireUniqueCode(explanation.code, explanation.id);
    writeExplanation(explanation);
    recordHistory(author, {RecordChange::ofExplanation(explanation.id, before, explanation)});
    transaction.commit();
}

void SqliteStorage::doDeleteExplanation(qint32 id,
                                        const std::optional<ClaimFence> &fence,
                                        qint64 seenVersion,
                                        const ChangeAuthor &author)
{
    WriteTransaction transaction(m_connection);
    requireFence(fence);
    // Taken while the row is still there: the history entry is built from this copy after the
    // delete.
    const Explanation before = requireExplanationUnchanged(id, seenVersion);
    removeExplanation(id);
    recordHistory(author, {RecordChange::ofExplanation(id, before, std::nullopt)});
    transaction.commit();
}

qint32 SqliteStorage::doCreateGroup(const QString &name, const ChangeAuthor &author)
{
    WriteTransaction transaction(m_connection);
    requireUniqueGroupName(name, 0);
    const qint32 id = insertGroup(name);
    recordHistory(author, {RecordChange::ofGroup(id, std::nullopt, ExplanationGroup{id, name})});
    transaction.commit();
    return id;
}

void SqliteStorage::doRenameGroup(qint32 id,
                                  const QString &name,
                                  qint64 seenVersion,
                                  const ChangeAuthor &author)
{
    WriteTransaction transaction(m_connection);
    const ExplanationGroup before{id, requireGroupUnchanged(id, seenVersion)};
    requireUniqueGroupName(name, id);
    writeGroup({id, name});
    recordHistory(author, {RecordChange::ofGroup(id, before, ExplanationGroup{id, name})});
    transaction.commit();
}

void SqliteStorage::doDeleteGroup(qint32 id, qint64 seenVersion, const ChangeAuthor &author)
{
    WriteTransaction transaction(m_connection);
    const ExplanationGroup before{id, requireGroupUnchanged(id, seenVersion)};
    // One explanation is enough to refuse, hence the LIMIT 1. The write lock keeps another process
    // from adding one between this look and the delete.
    if (m_connection.prepare("SELECT 1 FROM explanations WHERE group_id = ?1 LIMIT 1")
            .bind(1, id)
            .hasRow())
        raiseGroupInUse(before.name);
    removeGroup(id);
    recordHistory(author, {RecordChange::ofGroup(id, before, std::nullopt)});
    transaction.commit();
}

// If the work raises, commit() is skipped and the destructor undoes what was written. The work may
// use helpers such as insertGroup() and writeExplanation(), which begin no transaction of their
// own; calling doCreateGroup() or the like inside it would fail, as SQLite does not nest BEGIN.
void SqliteStorage::inWriteTransaction(const std::function<void()> &work)
{
    WriteTransaction transaction(m_connection);
    work();
    transaction.commit();
}

qint32 SqliteStorage::insertGroup(const QString &name)
{
    m_connection.prepare("INSERT INTO explanation_groups (name) VALUES (?1)").bind(1, name).run();
    return qint32(m_connection.lastInsertId());
}

qint32 SqliteStorage::insertExplanation(const Explanation &explanation)
{
    bindFields(m_connection.prepare("INSERT INTO explanations (code, text, group_id, is_collect) "
                                    "VALUES (?1, ?2, ?3, ?4)"),
               explanation)
        .run();
    return qint32(m_connection.lastInsertId());
}

std::vector<qint32> SqliteStorage::insertExplanations(const std::vector<Explanation> &explanations)
{
    // Built once, as its text depends only on a constant. The caller must pass exactly
    // kAddedAtOnce explanations: with fewer, the parameters of the rows left over would be NULL,
    // and with more, the binding would run past the last parameter and raise.
    static const QByteArray kInsert = insertOfMany(kAddedAtOnce);
    Statement &insert = m_connection.prepare(kInsert);
    // Row i takes parameters 4i + 1 to 4i + 4, so row 0 has 1 to 4 and row 2 has 9 to 12.
    for (std::size_t i = 0; i < explanations.size(); ++i)
        bindFields(insert, explanations[i], int(4 * i + 1));
    insert.run();
    // The rows of one INSERT take consecutive ids, the last one's last: each
    // is one more than the largest that the table ever gave (AUTOINCREMENT),
    // the write transaction keeps every other writer out, and the library's
    // own schema, which is checked as it opens, has no trigger that inserts.
    std::vector<qint32> ids(explanations.size());
    const auto last = qint32(m_connection.lastInsertId());
    // Counted back from the last id: three rows that end at 42 get 42 - 2, 42 - 1 and 42 - 0, so
    // 40, 41 and 42 in input order.
    for (std::size_t i = 0; i < ids.size(); ++i)
        ids[i] = last - qint32(ids.size() - 1 - i);
    return ids;
}

// The raised version is what lets requireGroupUnchanged() notice the change for someone who still
// holds the old one. An id that is gone updates no row and raises nothing, so it has to be checked
// beforehand.
void SqliteStorage::writeGroup(const ExplanationGroup &group)
{
    m_connection
        .prepare("UPDATE explanation_groups SET name = ?1, version = version + 1 WHERE id = ?2")
        .bind(1, group.name)
        .bind(2, group.id)
        .run();
}

void SqliteStorage::reinsertGroup(const ExplanationGroup &group)
{
    m_connection.prepare("INSERT INTO explanation_groups (id, name) VALUES (?1, ?2)")
        .bind(1, group.id)
        .bind(2, group.name)
        .run();
}

void SqliteStorage::reinsertExplanation(const Explanation &explanation)
{
    bindFields(
        m_connection.prepare("INSERT INTO explanations (code, text, group_id, is_collect, id) "
                             "VALUES (?1, ?2, ?3, ?4, ?5)"),
        explanation)
        .bind(5, explanation.id)
        .run();
}

void SqliteStorage::writeExplanation(const Explanation &explanation)
{
    // The version grows from the stored value and not from the one in the struct, so a stale
    // version cannot be written back.
    bindFields(m_connection.prepare(
                   "UPDATE explanations SET code = ?1, text = ?2, group_id = ?3, is_collect = ?4, "
                   "version = version + 1 WHERE id = ?5"),
               explanation)
        .bind(5, explanation.id)
        .run();
}

void SqliteStorage::removeExplanation(qint32 id)
{
    m_connection.prepare("DELETE FROM explanations WHERE id = ?1").bind(1, id).run();
}

void SqliteStorage::removeGroup(qint32 id)
{
    m_connection.prepare("DELETE FROM explanation_groups WHERE id = ?1").bind(1, id).run();
}

qint64 SqliteStorage::insertHistory(const ChangeAuthor &author,
                                    const std::vector<RecordChange> &changes)
{
    m_connection
        .prepare(
            "INSERT INTO library_batches (written_at, user_name, computer, command, dialog) "
            "VALUES (?1, ?2, ?3, ?4, ?5)")
        .bind(1, m_clocks.wallSeconds())
        .bind(2, author.user)
        .bind(3, author.computer)
        .bind(4, author.command)
        .bind(5, author.dialog)
        .run();
    // Kept now, since each change inserted below moves the connection's last id.
    const qint64 batch = m_connection.lastInsertId();
    std::size_t next = 0;
    // A run of additions is copied by one statement, the rest goes row by row. Additions of
    // explanations 10, 11 and 12, then an update, then an addition of 14 give a copy of 10 to 12,
    // one insertChange() and a copy of 14 to 14.
    while (next < changes.size()) {
        const std::size_t end = endOfAdditions(changes, next);
        if (end > next) {
            copyAdditions(batch, changes[next].id, changes[end - 1].id);
            next = end;
        } else {
            insertChange(batch, changes[next++]);
        }
    }
    return batch;
}

// Returns the index just past the run of added explanations whose ids rise by one, or first itself
// where none starts there. Additions with ids 5, 6 and 8 from index 0 give 2. A gap must end the
// run, or the range in copyAdditions() could take in a row that these changes did not add.
std::size_t SqliteStorage::endOfAdditions(const std::vector<RecordChange> &changes,
                                          std::size_t first)
{
    std::size_t end = first;
    while (end < changes.size() && changes[end].kind == RecordKind::Explanation &&
           changes[end].isAdd() && (end == first || changes[end].id == changes[end - 1].id + 1))
        ++end;
    return end;
}

// SQLite copies the texts from one table to the other, so they need not be bound again. The rows
// must already be inserted and still hold the values they were added with. The before columns are
// not named, as an addition has no earlier state.
void SqliteStorage::copyAdditions(qint64 batch, qint32 firstId, qint32 lastId)
{
    m_connection
        .prepare(
            "INSERT INTO library_changes (batch_id, record_kind, record_id, after_code, "
            "after_text, after_group_id, after_collect) "
            "SELECT ?1, 'explanation', id, code, text, group_id, is_collect "
            "FROM explanations WHERE id BETWEEN ?2 AND ?3 ORDER BY id")
        .bind(1, batch)
        .bind(2, firstId)
        .bind(3, lastId)
        .run();
}

void SqliteStorage::insertChange(qint64 batch, const RecordChange &change)
{
    // prepare() returns the statement with no values bound, which matters here: a value left from
    // the previous change would otherwise show up where this one has none.
    Statement &insert = m_connection.prepare(
        "INSERT INTO library_changes (batch_id, record_kind, record_id, before_code, "
        "before_text, before_group_id, before_collect, after_code, after_text, "
        "after_group_id, after_collect) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
    insert.bind(1, batch).bind(2, recordKindName(change.kind)).bind(3, change.id);
    // Parameters left unbound are NULL: a state that is not there.
    const auto bindState = [&](int first, const std::optional<StateColumns> &state) {
        if (!state)
            return;
        if (state->code)
            insert.bind(first, *state->code);
        insert.bind(first + 1, state->text);
        if (state->groupId)
            insert.bind(first + 2, *state->groupId);
        if (state->collect)
            insert.bind(first + 3, *state->collect);
    };
    // The state before fills ?4 to ?7 and the state after ?8 to ?11; an addition lacks the first,
    // a deletion the second.
    bindState(4, stateBefore(change));
    bindState(8, stateAfter(change));
    insert.run();
}

qint32 SqliteStorage::historyRetentionDays()
{
    Statement &select =
        m_connection.prepare("SELECT retention_days FROM history_settings WHERE id = 1");
    const qint32 days = select.next() ? qint32(select.integer(0)) : kDefaultHistoryDays;
    select.reset();
    return days;
}

void SqliteStorage::writeHistoryRetentionDays(qint32 days)
{
    WriteTransaction transaction(m_connection);
    m_connection.prepare("UPDATE history_settings SET retention_days = ?1 WHERE id = 1")
        .bind(1, days)
        .run();
    transaction.commit();
}

void SqliteStorage::pruneHistory()
{
    // Widened before the multiplication: 30 days are 2,592,000 seconds, but 30,000 days are
    // 2,592,000,000, too many for a signed 32-bit number.
    const qint64 cutoff = m_clocks.wallSeconds() - qint64(historyRetentionDays()) * 86400;
    // A batch goes only if it is older than the cutoff and also lies before the newest ones, which
    // stay whatever their age. If 3 were kept, OFFSET 2 among ids 1 to 10 would pick 8, and only
    // ids below 8 could go. With fewer batches the subquery is NULL and nothing is deleted.
    m_connection
        .prepare(
            "DELETE FROM library_batches WHERE written_at < ?1 AND id < "
            "(SELECT id FROM library_batches ORDER BY id DESC LIMIT 1 OFFSET ?2)")
        .bind(1, cutoff)
        .bind(2, kHistoryBatchesAlwaysKept - 1)
        .run();
    // The changes of pruned batches, the oldest first, a bounded number each time.
    m_connection
        .prepare(
            "DELETE FROM library_changes WHERE id IN (SELECT id FROM library_changes "
            "WHERE batch_id < coalesce((SELECT min(id) FROM library_batches), 9223372036854775807) "
            "ORDER BY batch_id LIMIT ?1)")
        .bind(1, kHistoryChangesPrunedPerWrite)
        .run();
}

std::vector<HistoryEntry> SqliteStorage::historyPage(const HistoryQuery &query, qint64 below)
{
    const HistorySelect page = historyPageSql(query, below, kHistoryPage, '?');
    Statement &select = m_connection.prepare(page.sql);
    for (std::size_t i = 0; i < page.params.size(); ++i)
        std::visit([&](const auto &value) { select.bind(int(i + 1), value); }, page.params[i]);
    std::vector<HistoryEntry> entries;
    while (select.next())
        entries.push_back(historyEntryOf([&](int column) { return select.integer(column); },
                                         [&](int column) { return select.text(column); }));
    select.reset();
    return entries;
}

// The row must carry id, boot, heartbeat and lease length in neighbouring columns from firstColumn
// on; claimTask() and claimsInUse() both select them first.
bool SqliteStorage::isAbandonedRow(const Statement &row, int firstColumn)
{
    const auto id = qint32(row.integer(firstColumn));
    const QString boot = row.text(firstColumn + 1);
    // On the owner's own machine its lock tells at once that it is gone; a
    // live owner, there or anywhere, keeps its claim while it renews.
    if (!boot.isEmpty() && boot == m_self.boot && m_locks.test(id) == ClaimLocks::Holder::Gone)
        return true;
    // Reached for a claim with another boot or none, and for one whose lock is held or cannot be
    // tested. Then heartbeat and lease length decide.
    return m_leases.lapsed(id, row.integer(firstColumn + 2), row.integer(firstColumn + 3));
}

void SqliteStorage::releaseClaims(const std::vector<qint32> &ids)
{
    Statement &release = m_connection.prepare("DELETE FROM task_claims WHERE id = ?1");
    for (const qint32 id : ids)
        release.bind(1, id).run();
}

ClaimFence SqliteStorage::claimTask(const TaskClaimRequest &request)
{
    // The write lock comes before the look for conflicts, so two processes cannot both find none
    // and both insert.
    WriteTransaction transaction(m_connection, Durability::Normal);
    Statement &conflicting = m_connection.prepare(
        "SELECT id, boot, heartbeat, lease_seconds FROM task_claims "
        "WHERE login_id <> ?1 AND function_code IN "
        "(SELECT conflicts_with FROM task_conflicts WHERE function_code = ?2)");
    conflicting.bind(1, request.loginId).bind(2, request.functionCode);
    // Collected first and deleted after the loop, so the table does not change under the statement
    // that is reading it.
    std::vector<qint32> abandoned;
    bool inUse = false;
    while (conflicting.next()) {
        if (isAbandonedRow(conflicting, 0))
            abandoned.push_back(qint32(conflicting.integer(0)));
        else
            inUse = true;
    }
    conflicting.reset();
    // Done even where a living claim refuses the request: the commit below comes in either case
    // and clears these rows away.
    releaseClaims(abandoned);
    ClaimFence granted{0, request.loginId, 0};
    if (!inUse) {
        m_connection
            .prepare(
                "INSERT INTO task_claims (function_code, user_name, computer, login_id, "
                "host, boot, pid, claimed_at, lease_seconds, ledger_year, ledger_period) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)")
            .bind(1, request.functionCode)
            .bind(2, request.user)
            .bind(3, request.computer)
            .bind(4, request.loginId)
            .bind(5, request.owner.host)
            .bind(6, request.owner.boot)
            .bind(7, request.owner.pid)
            .bind(8, m_clocks.wallSeconds())
            .bind(9, request.leaseSeconds)
            .bind(10, request.year)
            .bind(11, request.period)
            .run();
        granted.claimId = qint32(m_connection.lastInsertId());
        granted.generation = granted.claimId;
        // Taken before the claim is visible. Without it the claim lives by its lease alone.
        if (!m_locks.hold(granted.claimId)) {
            qWarning("The lock of claim %d on the library file %s could not be taken: "
                     "the claim lives by its lease alone",
                     granted.claimId, qPrintable(m_fileName));
            // An empty boot makes isAbandonedRow() skip the lock test. Otherwise another process
            // of this machine could find the byte free and delete the claim while its owner lives.
            m_connection.prepare("UPDATE task_claims SET boot = '' WHERE id = ?1")
                .bind(1, granted.claimId)
                .run();
        }
    }
    try {
        transaction.commit();
    } catch (...) {
        // The rollback removes the row but not the lock, which lies outside the database and would
        // stay held for a claim that does not exist.
        if (granted.granted())
            m_locks.release(granted.claimId);
        throw;
    }
    return granted;
}

bool SqliteStorage::commitTask(qint32 handle, const QString &loginId)
{
    WriteTransaction transaction(m_connection, Durability::Normal);
    m_connection.prepare("DELETE FROM task_claims WHERE id = ?1 AND login_id = ?2")
        .bind(1, handle)
        .bind(2, loginId)
        .run();
    const bool ended = m_connection.changes() > 0;
    transaction.commit();
    // Released only after the commit: freed earlier, the byte would mark the claim as abandoned
    // while its row is still there. If the commit raises, the lock stays with the row.
    m_locks.release(handle);
    return ended;
}

void SqliteStorage::renewClaims(const QString &loginId, qint32 leaseSeconds)
{
    WriteTransaction transaction(m_connection, Durability::Normal);
    // The heartbeat is a counter and not a time, so machines that share the library need not agree
    // on the clock. One statement renews the claims of the login together, and a claim already
    // deleted is not brought back.
    m_connection
        .prepare(
            "UPDATE task_claims SET heartbeat = heartbeat + 1, lease_seconds = ?1 "
            "WHERE login_id = ?2")
        .bind(1, leaseSeconds)
        .bind(2, loginId)
        .run();
    transaction.commit();
}

std::vector<TaskClaim> SqliteStorage::claims()
{
    std::vector<qint32> abandoned;
    if (m_connection.isReadOnly()) {
        // Nobody can release abandoned claims here: they are left out of the list.
        const ReadTransaction transaction(m_connection);
        return claimsInUse(&abandoned);
    }
    WriteTransaction transaction(m_connection, Durability::Normal);
    std::vector<TaskClaim> inUse = claimsInUse(&abandoned);
    releaseClaims(abandoned);
    transaction.commit();
    return inUse;
}

// Splits the claims in one pass: those in use are returned, and the ids of the others are added to
// the caller's list. claims() deletes them on a connection that may write and ignores them on a
// read-only one.
std::vector<TaskClaim> SqliteStorage::claimsInUse(std::vector<qint32> *abandoned)
{
    Statement &select = m_connection.prepare(
        "SELECT id, boot, heartbeat, lease_seconds, function_code, user_name, computer, "
        "claimed_at, ledger_year, ledger_period FROM task_claims ORDER BY claimed_at, id");
    std::vector<TaskClaim> inUse;
    while (select.next()) {
        const auto id = qint32(select.integer(0));
        if (isAbandonedRow(select, 0)) {
            abandoned->push_back(id);
            continue;
        }
        inUse.push_back({id, select.text(4), select.text(5), select.text(6),
                         QDateTime::fromSecsSinceEpoch(select.integer(7)),
                         qint32(select.integer(8)), qint32(select.integer(9))});
    }
    select.reset();
    return inUse;
}

std::optional<qint64> SqliteStorage::dataVersion()
{
    // SQLite's data version changes with what other connections commit, and
    // this connection's own commits of data are counted beside it: claims,
    // renewals and picks, which change no data, leave both as they are.
    Statement &read = m_connection.prepare("PRAGMA data_version");
    const qint64 version = read.next() ? read.integer(0) : 0;
    read.reset();
    // The data version fills the high 32 bits and the commit count is added below it: version 3
    // with 2 commits gives 12884901890.
    return (version << 32) + m_connection.dataCommits();
}

bool SqliteStorage::clearClaim(qint32 id)
{
    WriteTransaction transaction(m_connection, Durability::Normal);
    // Asks for no login, unlike commitTask(), so it can end the claim of another login;
    // requireClaimHeld() then refuses the owner's fence.
    m_connection.prepare("DELETE FROM task_claims WHERE id = ?1").bind(1, id).run();
    const bool ended = m_connection.changes() > 0;
    transaction.commit();
    return ended;
}

}  // namespace nivlo::ledger::storage::sqlite
