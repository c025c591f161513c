// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/storage/postgresql/PgStorage.h"

#include "nivlo/automation/Error.h"
#include "nivlo/ledger/storage/HistorySql.h"
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/storage/ListQuery.h"
#include "nivlo/ledger/storage/Migrations.h"
#include "nivlo/ledger/storage/StandardLibrary.h"
#include "nivlo/ledger/storage/postgresql/PgSchema.h"
#include "nivlo/automation/Error.h"

#include <QCoreApplication>
#include <QStringList>

namespace nivlo::ledger::storage::postgresql {

namespace {

void appendJsonText(QByteArray &json, const QString &text)
{
    json += '"';
    for (const char byte : text.toUtf8()) {
        if (byte == '"' || byte == '\\') {
            json += '\\';
            json += byte;
        } else if (static_cast<unsigned char>(byte) < 0x20) {
            json += "\\u00" + QByteArray::number(int(byte), 16).rightJustified(2, '0');
        } else {
            json += byte;
        }
    }
    json += '"';
}

// Appends the key of a member: ,"bt":
void appendKey(QByteArray &json, const char *prefix, char name)
{
    json += ",\"";
    json += prefix;
    json += name;
    json += "\":";
}

void appendState(QByteArray &json, const char *prefix, const std::optional<StateColumns> &state)
{
    if (!state)
        return;
    if (state->code) {
        appendKey(json, prefix, 'c');
        appendJsonText(json, *state->code);
    }
    appendKey(json, prefix, 't');
    appendJsonText(json, state->text);
    if (state->groupId) {
        appendKey(json, prefix, 'g');
        json += QByteArray::number(*state->groupId);
    }
    if (state->collect) {
        appendKey(json, prefix, 'f');
        json += QByteArray::number(*state->collect);
    }
}

// The changes as the rows of json_to_recordset in insertHistory(): a key
// that is absent is NULL.
QByteArray changesAsJson(const std::vector<RecordChange> &changes)
{
    QByteArray json;
    json.reserve(qsizetype(changes.size()) * 160);
    json += '[';
    for (const RecordChange &change : changes) {
        if (json.size() > 1)
            json += ',';
        json += "{\"k\":";
        appendJsonText(json, recordKindName(change.kind));
        json += ",\"i\":" + QByteArray::number(change.id);
        appendState(json, "b", stateBefore(change));
        appendState(json, "a", stateAfter(change));
        json += '}';
    }
    json += ']';
    return json;
}

// An array of PostgreSQL's text form, "{1,2,3}".
QString arrayOf(const std::vector<qint64> &values)
{
    QStringList items;
    for (const qint64 value : values)
        items.append(QString::number(value));
    return u'{' + items.join(u',') + u'}';
}

// The claims that the watch has seen lapse, as the arrays of ids and of
// heartbeats that the library's functions take.
struct LapsedClaims
{
    explicit LapsedClaims(LeaseWatch &watch)
    {
        std::vector<qint64> claimIds;
        std::vector<qint64> seenHeartbeats;
        for (const auto &[id, heartbeat] : watch.lapsedClaims()) {
            claimIds.push_back(id);
            seenHeartbeats.push_back(heartbeat);
        }
        ids = arrayOf(claimIds);
        heartbeats = arrayOf(seenHeartbeats);
    }

