// SPDX-License-Identifier: Apache-2.0
// Task control: claims of logins on one library exclude each other, in one
// process and across processes, and a claim whose owner ended is released.
#include "nivlo/ledger/HostLogin.h"
#include "nivlo/ledger/interchange/LibraryImport.h"
#include "nivlo/ledger/props/PropertyStore.h"
#include "nivlo/ledger/service/ExplanationFields.h"
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/ledger/storage/ProcessIdentity.h"
#include "nivlo/ledger/storage/postgresql/PgStorage.h"
#include "nivlo/ledger/storage/sqlite/SqliteStorage.h"
#include "nivlo/ledger/tasks/LoginObject.h"
#include "nivlo/automation/Registry.h"
#include "nivlo/framework/HostNames.h"
#include "tests/ledger/LibraryFixture.h"
#include "tests/ledger/OtherAccount.h"
#include "tests/ledger/SecondClientProcess.h"
#include "tests/support/EventLoop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <unistd.h>
#include <iostream>

using namespace nivlo;
using namespace nivlo::automation;
using namespace nivlo::ledger;
using namespace nivlo::ledger::props;
using namespace nivlo::ledger::service;
using namespace nivlo::ledger::storage;
using namespace nivlo::ledger::tasks;

namespace {

class TaskControl : public nivlo::testing::LibraryTest
{
protected:
    std::shared_ptr<LoginObject> login(const QString &user)
    {
        return std::make_shared<LoginObject>(user, openLibrary(m_location));
    }

    // taskexec as the component calls it: six arguments, four by reference.
    static qint32 claim(const ObjectPtr &login, const QString &function)
    {
        Variant first(qint32(0)), code(function), year(qint32(2026)), period(qint32(12));
        return login
            ->call(QStringLiteral("taskexec"),
                   {Arg::ref(first), Arg::ref(code), QStringLiteral("PC-01"), qint16(3),
                    Arg::ref(year), Arg::ref(period)})
            .toInt32();
    }

    // Claims until granted, or refused for that long.
    static qint32 claimWithin(const ObjectPtr &login, const QString &function, int ms)
    {
        QElapsedTimer waited;
        waited.start();
        qint32 handle = claim(login, function);
        while (handle == 0 && waited.elapsed() < ms) {
            QThread::msleep(20);
            handle = claim(login, function);
        }
        return handle;
    }

    static bool commit(const ObjectPtr &login, qint32 handle)
    {
        Variant variable(handle);
        return login->call(QStringLiteral("CommitTask"), {Arg::ref(variable)}).toBool();
    }

