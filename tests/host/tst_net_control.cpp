// SPDX-License-Identifier: Apache-2.0
#include "nivlo/host/MNetControl.h"
#include "tests/login/FakeLoginHost.h"
#include "tests/support/RecordingPresenter.h"

using namespace nivlo;
using namespace nivlo::testing;
using automation::Error;

namespace {

// Checks how claims and commits reach the login host as taskexec and CommitTask calls, and how the
// ClaimedTask guard ties the two together. The fixture scripts taskexec to return hostAnswer, and
// the call log keeps the arguments and by-reference flags that tests read back afterwards. A claim
// yields a handle above zero; an accepted commit sets the caller's handle back to zero, which is
// how a later commit knows there is nothing left to give up.
class NetControl : public FakeLoginHost
{
protected:
    NetControl()
    {
        // The handler reads hostAnswer when it is called, not when it is registered, so a test can
        // change the answer between claims without scripting the host again.
        login.on(QStringLiteral("taskexec"), [this](Args &) { return hostAnswer; });
    }

    Variant hostAnswer = qint32(42);
};

TEST_F(NetControl, claimsWithSixArgumentsInTheHostsOrder)
{
    EXPECT_EQ(host::MNetControl::ExecFunc(0, QStringLiteral("Gl0704"), 2026, 5), 42);

    const auto claims = log->of(QStringLiteral("taskexec"));
    ASSERT_EQ(claims.size(), 1u);
    const RecordedCall &claim = claims[0];
    ASSERT_EQ(claim.argCount(), 6);
    EXPECT_EQ(claim.args[0].type(), Variant::Type::Int32);
    EXPECT_EQ(claim.args[0].toInt32(), 0);
    EXPECT_EQ(claim.args[1].toString(), QStringLiteral("Gl0704"));
    EXPECT_EQ(claim.args[2].toString(), host::MNetControl::GetMachineName());
    // The type is checked apart from the value because toInt32() reads an Int16 3 and an Int32 3
    // alike.
    EXPECT_EQ(claim.args[3].type(), Variant::Type::Int16);
    EXPECT_EQ(claim.args[3].toInt32(), 3);
    EXPECT_EQ(claim.args[4].type(), Variant::Type::Int32);
    EXPECT_EQ(claim.args[4].toInt32(), 2026);
    EXPECT_EQ(claim.args[5].type(), Variant::Type::Int32);
    EXPECT_EQ(claim.args[5].toInt32(), 5);
    // Only the machine name and the 3 after it go by value.
    EXPECT_EQ(claim.byRef, (std::vector<bool>{true, true, false, false, true, true}));
}

TEST_F(NetControl, passesTheExtraArgumentSeventhByReference)
{
    // The optional fifth parameter lands in args[6], after the usual six; without it the host gets
    // six arguments, with no empty placeholder.
    host::MNetControl::ExecFunc(7, QStringLiteral("Gl0705"), 2026, 12,
                                Variant(QStringLiteral("x")));
    const RecordedCall claim = log->of(QStringLiteral("taskexec")).at(0);
    ASSERT_EQ(claim.argCount(), 7);
    EXPECT_EQ(claim.args[0].toInt32(), 7);
    EXPECT_EQ(claim.args[6].toString(), QStringLiteral("x"));
    EXPECT_TRUE(claim.byRef[6]);
}

TEST_F(NetControl, aHostAnswerAboveZeroIsTheHandleAnyOtherRaisesTheConflict)
{
    // A text answer counts by its number: "17" gives handle 17.
    const std::vector<std::pair<Variant, qint32>> granted = {{qint32(1), 1},
                                                             {QStringLiteral("17"), 17}};
    for (const auto &[answer, handle] : granted) {
        hostAnswer = answer;
        EXPECT_EQ(host::MNetControl::ExecFunc(0, QStringLiteral("Gl0705"), 2026, 5), handle);
    }
    // An empty answer is a refusal just like zero or a negative number, and raises the same
    // conflict error.
    for (const Variant &refusal : {Variant(qint32(0)), Variant(qint32(-3)), Variant()}) {
        hostAnswer = refusal;
        try {
            host::MNetControl::ExecFunc(0, QStringLiteral("Gl0705"), 2026, 5);
            FAIL() << "a refused claim was returned";
        } catch (const Error &error) {
            EXPECT_EQ(error.number(), 16390);
            EXPECT_EQ(error.source(), QStringLiteral("MNetControl.ExecFunc"));
            EXPECT_EQ(error.description(),
                      QStringLiteral("EN(当前使用的功能与其他用户有冲突,目前无法使用!)"));
        }
    }
}

TEST_F(NetControl, hostErrorsPassUnchanged)
{
    const Error hostError(-2147217900, QStringLiteral("Login.taskexec"), QStringLiteral("断开"));
    // The explicit return type is needed: a lambda that only throws would be deduced as returning
    // void.
    login.on(QStringLiteral("taskexec"), [&](Args &) -> Variant { throw hostError; });
    try {
        host::MNetControl::ExecFunc(0, QStringLiteral("Gl0705"), 2026, 5);
        FAIL() << "the host error was lost";
    } catch (const Error &error) {
        EXPECT_EQ(error, hostError);
    }
}

TEST_F(NetControl, commitClearsTheHandleOnlyWhenTheHostAccepts)
{
    qint32 handle = 0;
    // A zero handle returns false without calling the host, hence the empty log.
    EXPECT_FALSE(host::MNetControl::CommitFunc(handle));
    EXPECT_TRUE(log->calls.empty());

    login.returns(QStringLiteral("CommitTask"), false);
    handle = 42;
    // After a refusal the handle stays 42, so the same claim can be committed again.
    EXPECT_FALSE(host::MNetControl::CommitFunc(handle));
    EXPECT_EQ(handle, 42);

    // Here -1 means acceptance, whereas a negative answer to a claim means refusal.
    login.returns(QStringLiteral("CommitTask"), qint32(-1));
    EXPECT_TRUE(host::MNetControl::CommitFunc(handle));
    EXPECT_EQ(handle, 0);
    EXPECT_FALSE(host::MNetControl::CommitFunc(handle));

    const auto commits = log->of(QStringLiteral("CommitTask"));
    // Four commits were tried, but the first and last had a zero handle, so only the refused and
    // the accepted one reached the host.
    ASSERT_EQ(commits.size(), 2u);
    for (const RecordedCall &commit : commits) {
        ASSERT_EQ(commit.argCount(), 1);
        EXPECT_EQ(commit.args[0].toInt32(), 42);
        EXPECT_TRUE(commit.byRef[0]);
    }
}

TEST(MachineName, isTheComputerNameOrNoName)
{
    // The lookup is passed in, so both outcomes can be tested whatever computer runs them.
    EXPECT_EQ(host::MNetControl::GetMachineName(
                  [] { return std::optional<QString>(QStringLiteral("ACCT-07")); }),
              QStringLiteral("ACCT-07"));
    EXPECT_EQ(host::MNetControl::GetMachineName([] { return std::optional<QString>(); }),
              QStringLiteral("NoName"));
}

// The guard commits the claim on every way out of its scope, once, unless
// handed on; a failing commit is reported, made once more, and not thrown.
TEST_F(NetControl, aClaimedTaskIsCommittedWhenItsGuardEnds)
{
    login.returns(QStringLiteral("CommitTask"), true);
    qint32 handle = 0;
    {
        const host::MNetControl::ClaimedTask claim(handle, 42);
        EXPECT_EQ(handle, 42);
    }
    EXPECT_EQ(handle, 0);
    try {
        // Unwinding destroys the guard before the catch block is entered, so the handle is already
        // zero after it.
        const host::MNetControl::ClaimedTask claim(handle, 43);
        throw Error(5, QStringLiteral("Test"), QStringLiteral("the write failed"));
    } catch (const Error &) {
    }
    EXPECT_EQ(handle, 0);
    {
        host::MNetControl::ClaimedTask first(handle, 44);
        // Both guards end with this block, yet 44 may appear only once in the list below.
        const host::MNetControl::ClaimedTask second(std::move(first));
    }
    {
        host::MNetControl::ClaimedTask claim(handle, 45);
        // handOn() returns the caller's own variable, not a copy, and leaves 45 in it uncommitted;
        // the new owner must commit it.
        EXPECT_EQ(&claim.handOn(), &handle);
    }
    EXPECT_EQ(handle, 45);
    std::vector<qint32> committed;
    for (const RecordedCall &commit : log->of(QStringLiteral("CommitTask")))
        committed.push_back(commit.args[0].toInt32());
    EXPECT_EQ(committed, (std::vector<qint32>{42, 43, 44}));
}

TEST_F(NetControl, aFailingCommitOfTheGuardIsReportedAndMadeOnceMore)
{
    // Created before the guard, because the report is made while the guard is being destroyed.
    ReporterRecording reporter;
    int attempts = 0;
    login.on(QStringLiteral("CommitTask"), [&attempts](Args &) -> Variant {
        // The first call sees 0 and throws; the second sees 1 and is accepted, leaving attempts at
        // 2.
        if (attempts++ == 0)
            throw Error(-2147217900, QStringLiteral("Login.CommitTask"), QStringLiteral("断开"));
        return true;
    });
    qint32 handle = 0;
    {
        const host::MNetControl::ClaimedTask claim(handle, 42);
    }
    EXPECT_EQ(attempts, 2);
    // Zero shows that the second attempt went through, since a commit that fails leaves the handle
    // set.
    EXPECT_EQ(handle, 0);
    ASSERT_EQ(reporter->errors.size(), 1u);
    EXPECT_EQ(reporter->errors[0].description(), QStringLiteral("断开"));
}

}  // namespace