    QString ids;
    QString heartbeats;
};

std::vector<qint64> numbersOf(const QString &array)
{
    std::vector<qint64> numbers;
    for (const QStringView item :
         QStringView(array).mid(1, array.size() - 2).split(u',', Qt::SkipEmptyParts))
        numbers.push_back(item.toLongLong());
    return numbers;
}

}  // namespace

PgStorage::PgStorage(const QString &url,
                     Opening opening,
                     Clocks clocks,
                     const QString &standardLanguage)
    : m_connection(url), m_leases(std::move(clocks.monotonicMs))
{
    if (m_connection.exec("SELECT current_schema() IS NULL").boolean(0, 0))
        raiseNoLibrary(url, QCoreApplication::translate(
                                "ledger", "连接的搜索路径（search_path）中没有存在的模式"));
    // One key per library (database and schema) for its advisory locks.
    m_libraryKey =
        qint32(m_connection.exec("SELECT hashtext(current_database() || '.' || current_schema())")
                   .integer(0, 0));
    if (opening == Opening::Existing)
        openExisting();
    else
        create(opening, standardLanguage);
}

int PgStorage::libraryVersion()
{
    // Read only from a plain table of the library's schema: a view or a table
    // with row security in its place would run code of another maker.
    if (!m_connection
             .exec("SELECT EXISTS (SELECT 1 FROM pg_class WHERE relname = 'library_version' "
                   "AND relnamespace = to_regnamespace(current_schema()) AND relkind = 'r' "
                   "AND NOT relrowsecurity)")
             .boolean(0, 0))
        return -1;
    const Result version = m_connection.exec("SELECT version FROM library_version");
    return version.rows() == 0 ? 0 : int(version.integer(0, 0));
}

void PgStorage::openExisting()
{
    const int found = libraryVersion();
    if (found < 0)
        raiseNoLibrary(m_connection.location(),
                       QCoreApplication::translate("ledger", "模式 %1 中没有摘要库")
                           .arg(m_connection.exec("SELECT current_schema()").text(0, 0)));
    // A library newer than the program is refused before its schema is looked at.
    const MigrationPlan plan =
        planMigrations(QStringLiteral("postgresql"), found, m_connection.location());
    requireOwnSchema(m_connection, found);
    if (plan.pending.empty())
        return;
    WriteTransaction transaction(m_connection, m_libraryKey);
    // The one-key form of the lock: apart from the locks of writes and claims.
    m_connection.exec("SELECT pg_advisory_xact_lock($1)", {qint64(m_libraryKey)});
    migrateFrom(libraryVersion());  // read again: another client may have migrated it meanwhile
    transaction.commit();
}

void PgStorage::create(Opening contents, const QString &standardLanguage)
{
    WriteTransaction transaction(m_connection, m_libraryKey);
    m_connection.exec("SELECT pg_advisory_xact_lock($1)", {qint64(m_libraryKey)});
    if (libraryVersion() >= 0)
        raiseLibraryExists(m_connection.location());
    migrateFrom(0);
    if (contents != Opening::NewEmpty)
        fillStandardExplanations(standardLanguage);
    const SystemProfile profile = startingProfile();
    m_connection.exec(
        "INSERT INTO system_profile (id, current_year, current_period) VALUES (1, $1, $2)",
        {profile.year, profile.period});
    transaction.commit();
}

void PgStorage::migrateFrom(int version)
{
    const MigrationPlan plan =
        planMigrations(QStringLiteral("postgresql"), version, m_connection.location());
    if (plan.pending.empty())
        return;
    for (const Migration &migration : plan.pending)
        m_connection.execute(migration.sql);
    m_connection.exec(
        "INSERT INTO library_version (id, version) VALUES (1, $1) "
        "ON CONFLICT (id) DO UPDATE SET version = EXCLUDED.version",
        {qint32(plan.latest)});
}

bool PgStorage::exists(const char *sql, std::initializer_list<Param> params)
{
    return m_connection.exec(sql, params).rows() > 0;
}

std::vector<Explanation> PgStorage::explanations(const ExplanationQuery &query)
{
    const QByteArray sql = explanationListSql(query, "$1");
    const Result result = query.groupId ? m_connection.exec(sql.constData(), {*query.groupId})
                                        : m_connection.exec(sql.constData());
    std::vector<Explanation> rows;
    rows.reserve(std::size_t(result.rows()));
    for (int row = 0; row < result.rows(); ++row)
        rows.push_back({qint32(result.integer(row, 0)), result.text(row, 1), result.text(row, 2),
                        qint32(result.integer(row, 3)), qint16(result.integer(row, 4)),
                        result.integer(row, 5)});
    return rows;
}

std::vector<ExplanationGroup> PgStorage::groups()
{
    const Result result =
        m_connection.exec("SELECT id, name, version FROM explanation_groups ORDER BY id");
    std::vector<ExplanationGroup> rows;
    for (int row = 0; row < result.rows(); ++row)
        rows.push_back(
            {qint32(result.integer(row, 0)), result.text(row, 1), result.integer(row, 2)});
    return rows;
}

std::vector<ExplanationPick> PgStorage::picks(const QString &user)
{
    const Result result = m_connection.exec(
        "SELECT explanation_id, pick_count, last_picked FROM explanation_picks "
        "WHERE user_name = $1 ORDER BY last_picked DESC, explanation_id",
        {user});
    std::vector<ExplanationPick> rows;
    rows.reserve(std::size_t(result.rows()));
    for (int row = 0; row < result.rows(); ++row)
        rows.push_back({qint32(result.integer(row, 0)), qint32(result.integer(row, 1)),
                        result.integer(row, 2)});
    return rows;
}

void PgStorage::recordPick(const QString &user, qint32 explanationId, qint64 atMSecs)
{
    WriteTransaction transaction(m_connection, m_libraryKey);
    // Selecting the explanation makes a pick of one that is gone insert
    // nothing. A pick's time is later than every earlier pick of that user,
    // even within one millisecond or with a clock set back, so the newest
    // pick comes first.
    m_connection.exec(
        "INSERT INTO explanation_picks (user_name, explanation_id, pick_count, last_picked) "
        "SELECT $1, id, 1, greatest($3::bigint, (SELECT coalesce(max(last_picked) + 1, 0) "
        "FROM explanation_picks WHERE user_name = $1)) FROM explanations WHERE id = $2 "
        "ON CONFLICT (user_name, explanation_id) DO UPDATE SET "
        "pick_count = CASE WHEN explanation_picks.pick_count < 2147483647 "
        "THEN explanation_picks.pick_count + 1 ELSE explanation_picks.pick_count END, "
        "last_picked = EXCLUDED.last_picked",
        {user, explanationId, atMSecs});
    transaction.commit();
}

SystemProfile PgStorage::systemProfile()
{
    const Result result =
        m_connection.exec("SELECT current_year, current_period FROM system_profile WHERE id = 1");
    if (result.rows() == 0)
        return startingProfile();
    return {qint32(result.integer(0, 0)), qint32(result.integer(0, 1))};
}

void PgStorage::setSystemProfile(const SystemProfile &profile)
{
    WriteTransaction transaction(m_connection, m_libraryKey);
    m_connection.exec(
        "UPDATE system_profile SET current_year = $1, current_period = $2 WHERE id = 1",
        {profile.year, profile.period});
    transaction.commit();
}

void PgStorage::requireGroup(qint32 id)
{
    if (!exists("SELECT 1 FROM explanation_groups WHERE id = $1", {id}))
        raiseNoSuchGroup(id);
}

Explanation PgStorage::requireExplanationUnchanged(qint32 id, qint64 seenVersion)
{
    const Result current = m_connection.exec(
        "SELECT code, text, group_id, is_collect, version FROM explanations WHERE id = $1", {id});
    if (current.rows() == 0)
        raiseExplanationGone(id);
    const Explanation found{id, current.text(0, 0), current.text(0, 1),
                            qint32(current.integer(0, 2)), qint16(current.integer(0, 3)),
                            current.integer(0, 4)};
    if (changedSince(seenVersion, found.version))
        raiseChangedMeanwhile(found.code, found.text);
    return found;
}

QString PgStorage::requireGroupUnchanged(qint32 id, qint64 seenVersion)
{
    const Result current =
        m_connection.exec("SELECT version, name FROM explanation_groups WHERE id = $1", {id});
    if (current.rows() == 0)
        raiseGroupGone(id);
    if (changedSince(seenVersion, current.integer(0, 0)))
        raiseGroupChangedMeanwhile(current.text(0, 1));
    return current.text(0, 1);
}

void PgStorage::requireUniqueCode(const QString &code, qint32 exceptId)
{
    const Result holder = m_connection.exec(
        "SELECT text FROM explanations WHERE code = $1 AND id <> $2", {code, exceptId});
    if (holder.rows() > 0)
        raiseDuplicateCode(code, holder.text(0, 0));
}

void PgStorage::requireUniqueGroupName(const QString &name, qint32 exceptId)
{
    if (exists("SELECT 1 FROM explanation_groups WHERE name = $1 AND id <> $2", {name, exceptId}))
        raiseDuplicateGroupName(name);
}

void PgStorage::requireClaimHeld(const ClaimFence &fence)
{
    // The row stays locked until the write commits: a take-over that would
    // delete it waits for the write, or the write finds it gone.
    if (!exists("SELECT 1 FROM task_claims WHERE id = $1 AND login_id = $2 AND generation = $3 "
                "AND session_id = $4 FOR SHARE",
                {fence.claimId, fence.loginId, fence.generation, m_connection.sessionId()}))
        raiseClaimLost(fence.claimId);
}

qint32 PgStorage::doCreateExplanation(const Explanation &explanation,
                                      const std::optional<ClaimFence> &fence,
                                      const ChangeAuthor &author)
{
    WriteTransaction transaction(m_connection, m_libraryKey);
    requireFence(fence);
    requireGroup(explanation.groupId);
    requireUniqueCode(explanation.code, 0);
    Explanation created = explanation;
    created.id = insertExplanation(explanation);
    recordHistory(author, {RecordChange::ofExplanation(created.id, std::nullopt, created)});
    transaction.commit();
    return created.id;
}

void PgStorage::doUpdateExplanation(const Explanation &explanation,
                                    const std::optional<ClaimFence> &fence,
                                    const ChangeAuthor &author)
{
    WriteTransaction transaction(m_connection, m_libraryKey);
    requireFence(fence);
    const Explanation before = requireExplanationUnchanged(explanation.id, explanation.version);
    requireGroup(explanation.groupId);
    requireUniqueCode(explanation.code, explanation.id);
    writeExplanation(explanation);
    recordHistory(author, {RecordChange::ofExplanation(explanation.id, before, explanation)});
    transaction.commit();
}

void PgStorage::doDeleteExplanation(qint32 id,
                                    const std::optional<ClaimFence> &fence,
                                    qint64 seenVersion,
                                    const ChangeAuthor &author)
{
    WriteTransaction transaction(m_connection, m_libraryKey);
    requireFence(fence);
    if (seenVersion > 0)
        requireExplanationUnchanged(id, seenVersion);
    const Result deleted = m_connection.exec(
        "DELETE FROM explanations WHERE id = $1 RETURNING code, text, group_id, is_collect", {id});
    if (deleted.rows() == 0)
        raiseExplanationGone(id);
    const Explanation before{id, deleted.text(0, 0), deleted.text(0, 1),
                             qint32(deleted.integer(0, 2)), qint16(deleted.integer(0, 3))};
    recordHistory(author, {RecordChange::ofExplanation(id, before, std::nullopt)});
    transaction.commit();
}

qint32 PgStorage::doCreateGroup(const QString &name, const ChangeAuthor &author)
{
    WriteTransaction transaction(m_connection, m_libraryKey);
    requireUniqueGroupName(name, 0);
    const qint32 id = insertGroup(name);
    recordHistory(author, {RecordChange::ofGroup(id, std::nullopt, ExplanationGroup{id, name})});
    transaction.commit();
    return id;
}

void PgStorage::doRenameGroup(qint32 id,
                              const QString &name,
                              qint64 seenVersion,
                              const ChangeAuthor &author)
{
    WriteTransaction transaction(m_connection, m_libraryKey);
    const ExplanationGroup before{id, requireGroupUnchanged(id, seenVersion)};
    requireUniqueGroupName(name, id);
    writeGroup({id, name});
    recordHistory(author, {RecordChange::ofGroup(id, before, ExplanationGroup{id, name})});
    transaction.commit();
}

void PgStorage::doDeleteGroup(qint32 id, qint64 seenVersion, const ChangeAuthor &author)
{
    WriteTransaction transaction(m_connection, m_libraryKey);
    const ExplanationGroup before{id, requireGroupUnchanged(id, seenVersion)};
    if (exists("SELECT 1 FROM explanations WHERE group_id = $1 LIMIT 1", {id}))
        raiseGroupInUse(before.name);
    removeGroup(id);
    recordHistory(author, {RecordChange::ofGroup(id, before, std::nullopt)});
    transaction.commit();
}

void PgStorage::inWriteTransaction(const std::function<void()> &work)
{
    WriteTransaction transaction(m_connection, m_libraryKey);
    work();
    transaction.commit();
}

// A claim made by an earlier session ended with it.
qint32 PgStorage::insertGroup(const QString &name)
{
    return qint32(
        m_connection.exec("INSERT INTO explanation_groups (name) VALUES ($1) RETURNING id", {name})
            .integer(0, 0));
}

qint32 PgStorage::insertExplanation(const Explanation &explanation)
{
    return qint32(m_connection
                      .exec("INSERT INTO explanations (code, text, group_id, is_collect) "
                            "VALUES ($1, $2, $3, $4) RETURNING id",
                            {explanation.code, explanation.text, explanation.groupId,
                             qint32(explanation.collect)})
                      .integer(0, 0));
}

void PgStorage::writeGroup(const ExplanationGroup &group)
{
    m_connection.exec("UPDATE explanation_groups SET name = $1, version = version + 1 WHERE id = $2",
                      {group.name, group.id});
}

void PgStorage::reinsertGroup(const ExplanationGroup &group)
{
    m_connection.exec("INSERT INTO explanation_groups (id, name) VALUES ($1, $2)",
                      {group.id, group.name});
}

void PgStorage::reinsertExplanation(const Explanation &explanation)
{
    m_connection.exec(
        "INSERT INTO explanations (id, code, text, group_id, is_collect) "
        "VALUES ($1, $2, $3, $4, $5)",
        {explanation.id, explanation.code, explanation.text, explanation.groupId,
         qint32(explanation.collect)});
}

void PgStorage::writeExplanation(const Explanation &explanation)
{
    m_connection.exec(
        "UPDATE explanations SET code = $1, text = $2, group_id = $3, is_collect = $4, "
        "version = version + 1 WHERE id = $5",
        {explanation.code, explanation.text, explanation.groupId, qint32(explanation.collect),
         explanation.id});
}

void PgStorage::removeExplanation(qint32 id)
{
    m_connection.exec("DELETE FROM explanations WHERE id = $1", {id});
}

void PgStorage::removeGroup(qint32 id)
{
    m_connection.exec("DELETE FROM explanation_groups WHERE id = $1", {id});
}

qint64 PgStorage::insertHistory(const ChangeAuthor &author,
                                const std::vector<RecordChange> &changes)
{
    return m_connection
        .exec(
            "WITH batch AS (INSERT INTO library_batches (written_at, user_name, computer, command, "
            "dialog) VALUES (floor(extract(epoch FROM now()))::bigint, $1, $2, $3, $4) "
            "RETURNING id), "
            "changes AS (INSERT INTO library_changes (batch_id, record_kind, record_id, "
            "before_code, before_text, before_group_id, before_collect, after_code, after_text, "
            "after_group_id, after_collect) "
            "SELECT batch.id, r.k, r.i, r.bc, r.bt, r.bg, r.bf, r.ac, r.at, r.ag, r.af "
            "FROM batch, json_to_recordset($5::json) AS r(k text, i integer, bc text, bt text, "
            "bg integer, bf smallint, ac text, at text, ag integer, af smallint)) "
            "SELECT id FROM batch",
            {author.user, author.computer, author.command, author.dialog,
             Param(changesAsJson(changes))})
        .integer(0, 0);
}

qint32 PgStorage::historyRetentionDays()
{
    const Result days =
        m_connection.exec("SELECT retention_days FROM history_settings WHERE id = 1");
    return days.rows() == 0 ? kDefaultHistoryDays : qint32(days.integer(0, 0));
}

void PgStorage::writeHistoryRetentionDays(qint32 days)
{
    m_connection.write("UPDATE history_settings SET retention_days = $1 WHERE id = 1", {days});
}

void PgStorage::pruneHistory()
{
    m_connection.exec(
        "DELETE FROM library_batches WHERE written_at < floor(extract(epoch FROM now())) - "
        "86400 * (SELECT retention_days FROM history_settings WHERE id = 1) AND id < "
        "(SELECT id FROM library_batches ORDER BY id DESC LIMIT 1 OFFSET $1)",
        {kHistoryBatchesAlwaysKept - 1});
    // The changes of pruned batches, the oldest first, a bounded number each time.
    m_connection.exec(
        "DELETE FROM library_changes WHERE id IN (SELECT id FROM library_changes "
        "WHERE batch_id < coalesce((SELECT min(id) FROM library_batches), 9223372036854775807) "
        "ORDER BY batch_id LIMIT $1)",
        {kHistoryChangesPrunedPerWrite});
}

std::vector<HistoryEntry> PgStorage::historyPage(const HistoryQuery &query, qint64 below)
{
    const HistorySelect page = historyPageSql(query, below, kHistoryPage, '$');
    std::vector<Param> params;
    for (const SqlValue &value : page.params)
        params.push_back(std::visit([](const auto &plain) { return Param(plain); }, value));
    const Result rows = m_connection.exec(page.sql.constData(), params);
    std::vector<HistoryEntry> entries;
    entries.reserve(std::size_t(rows.rows()));
    for (int row = 0; row < rows.rows(); ++row)
        entries.push_back(historyEntryOf([&](int column) { return rows.integer(row, column); },
                                         [&](int column) { return rows.text(row, column); }));
    return entries;
}

ClaimFence PgStorage::claimTask(const TaskClaimRequest &request)
{
    const LapsedClaims lapsed(m_leases);
    const QByteArray sql =
        "SELECT granted_id, granted_generation, holder_ids, holder_heartbeats, holder_leases "
        "FROM " +
        m_connection.schema().toUtf8() +
        ".claim_task($1::integer, $2::text, $3::text, $4::text, $5::text, $6::text, $7::text, "
        "$8::text, $9::bigint, $10::integer, $11::integer, $12::integer, $13::integer[], "
        "$14::bigint[])";
    const Result claim = m_connection.write(
        sql.constData(),
        {m_libraryKey, request.functionCode, request.user, request.computer, request.loginId,
         m_connection.sessionId(), request.owner.host, request.owner.boot, request.owner.pid,
         request.leaseSeconds, request.year, request.period, lapsed.ids, lapsed.heartbeats});
    watchHolders(claim, 2);
    return {qint32(claim.integer(0, 0)), request.loginId, claim.integer(0, 1)};
}

void PgStorage::watchHolders(const Result &refusal, int firstColumn)
{
    const std::vector<qint64> ids = numbersOf(refusal.text(0, firstColumn));
    const std::vector<qint64> heartbeats = numbersOf(refusal.text(0, firstColumn + 1));
    const std::vector<qint64> leases = numbersOf(refusal.text(0, firstColumn + 2));
    for (std::size_t i = 0; i < ids.size() && i < heartbeats.size() && i < leases.size(); ++i)
        m_leases.lapsed(qint32(ids[i]), heartbeats[i], leases[i]);
}

bool PgStorage::commitTask(qint32 handle, const QString &loginId)
{
    try {
        return endClaim(handle, loginId);
    } catch (const automation::Error &error) {
        if (error.number() != LedgerError::kConnectionLost)
            throw;
        // The lost session took the claim with it; a new one removes its row.
        return endClaim(handle, loginId);
    }
}

bool PgStorage::endClaim(qint32 handle, const QString &loginId)
{
    // A claim of an earlier session ended with it: this commit ends nothing.
    const Result ended = m_connection.write(
        "WITH ended AS (DELETE FROM task_claims WHERE id = $1 AND login_id = $2 "
        "RETURNING id, session_id) "
        "SELECT CASE WHEN session_id = $3 THEN pg_advisory_unlock($4, id) ELSE false END "
        "FROM ended",
        {handle, loginId, m_connection.sessionId(), m_libraryKey});
    return ended.rows() > 0 && ended.boolean(0, 0);
}

void PgStorage::renewClaims(const QString &loginId, qint32 leaseSeconds)
{
    // Only the claims of this session: one lost with an earlier session stays lost.
    m_connection.write(
        "UPDATE task_claims SET heartbeat = heartbeat + 1, lease_seconds = $1 "
        "WHERE login_id = $2 AND session_id = $3",
        {leaseSeconds, loginId, m_connection.sessionId()});
}

std::vector<TaskClaim> PgStorage::claims()
{
    // Each claim is judged once. Where this session may write, the abandoned
    // ones are released on the way; elsewhere they are only left out.
    const LapsedClaims lapsed(m_leases);
    const QByteArray released =
        mayOnlyRead() ? QByteArray()
                      : QByteArrayLiteral(", released AS (DELETE FROM task_claims WHERE id IN "
                                          "(SELECT id FROM judged WHERE abandoned))");
    const QByteArray sql =
        "WITH judged AS (SELECT id, function_code, user_name, computer, claimed_at, ledger_year, "
        "ledger_period, heartbeat, lease_seconds, " +
        m_connection.schema().toUtf8() +
        ".task_claim_abandoned($1::integer, id, session_id, heartbeat, $2::text, $3::integer[], "
        "$4::bigint[]) AS abandoned FROM task_claims)" +
        released +
        " SELECT id, function_code, user_name, computer, claimed_at, ledger_year, ledger_period, "
        "heartbeat, lease_seconds FROM judged WHERE NOT abandoned ORDER BY claimed_at, id";
    const Result rows = m_connection.exec(
        sql.constData(), {m_libraryKey, m_connection.sessionId(), lapsed.ids, lapsed.heartbeats});
    std::vector<TaskClaim> inUse;
    for (int row = 0; row < rows.rows(); ++row) {
        const auto id = qint32(rows.integer(row, 0));
        m_leases.lapsed(id, rows.integer(row, 7), rows.integer(row, 8));
        inUse.push_back({id, rows.text(row, 1), rows.text(row, 2), rows.text(row, 3),
                         QDateTime::fromSecsSinceEpoch(rows.integer(row, 4)),
                         qint32(rows.integer(row, 5)), qint32(rows.integer(row, 6))});
    }
    return inUse;
}

bool PgStorage::mayOnlyRead()
{
    return m_connection
        .exec(
            "SELECT current_setting('transaction_read_only') = 'on' OR "
            "NOT has_table_privilege('task_claims', 'DELETE')")
        .boolean(0, 0);
}

bool PgStorage::clearClaim(qint32 id)
{
    return m_connection.write("DELETE FROM task_claims WHERE id = $1 RETURNING id", {id}).rows() >
           0;
}

}  // namespace nivlo::ledger::storage::postgresql