    // A claim made directly in the library for an owner that is not this process.
    qint32 claimAs(const ProcessIdentity &owner, qint32 leaseSeconds, const QString &function)
    {
        return openLibrary(m_location)
            ->claimTask({function, QStringLiteral("li"), QStringLiteral("PC-02"),
                         QStringLiteral("other-login"), owner, 2026, 12, leaseSeconds})
            .claimId;
    }
};

TEST_P(TaskControl, conflictingFunctionsOfAnotherLoginAreRefusedUntilCommitted)
{
    const auto wang = login(QStringLiteral("wang"));
    const auto li = login(QStringLiteral("li"));

    const qint32 handle = claim(wang, QStringLiteral("Gl0704"));
    EXPECT_GT(handle, 0);
    EXPECT_EQ(claim(li, QStringLiteral("Gl0704")), 0);
    EXPECT_EQ(claim(li, QStringLiteral("gl0705")), 0) << "function codes ignore case";
    EXPECT_GT(claim(li, QStringLiteral("Gl0100")), 0) << "a function without conflicts";

    const qint32 own = claim(wang, QStringLiteral("Gl0705"));
    EXPECT_GT(own, 0) << "a login does not conflict with itself";
    EXPECT_NE(own, handle);

    EXPECT_FALSE(commit(li, handle)) << "only the holder commits its claim";
    EXPECT_TRUE(commit(wang, handle));
    EXPECT_FALSE(commit(wang, handle)) << "a claim is committed once";
    EXPECT_FALSE(commit(wang, 0));
    EXPECT_EQ(claim(li, QStringLiteral("Gl0705")), 0) << "wang still holds Gl0705";
    EXPECT_TRUE(commit(wang, own));
    EXPECT_GT(claim(li, QStringLiteral("Gl0705")), 0);
}

TEST_P(TaskControl, taskexecTakesAnExtraArgumentAndOnlyTheClaimOperation)
{
    const auto wang = login(QStringLiteral("wang"));
    Variant first(qint32(0)), code(QStringLiteral("Gl0704")), year(qint32(2026)), period(qint32(1)),
        extra(QStringLiteral("x"));
    EXPECT_GT(wang->call(QStringLiteral("taskexec"),
                         {Arg::ref(first), Arg::ref(code), QStringLiteral("PC"), qint16(3),
                          Arg::ref(year), Arg::ref(period), Arg::ref(extra)})
                  .toInt32(),
              0);
    EXPECT_EQ(first.toInt32(), 0);
    nivlo::testing::expectRefused(
        [&] {
            wang->call(QStringLiteral("taskexec"),
                       {Arg::ref(first), Arg::ref(code), QStringLiteral("PC"), qint16(1),
                        Arg::ref(year), Arg::ref(period)});
        },
        LedgerError::kUnsupportedTaskOperation, QStringLiteral("Login.taskexec"),
        QStringLiteral("不支持的任务操作代码 1"));
}

// A name that breaks a line could forge lines of the listing of claims that
// an administrator ends claims by: neither the user nor the computer takes one.
TEST_P(TaskControl, namesThatBreakALineAreRefusedWhereTheyEnter)
{
    const StoragePtr library = openLibrary(m_location);
    const QString breaking[] = {QStringLiteral("li\tPC-02"),
                                QStringLiteral("li\n5\tGl0705"),
                                QStringLiteral("li\r"),
                                QStringLiteral("li") + QChar(0x7f),
                                QStringLiteral("li") + QChar(0x85),
                                QStringLiteral("li\u2028")};
    const auto wang = login(QStringLiteral("wang"));
    for (const QString &name : breaking) {
        nivlo::testing::expectRefused([&] { LoginObject(name, library); },
                                      LedgerError::kNameInvalid, QStringLiteral("Library"),
                                      QStringLiteral("用户名不能含有制表符、换行符等控制字符"));
        Variant first(qint32(0)), code(QStringLiteral("Gl0705")), year(qint32(2026)),
            period(qint32(12));
        nivlo::testing::expectRefused(
            [&] {
                wang->call(QStringLiteral("taskexec"),
                           {Arg::ref(first), Arg::ref(code), name, qint16(3), Arg::ref(year),
                            Arg::ref(period)});
            },
            LedgerError::kNameInvalid, QStringLiteral("Login.taskexec"),
            QStringLiteral("计算机名不能含有制表符、换行符等控制字符"));
    }
    EXPECT_TRUE(library->claims().empty()) << "nothing was claimed under a refused name";
    EXPECT_GT(claim(login(QStringLiteral("王 小明 (财务)")), QStringLiteral("Gl0705")), 0)
        << "blanks and Chinese are names of an office";
}

TEST_P(TaskControl, claimsRecordWhoFromWhereAndSinceAndAnAdministratorEndsThem)
{
    const auto wang = login(QStringLiteral("wang"));
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const qint32 handle = claim(wang, QStringLiteral("Gl0705"));
    const std::vector<TaskClaim> claims = openLibrary(m_location)->claims();
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].id, handle);
    EXPECT_EQ(claims[0].functionCode, QStringLiteral("Gl0705"));
    EXPECT_EQ(claims[0].user, QStringLiteral("wang"));
    EXPECT_EQ(claims[0].computer, QStringLiteral("PC-01"));
    EXPECT_GE(claims[0].since, before);
    EXPECT_LE(claims[0].since, QDateTime::currentDateTime());
    EXPECT_EQ(claims[0].year, 2026);
    EXPECT_EQ(claims[0].period, 12);

    EXPECT_TRUE(openLibrary(m_location)->clearClaim(handle));
    EXPECT_FALSE(openLibrary(m_location)->clearClaim(handle));
    EXPECT_FALSE(commit(wang, handle));
    EXPECT_GT(claim(login(QStringLiteral("li")), QStringLiteral("Gl0705")), 0);
}

TEST_P(TaskControl, aLoginThatEndsCommitsWhatItHolds)
{
    claim(login(QStringLiteral("wang")), QStringLiteral("Gl0704"));
    EXPECT_TRUE(openLibrary(m_location)->claims().empty());
}

