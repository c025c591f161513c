#include "nivlo/ledger/storage/postgresql/PgStorage.h"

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

PgStorage::PgStorage(const QString &url, Opening opening, Clocks clocks)
    : m_connection(url), m_leases(std::move(clocks.monotonicMs))
{
    if (m_connection.exec("SELECT current_schema() IS NULL").boolean(0, 0))
        raiseNoLibrary(url, QCoreApplication::translate(
                                "ledger", "连接的搜索路径(search_path)中没有存在的模式"));
    // One key per library (database and schema) for its advisory locks.
    m_libraryKey =
        qint32(m_connection.exec("SELECT hashtext(current_database() || '.' || current_schema())")
                   .integer(0, 0));
    if (opening == Opening::Existing)
        openExisting();
    else
        create(opening);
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

void PgStorage::create(Opening contents)
{
    WriteTransaction transaction(m_connection, m_libraryKey);
    m_connection.exec("SELECT pg_advisory_xact_lock($1)", {qint64(m_libraryKey)});
    if (libraryVersion() >= 0)
        raiseLibraryExists(m_connection.location());
    migrateFrom(0);
    if (contents != Opening::NewEmpty)
        fillNewLibrary();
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

void PgStorage::fillNewLibrary()
{
    fillStandardLibrary(
        [this](const QString &name) {
            return m_connection
                .exec("INSERT INTO explanation_groups (name) VALUES ($1) RETURNING id", {name})
                .integer(0, 0);
        },
        [this](const StandardGroup::Entry &entry, qint64 groupId) {
            m_connection.exec("INSERT INTO explanations (code, text, group_id) VALUES ($1, $2, $3)",
                              {entry.code, entry.text, groupId});
        });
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

void PgStorage::requireExplanationUnchanged(qint32 id, qint64 seenVersion)
{
    const Result current =
        m_connection.exec("SELECT version, code, text FROM explanations WHERE id = $1", {id});
    if (current.rows() == 0)
        raiseExplanationGone(id);
    if (changedSince(seenVersion, current.integer(0, 0)))
        raiseChangedMeanwhile(current.text(0, 1), current.text(0, 2));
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
    if (exists("SELECT 1 FROM explanations WHERE code = $1 AND id <> $2", {code, exceptId}))
        raiseDuplicateCode(code);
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
                                      const std::optional<ClaimFence> &fence)
{
    WriteTransaction transaction(m_connection, m_libraryKey);
    requireFence(fence);
    requireGroup(explanation.groupId);
    requireUniqueCode(explanation.code, 0);
    const auto id = qint32(m_connection
                               .exec("INSERT INTO explanations (code, text, group_id, is_collect) "
                                     "VALUES ($1, $2, $3, $4) RETURNING id",
                                     {explanation.code, explanation.text, explanation.groupId,
                                      qint32(explanation.collect)})
                               .integer(0, 0));
    transaction.commit();
    return id;
}

void PgStorage::doUpdateExplanation(const Explanation &explanation,
                                    const std::optional<ClaimFence> &fence)
{
    WriteTransaction transaction(m_connection, m_libraryKey);
    requireFence(fence);
    requireExplanationUnchanged(explanation.id, explanation.version);
    requireGroup(explanation.groupId);
    requireUniqueCode(explanation.code, explanation.id);
    writeExplanation(explanation);
    transaction.commit();
}

void PgStorage::doDeleteExplanation(qint32 id,
                                    const std::optional<ClaimFence> &fence,
                                    qint64 seenVersion)
{
    WriteTransaction transaction(m_connection, m_libraryKey);
    requireFence(fence);
    if (seenVersion > 0)
        requireExplanationUnchanged(id, seenVersion);
    if (m_connection.exec("DELETE FROM explanations WHERE id = $1 RETURNING id", {id}).rows() == 0)
        raiseExplanationGone(id);
    transaction.commit();
}

qint32 PgStorage::doCreateGroup(const QString &name)
{
    WriteTransaction transaction(m_connection, m_libraryKey);
    requireUniqueGroupName(name, 0);
    const qint32 id = insertGroup(name);
    transaction.commit();
    return id;
}

void PgStorage::doRenameGroup(qint32 id, const QString &name, qint64 seenVersion)
{
    WriteTransaction transaction(m_connection, m_libraryKey);
    requireGroupUnchanged(id, seenVersion);
    requireUniqueGroupName(name, id);
    m_connection.exec(
        "UPDATE explanation_groups SET name = $1, version = version + 1 WHERE id = $2",
        {name, id});
    transaction.commit();
}

void PgStorage::doDeleteGroup(qint32 id, qint64 seenVersion)
{
    WriteTransaction transaction(m_connection, m_libraryKey);
    const QString name = requireGroupUnchanged(id, seenVersion);
    if (exists("SELECT 1 FROM explanations WHERE group_id = $1 LIMIT 1", {id}))
        raiseGroupInUse(name);
    removeGroup(id);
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

void PgStorage::insertExplanation(const Explanation &explanation)
{
    m_connection.exec(
        "INSERT INTO explanations (code, text, group_id, is_collect) VALUES ($1, $2, $3, $4)",
        {explanation.code, explanation.text, explanation.groupId, qint32(explanation.collect)});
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