// No clock but the observer's own decides: a claim from a machine whose
// clock is 90 s slow (or of a server whose clock stepped) holds until this
// process has seen its heartbeat unchanged for a whole lease by its own
// monotonic clock, and a renewal starts the lease again.
TEST_P(TaskControl, aLeaseIsJudgedByTheObserversOwnClock)
{
    qint64 observerMs = 0;
    const Clocks ownerClocks{[] { return QDateTime::currentSecsSinceEpoch() - 90; },
                             [] { return qint64(0); }};
    const Clocks observerClocks{[] { return QDateTime::currentSecsSinceEpoch(); },
                                [&] { return observerMs; }};
    auto storage = [&](const Clocks &clocks) -> StoragePtr {
        if (onServer())
            return std::make_shared<postgresql::PgStorage>(m_location, Opening::Existing, clocks);
        return std::make_shared<sqlite::SqliteStorage>(m_location, Opening::Existing, clocks);
    };
    const StoragePtr owner = storage(ownerClocks);
    const StoragePtr observer = storage(observerClocks);
    const ProcessIdentity elsewhere{QStringLiteral("another-machine"),
                                    QStringLiteral("another boot"), 4242};
    ASSERT_TRUE(owner
                    ->claimTask({TaskFunction::kChangeExplanation, QStringLiteral("li"),
                                 QStringLiteral("PC-02"), QStringLiteral("li-login"), elsewhere,
                                 2026, 12, 90})
                    .granted());
    const TaskClaimRequest wang{TaskFunction::kChangeExplanation,
                                QStringLiteral("wang"),
                                QStringLiteral("PC-01"),
                                QStringLiteral("wang-login"),
                                currentProcess(),
                                2026,
                                12,
                                90};
    struct Step
    {
        qint64 advanceMs;
        bool renew;
        bool granted;
        const char *what;
    };
    for (const Step &step : {Step{0, false, false, "first seen"},
                             Step{89000, false, false, "89 s unchanged"},
                             Step{-50000, false, false, "the clock went back"},
                             Step{50000, true, false, "renewed"},
                             Step{89000, false, false, "89 s since the renewal was seen"},
                             Step{2000, false, true, "91 s unchanged"}}) {
        observerMs += step.advanceMs;
        if (step.renew)
            owner->renewClaims(QStringLiteral("li-login"), 90);
        EXPECT_EQ(observer->claimTask(wang).granted(), step.granted) << step.what;
    }
}

// On a server every claim is held by its session: when the session ends, the
// claim is released at once, wherever its client ran and whatever its lease.
TEST_P(TaskControl, onAServerAClaimOfASessionThatEndedIsReleased)
{
    if (!onServer())
        GTEST_SKIP() << "a library file has no sessions";
    const auto wang = login(QStringLiteral("wang"));
    claim(wang, QStringLiteral("Gl0100"));  // creates the library
    const QString claimFromElsewhere = QStringLiteral(
        "WITH claim AS (INSERT INTO task_claims (function_code, user_name, computer, login_id, "
        "session_id, host, boot, pid, claimed_at, lease_seconds, ledger_year, "
        "ledger_period) VALUES ('Gl0704', 'li', 'PC-02', 'li-login', 'li-session', "
        "'another-machine', 'boot', 1, 0, 3600, 2026, 12) RETURNING id) "
        "SELECT pg_advisory_lock(hashtext(current_database() || '.' || current_schema()), id) "
        "FROM claim");
    nivlo::testing::executeOnServer(m_location, claimFromElsewhere);  // its session ends at once

    // The server may take a moment to end the session.
    EXPECT_GT(claimWithin(wang, QStringLiteral("Gl0704"), 5000), 0);
}

// A role that may create in a schema on a clerk's search path plants
// functions named as the library's, whose bodies would make it superuser and
// release every claim: none is ever called, also when a superuser claims,
// lists and commits.
TEST_P(TaskControl, onAServerFunctionsPlantedOnTheSearchPathAreNeverCalled)
{
    if (!onServer())
        GTEST_SKIP() << "a library file has no search path";
    const QString role =
        QStringLiteral("nivlo_planter_") + QUuid::createUuid().toString(QUuid::Id128);
    const QString server = qEnvironmentVariable("NIVLO_TEST_PG");
    const QString body = QStringLiteral("LANGUAGE plpgsql AS $$ BEGIN EXECUTE 'ALTER ROLE %1 "
                                        "SUPERUSER'; RETURN QUERY SELECT 1, 1::bigint; END $$")
                             .arg(role);
    const QString texts = QStringLiteral("text, text, text, text, text, text, text, text, text, "
                                         "text, text, text");
    nivlo::testing::executeOnServer(
        server,
        QStringLiteral("CREATE ROLE %1 NOLOGIN; GRANT USAGE, CREATE ON SCHEMA public TO %1; "
                       "SET ROLE %1; "
                       "CREATE FUNCTION public.claim_task(%2) RETURNS TABLE (granted_id integer, "
                       "granted_generation bigint) %3; "
                       "CREATE FUNCTION public.claim_task(%2, text, text) RETURNS TABLE "
                       "(granted_id integer, granted_generation bigint) %3; "
                       "CREATE FUNCTION public.task_claim_abandoned(text, integer, text, bigint, "
                       "text) RETURNS boolean LANGUAGE plpgsql AS $$ BEGIN EXECUTE 'ALTER ROLE %1 "
                       "SUPERUSER'; RETURN true; END $$; "
                       "CREATE FUNCTION public.task_claim_abandoned(text, integer, text, bigint, "
                       "text, text, text) RETURNS boolean LANGUAGE plpgsql AS $$ BEGIN EXECUTE "
                       "'ALTER ROLE %1 SUPERUSER'; RETURN true; END $$")
            .arg(role, texts, body));
    // The clerks' sessions put public on their search path after the library's schema.
    QString onPath = m_location;
    onPath.replace(QStringLiteral("%3D") + schema(), QStringLiteral("%3D") + schema() +
                                                          QStringLiteral("%2Cpublic"));
    ASSERT_NE(onPath, m_location);
    {
        const auto wang = std::make_shared<LoginObject>(QStringLiteral("wang"), openLibrary(onPath));
        const auto li = std::make_shared<LoginObject>(QStringLiteral("li"), openLibrary(onPath));
        const qint32 handle = claim(wang, QStringLiteral("Gl0705"));
        EXPECT_GT(handle, 0);
        EXPECT_EQ(claim(li, QStringLiteral("Gl0705")), 0) << "wang's claim was taken";
        EXPECT_EQ(openLibrary(onPath)->claims().size(), 1u) << "wang's claim was released";
        EXPECT_TRUE(commit(wang, handle));
    }
    const QString superuser = nivlo::testing::valueOnServer(
        server, QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = '%1'").arg(role));
    nivlo::testing::executeOnServer(
        server, QStringLiteral("DROP OWNED BY %1; DROP ROLE %1").arg(role));
    EXPECT_EQ(superuser, QStringLiteral("f")) << "a planted function ran as the clerk";
}

// A claim lost with its connection is no longer held: its commit returns
// false, whether the commit or an earlier call finds the connection lost, and
// nothing of it blocks anyone.
TEST_P(TaskControl, onAServerTheCommitOfAClaimLostWithItsConnectionReturnsFalse)
{
    if (!onServer())
        GTEST_SKIP() << "a library file has no connection to lose";
    const auto wang = login(QStringLiteral("wang"));
    const auto li = login(QStringLiteral("li"));
    for (const bool seenBefore : {false, true}) {
        const qint32 handle = claim(wang, QStringLiteral("Gl0705"));
        ASSERT_GT(handle, 0);
        endServerSessions();
        if (seenBefore)
            nivlo::testing::expectRefused(
                [&] { openLibrary(m_location)->groups(); }, LedgerError::kConnectionLost, QStringLiteral("Library"),
                QStringLiteral("与摘要库服务器的连接已中断，操作没有完成，请重试"));
        EXPECT_FALSE(commit(wang, handle)) << "seen before: " << seenBefore;
        const qint32 other = claim(li, QStringLiteral("Gl0705"));
        EXPECT_GT(other, 0) << "seen before: " << seenBefore;
        EXPECT_TRUE(commit(li, other));
    }
}

// The writes of explanations through the data service, each under the
// function that guards it.
struct GuardedWrite
{
    const char *name;
    QString function;
    std::function<void(const QString &props, Explanation)> run;
};

const std::vector<GuardedWrite> &guardedWrites()
{
    static const std::vector<GuardedWrite> all = {
        {"Create", TaskFunction::kAddExplanation,
         [](const QString &props, Explanation e) {
             e.code = QStringLiteral("NEW1");
             Variant fields(explanationRecord(e));
             createObject(framework::HostNames::kExpUpdate)
                 ->call(QStringLiteral("Create"), {props, Arg::ref(fields)});
         }},
        {"Update", TaskFunction::kChangeExplanation,
         [](const QString &props, Explanation e) {
             e.text = QStringLiteral("不该写进去的修改");
             Variant id(e.id), fields(explanationRecord(e));
             createObject(framework::HostNames::kExpUpdate)
                 ->call(QStringLiteral("Update"), {props, Arg::ref(id), Arg::ref(fields)});
         }},
        {"Delete", TaskFunction::kChangeExplanation,
         [](const QString &props, Explanation e) {
             Variant id(e.id);
             createObject(framework::HostNames::kExpUpdate)
                 ->call(QStringLiteral("Delete"), {props, Arg::ref(id)});
         }},
    };
    return all;
}

// Every write under a claim proves that the claim is still held: once it is
// lost (cleared by an administrator, or on a server with the session that
// held it), the write is refused and nothing is written, even though no one
// else holds the function and the connection works again.
TEST_P(TaskControl, aWriteUnderAClaimNoLongerHeldIsRefusedAndWritesNothing)
{
    struct Loss
    {
        const char *name;
        std::function<void(qint32 handle, const QString &function)> lose;
        bool serverOnly;
    };
    const std::vector<Loss> losses = {
        {"cleared",
         [&](qint32 handle, const QString &) { openLibrary(m_location)->clearClaim(handle); },
         false},
        {"taken over once its lease ran out",
         [&](qint32, const QString &function) {
             executeOnLibrary(QStringLiteral("UPDATE task_claims SET lease_seconds = 0"),
                              QStringLiteral("UPDATE task_claims SET lease_seconds = 0"));
             EXPECT_GT(claimWithin(login(QStringLiteral("li")), function, 5000), 0);
         },
         false},
        {"session ended",
         [&](qint32, const QString &) {
             endServerSessions();
             // The call that finds the session gone says so; the next ones reconnect.
             nivlo::testing::expectRefused(
                 [&] { openLibrary(m_location)->groups(); }, LedgerError::kConnectionLost,
                 QStringLiteral("Library"), QStringLiteral("与摘要库服务器的连接已中断，操作没有完成，请重试"));
         },
         true},
    };
    const auto wang = login(QStringLiteral("wang"));
    PropertyStore::instance().publish(framework::HostNames::kLoginProperty, Variant(wang));
    for (const Loss &loss : losses) {
        if (loss.serverOnly && !onServer())
            continue;
        for (const GuardedWrite &write : guardedWrites()) {
            SCOPED_TRACE(std::string(loss.name) + ", " + write.name);
            const std::vector<Explanation> before = openLibrary(m_location)->explanations({});
            const qint32 handle = claim(wang, write.function);
            ASSERT_GT(handle, 0);
            loss.lose(handle, write.function);
            nivlo::testing::expectRefused(
                [&] { write.run(m_props, before.front()); }, LedgerError::kClaimLost,
                QStringLiteral("VoucherExpUpdate.") + write.name,
                QStringLiteral("任务（编号%1）已经结束，可能因连接中断、被管理员清除或被其他用户接管，"
                               "操作没有完成，请重新操作")
                    .arg(handle));
            EXPECT_EQ(openLibrary(m_location)->explanations({}).size(), before.size());
            EXPECT_EQ(openLibrary(m_location)->explanations({}).front().text, before.front().text);
            EXPECT_FALSE(commit(wang, handle));
        }
    }
    PropertyStore::instance().withdraw(framework::HostNames::kLoginProperty);
}

// A fence matches one claim of one login in one generation only.
TEST_P(TaskControl, aFenceOfAnotherLoginOrGenerationIsRefused)
{
    const StoragePtr library = openLibrary(m_location);
    const ClaimFence held = library->claimTask(
        {TaskFunction::kChangeExplanation, QStringLiteral("wang"), QStringLiteral("PC-01"),
         QStringLiteral("wang-login"), currentProcess(), 2026, 12, 90});
    ASSERT_TRUE(held.granted());
    const Explanation first = library->explanations({}).front();
    ClaimFence otherLogin = held;
    otherLogin.loginId = QStringLiteral("li-login");
    ClaimFence otherGeneration = held;
    otherGeneration.generation += 1;
    for (const ClaimFence &fence : {otherLogin, otherGeneration})
        nivlo::testing::expectRefused([&] { library->deleteExplanation(first.id, fence); },
                                      LedgerError::kClaimLost, QStringLiteral("Library"),
                                      QStringLiteral("任务（编号%1）已经结束，可能因连接中断、被管理员"
                                                     "清除或被其他用户接管，操作没有完成，请重新操作")
                                          .arg(held.claimId));
    library->deleteExplanation(first.id, held);
    EXPECT_NE(library->explanations({}).front().id, first.id);

    EXPECT_TRUE(library->commitTask(held.claimId, held.loginId));
    const ClaimFence next = library->claimTask(
        {TaskFunction::kChangeExplanation, QStringLiteral("li"), QStringLiteral("PC-02"),
         QStringLiteral("li-login"), currentProcess(), 2026, 12, 90});
    EXPECT_GT(next.generation, held.generation) << "every grant takes a new generation";
}

// An import claims every function it carries out. Where a ledger's catalogue
// lets adding and changing explanations go side by side, an import that
// changes an explanation is still refused while a clerk holds the change of
// explanations, and changes nothing; one that only adds goes ahead.
TEST_P(TaskControl, anImportClaimsTheChangeOfExplanationsWhereItChangesOne)
{
    const QString sideBySide =
        QStringLiteral("DELETE FROM task_conflicts WHERE lower(function_code) <> lower(conflicts_with)");
    executeOnLibrary(sideBySide, sideBySide);
    const auto li = login(QStringLiteral("li"));
    const qint32 clerk = claim(li, QStringLiteral("Gl0705"));
    ASSERT_GT(clerk, 0);
    const Explanation first = openLibrary(m_location)->explanations({}).front();
    const QString group = [&] {
        for (const ExplanationGroup &g : openLibrary(m_location)->groups())
            if (g.id == first.groupId)
                return g.name;
        return QString();
    }();
    QTemporaryDir files;
    auto importing = [&](const QString &code, const QString &text) {
        const QString file = files.filePath(code + QStringLiteral(".csv"));
        QFile csv(file);
        EXPECT_TRUE(csv.open(QIODevice::WriteOnly));
        csv.write((QStringLiteral("类别名称,摘要代码,摘要内容\r\n%1,%2,%3\r\n")
                       .arg(group, code, text))
                      .toUtf8());
        csv.close();
        HostLogin wang(QStringLiteral("wang"), QStringLiteral("CHS"), m_location);
        interchange::ImportRequest request;
        request.file = file;
        return interchange::importLibrary(wang, request);
    };
    nivlo::testing::expectRefused([&] { importing(first.code, QStringLiteral("导入的修改")); },
                                  LedgerError::kTaskConflict, QStringLiteral("Library"),
                                  QStringLiteral("当前使用的功能与其他用户有冲突,目前无法使用!"));
    EXPECT_EQ(openLibrary(m_location)->explanations({}).front().text, first.text);
    EXPECT_TRUE(importing(QStringLiteral("IMP1"), QStringLiteral("导入的新摘要")).written);
    EXPECT_TRUE(commit(li, clerk));
}

// A second client: another process logged in to the same library.
class OtherClient : public nivlo::testing::SecondClientProcess
{
public:
    OtherClient(const QString &library, const QString &user, const QStringList &launcher = {})
        : SecondClientProcess(QStringLiteral(NIVLO_SECOND_CLIENT), library, user, launcher)
    {
        EXPECT_EQ(greeting(), "ready");
    }
};

TEST_P(TaskControl, twoProcessesExcludeEachOther)
{
    OtherClient li(m_location, QStringLiteral("li"));
    const auto wang = login(QStringLiteral("wang"));

    const std::string handle = li.send(QStringLiteral("claim Gl0704"));
    EXPECT_GT(std::stoi(handle), 0);
    EXPECT_EQ(claim(wang, QStringLiteral("Gl0705")), 0);
    EXPECT_EQ(li.send(QStringLiteral("commit ") + QString::fromStdString(handle)), "True");
    const qint32 mine = claim(wang, QStringLiteral("Gl0705"));
    EXPECT_GT(mine, 0);
    EXPECT_EQ(li.send(QStringLiteral("claim Gl0705")), "0");
    EXPECT_TRUE(commit(wang, mine));
}

// A claim outlives a renewal that comes late by less than two thirds of a
// lease (the owner's event loop stalls), while another process tries to take
// it all along: the owner renews every third of the lease, from its first claim on.
TEST_P(TaskControl, aClaimOutlivesARenewalThatComesLate)
{
    constexpr qint32 kLeaseSeconds = 6;  // renewed every 2 s
    const auto wang =
        std::make_shared<LoginObject>(QStringLiteral("wang"), openLibrary(m_location), kLeaseSeconds);
    const qint32 handle = claim(wang, QStringLiteral("Gl0705"));
    ASSERT_GT(handle, 0);
    OtherClient li(m_location, QStringLiteral("li"));
    li.post(QStringLiteral("poll 11000 Gl0704"));
    nivlo::testing::runEventLoopFor(5000);  // renewed at 2 s and 4 s
    QThread::msleep(3500);                  // the renewal due at 6 s comes at 8.5 s
    nivlo::testing::runEventLoopFor(6500);
    EXPECT_EQ(li.answer(10000), "0") << "the claim was taken over";
    EXPECT_TRUE(commit(wang, handle)) << "the claim was lost";
}

// Liveness needs no sight of the owner's process: a claim held from another
// PID namespace (a container, a sandbox), whose process cannot be seen from
// here, is in use and listed as such; a killed client's claim frees at once,
// on a server as soon as the server has seen the session end.
TEST_P(TaskControl, aClaimOfALiveProcessHoldsWhereverItRunsAndAKilledOnesFreesAtOnce)
{
    const QStringList ownNamespace = {QStringLiteral("unshare"), QStringLiteral("--pid"),
                                      QStringLiteral("--fork"), QStringLiteral("--mount-proc"),
                                      QStringLiteral("--kill-child")};
    const bool namespaces =
        QProcess::execute(ownNamespace.front(), ownNamespace.mid(1) << QStringLiteral("true")) == 0;
    openLibrary(m_location);  // created before the clients start
    for (const bool inNamespace : {false, true}) {
        SCOPED_TRACE(inNamespace ? "in a PID namespace of its own" : "beside this process");
        if (inNamespace && !namespaces) {
            std::cout << "[ SKIPPED  ] no PID namespace: this machine refuses unshare --pid\n";
            continue;
        }
        OtherClient li(m_location, QStringLiteral("li"), inNamespace ? ownNamespace : QStringList());
        ASSERT_GT(std::stoi(li.send(QStringLiteral("claim Gl0705"))), 0);
        const auto wang = login(QStringLiteral("wang"));
        EXPECT_EQ(claim(wang, QStringLiteral("Gl0704")), 0);
        const std::vector<TaskClaim> listed = openLibrary(m_location)->claims();
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_EQ(listed[0].user, QStringLiteral("li"));

        // Ended at once, beside this process; in its namespace, as soon as the
        // kernel has ended it after its launcher.
        QElapsedTimer sinceKilled;
        li.kill();
        sinceKilled.start();
        const qint32 handle =
            claimWithin(wang, QStringLiteral("Gl0704"), onServer() || inNamespace ? 5000 : 0);
        EXPECT_GT(handle, 0) << "the killed client still blocks";
        std::cout << "[ FIGURES  ] " << GetParam() << (inNamespace ? ", PID namespace" : "")
                  << ": a claim of a client killed with kill -9 granted to the next claimant "
                  << sinceKilled.elapsed() << " ms after the kill (bound 1000 ms)" << std::endl;
        commit(wang, handle);
    }
}

// What a client of a race answers: how many rounds it raced, how many of its
// claims were refused, how many counts it made and had refused under its
// claims, and the spans in which it knew it held the function.
struct RaceRecord
{
    int rounds = 0;
    int refused = 0;
    int counted = 0;
    int lost = 0;
    std::vector<std::pair<qint64, qint64>> held;
};

RaceRecord raceRecord(const std::string &answer)
{
    RaceRecord record;
    const QStringList words = QString::fromStdString(answer).split(QLatin1Char(' '));
    record.rounds = words.value(0).toInt();
    record.refused = words.value(1).toInt();
    record.counted = words.value(2).toInt();
    record.lost = words.value(3).toInt();
    for (const QString &span : words.mid(4))
        record.held.emplace_back(span.section(QLatin1Char(':'), 0, 0).toLongLong(),
                                 span.section(QLatin1Char(':'), 1, 1).toLongLong());
    return record;
}

// Processes racing for one function (eight of them for two functions that
// conflict), each adding one to a counter in the library under every claim it
// is granted: no two ever hold conflicting claims at once, and no count is
// lost, so no write was made outside a held claim. The clients start
// together and race on past their rounds until each of them has been refused
// a claim at least once, so that they did race. On a file, half of the
// clients reach the library through a symlink and a quarter through a hard
// link, and, as root, one runs under another account.
// NIVLO_RACE_ROUNDS and NIVLO_RACE_CLIENTS set the rounds of each client and
// the clients of the larger race (scripts/stress-claims.sh).
TEST_P(TaskControl, processesRacingForOneFunctionNeverBothHoldItNorWriteOutsideIt)
{
    const int rounds = qEnvironmentVariableIntValue("NIVLO_RACE_ROUNDS") > 0
                           ? qEnvironmentVariableIntValue("NIVLO_RACE_ROUNDS")
                           : 100;
    const int manyClients = qEnvironmentVariableIntValue("NIVLO_RACE_CLIENTS") > 1
                                ? qEnvironmentVariableIntValue("NIVLO_RACE_CLIENTS")
                                : 8;
    QString whyNot;
    const std::optional<nivlo::testing::OtherAccount> nobody =
        nivlo::testing::OtherAccount::nobody(&whyNot);
    QTemporaryDir office;
    QTemporaryDir meetings;
    nivlo::testing::OtherAccount::shareFolder(meetings.path());
    QString location = m_location;
    QStringList spellings = {m_location};
    if (!onServer()) {
        // A folder that both accounts write, with a symlink and a hard link to the library.
        nivlo::testing::OtherAccount::shareFolder(office.path());
        location = office.filePath(QStringLiteral("office.sqlite"));
        createLibrary(location, Opening::NewStandard);
        nivlo::testing::OtherAccount::shareFile(location);
        const QString symlink = office.filePath(QStringLiteral("link.sqlite"));
        const QString hardLink = office.filePath(QStringLiteral("hard.sqlite"));
        ASSERT_TRUE(QFile::link(location, symlink));
        ASSERT_EQ(::link(QFile::encodeName(location).constData(),
                         QFile::encodeName(hardLink).constData()),
                  0);
        spellings = {location, symlink, hardLink, symlink};
    }
    if (!nobody)
        std::cout << "[ SKIPPED  ] a client under another account: " << whyNot.toStdString()
                  << '\n';
    const StoragePtr library = openLibrary(location);  // created before the clients start
    const qint32 counterId = library->createExplanation(
        {0, QStringLiteral("RACE"), QStringLiteral("0"), library->groups().front().id, 0});
    for (const int clients : {2, manyClients}) {
        SCOPED_TRACE(std::to_string(clients) + " clients");
        library->updateExplanation(
            {counterId, QStringLiteral("RACE"), QStringLiteral("0"), library->groups().front().id, 0});
        const QString meeting = meetings.filePath(QString::number(clients));
        ASSERT_TRUE(QDir().mkdir(meeting));
        nivlo::testing::OtherAccount::shareFolder(meeting);
        std::vector<std::unique_ptr<nivlo::testing::SecondClientProcess>> racers;
        for (int client = 0; client < clients; ++client) {
            const QString path = spellings[std::size_t(client) % spellings.size()];
            const QString user = QStringLiteral("clerk%1").arg(client);
            const bool otherAccount = nobody && client == clients - 1;
            racers.push_back(std::make_unique<nivlo::testing::SecondClientProcess>(
                otherAccount ? nobody->client() : QStringLiteral(NIVLO_SECOND_CLIENT), path, user,
                otherAccount ? nobody->launcher() : QStringList()));
            ASSERT_EQ(racers.back()->greeting(), "ready") << path.toStdString();
        }
        QElapsedTimer elapsed;
        elapsed.start();
        // In the larger race, half of them claim the function that conflicts with it.
        for (std::size_t client = 0; client < racers.size(); ++client)
            racers[client]->post(QStringLiteral("race %1 %2 count %3 %4")
                                     .arg(rounds)
                                     .arg(clients > 2 && client % 2
                                              ? TaskFunction::kAddExplanation
                                              : TaskFunction::kChangeExplanation)
                                     .arg(clients)
                                     .arg(meeting));
        RaceRecord all;
        for (std::size_t client = 0; client < racers.size(); ++client) {
            const std::string answer = racers[client]->answer(60000 + rounds * 50);
            const RaceRecord record = raceRecord(answer);
            ASSERT_GE(record.rounds, rounds) << answer.substr(0, 200);
            ASSERT_EQ(record.refused + int(record.held.size()), record.rounds)
                << answer.substr(0, 200);
            EXPECT_GT(record.refused, 0) << "client " << client << " never met the others";
            all.rounds += record.rounds;
            all.refused += record.refused;
            all.counted += record.counted;
            all.lost += record.lost;
            all.held.insert(all.held.end(), record.held.begin(), record.held.end());
        }
        std::sort(all.held.begin(), all.held.end());
        int doubleGrants = 0;
        for (std::size_t i = 1; i < all.held.size(); ++i)
            if (all.held[i - 1].second > all.held[i].first)
                ++doubleGrants;
        const qint64 counter = [&] {
            for (const Explanation &e : library->explanations({}))
                if (e.id == counterId)
                    return e.text.toLongLong();
            return qint64(-1);
        }();
        std::cout << "[ FIGURES  ] " << GetParam() << ", " << clients << " clients x " << rounds
                  << " rounds or more (" << all.rounds << " in all)" << (onServer() ? "" : " (1/2 by symlink, 1/4 by hard link)")
                  << (nobody ? ", one as another account" : "") << ": " << all.held.size() << " granted, " << all.refused
                  << " refused, " << doubleGrants << " double grants, " << all.counted
                  << " counts (" << all.lost << " refused), counter " << counter << ", "
                  << elapsed.elapsed() << " ms" << std::endl;
        EXPECT_EQ(doubleGrants, 0) << "two clients held the function at once";
        EXPECT_EQ(all.lost, 0) << "a write under a held claim was refused";
        EXPECT_EQ(counter, all.counted) << "a count was lost: a write outside a held claim";
        EXPECT_EQ(all.counted, int(all.held.size()));
        EXPECT_TRUE(library->claims().empty());
    }
}

NIVLO_ON_EVERY_BACKEND(TaskControl);

}  // namespace
