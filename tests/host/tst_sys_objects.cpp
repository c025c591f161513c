// SPDX-License-Identifier: Apache-2.0
#include "nivlo/host/SysObjects.h"
#include "tests/login/FakeLoginHost.h"

using namespace nivlo;
using namespace nivlo::testing;
using automation::Error;

namespace {

// Checks how SysObjects claims a task: each claim reads the year and period through the profile
// object that the ledger data fake hands out, then passes them to taskexec on the login fake. The
// fakes record into one shared log, and the tests judge the order and number of calls from it.
// SysObjects holds the ledger data object outside the fixture, so Unload runs before and after
// each test to keep one test's object out of the next.
class SysObjectsTest : public FakeLoginHost
{
protected:
    static inline const QString kProfileName = QStringLiteral("Test.SystemProfile");

    SysObjectsTest()
    {
        glData.on(QStringLiteral("SystemProfile"),
                  [](Args &) { return Variant(automation::createObject(kProfileName)); });
        // The year is a double and the period a string on purpose, since a claim has to pass both
        // on as Int32: 2026.0 becomes 2026 and "11" becomes 11.
        profile.returns(QStringLiteral("GLGetCurrentYear"), 2026.0);
        profile.returns(QStringLiteral("GLGetCurrentPeriod"), QStringLiteral("11"));
        login.returns(QStringLiteral("taskexec"), qint32(9));
    }

    void SetUp() override
    {
        FakeLoginHost::SetUp();
        host::SysObjects::Unload();
    }
    void TearDown() override
    {
        // Unload comes before the base teardown, the reverse of SetUp, so it runs while the fake
        // host still stands.
        host::SysObjects::Unload();
        FakeLoginHost::TearDown();
    }

    FakeComponent glData{framework::HostNames::kGLData, log};
    FakeComponent profile{kProfileName, log};
};

TEST_F(SysObjectsTest, twoClaimsHoldOneLedgerDataObjectAndReadTheProfileFourTimes)
{
    EXPECT_EQ(host::SysObjects::claimTaskInCurrentPeriod(QStringLiteral("Gl0704")), 9);
    EXPECT_EQ(host::SysObjects::claimTaskInCurrentPeriod(QStringLiteral("Gl0705")), 9);

    EXPECT_EQ(log->createdCount(framework::HostNames::kGLData), 1);
    // Two claims times two values make four reads: the profile is fetched anew for the year and
    // for the period, while the ledger data object is created once.
    EXPECT_EQ(log->count(QStringLiteral("SystemProfile")), 4);
    QStringList profileCalls;
    for (const RecordedCall &call : log->calls)
        if (call.object == kProfileName)
            profileCalls << call.member;
    EXPECT_EQ(
        profileCalls,
        QStringList({QStringLiteral("GLGetCurrentYear"), QStringLiteral("GLGetCurrentPeriod"),
                     QStringLiteral("GLGetCurrentYear"), QStringLiteral("GLGetCurrentPeriod")}));
    for (const RecordedCall &call : log->of(QStringLiteral("SystemProfile")))
        EXPECT_EQ(call.kind, automation::CallKind::PropertyGet);

    const auto claims = log->of(QStringLiteral("taskexec"));
    // ASSERT stops the test here, because claims[1] below would be out of range with fewer than
    // two claims.
    ASSERT_EQ(claims.size(), 2u);
    EXPECT_EQ(claims[1].args[0].toInt32(), 0);
    EXPECT_EQ(claims[1].args[1].toString(), QStringLiteral("Gl0705"));
    EXPECT_EQ(claims[1].args[4].type(), Variant::Type::Int32);
    EXPECT_EQ(claims[1].args[4].toInt32(), 2026);
    EXPECT_EQ(claims[1].args[5].type(), Variant::Type::Int32);
    EXPECT_EQ(claims[1].args[5].toInt32(), 11);
}

TEST_F(SysObjectsTest, aFailedCreationHoldsNothingSoTheNextCallTriesAgain)
{
    glData.failCreation();
    EXPECT_THROW(host::SysObjects::GetGLData(), Error);
    glData.failCreation(false);
    const auto held = host::SysObjects::GetGLData();
    EXPECT_EQ(host::SysObjects::GetGLData(), held);
    // The failed attempt is not counted, and the second successful call reuses the held object, so
    // the count stays at 1.
    EXPECT_EQ(log->createdCount(framework::HostNames::kGLData), 1);
}

TEST_F(SysObjectsTest, profileErrorsReachTheCallerBeforeAnyClaim)
{
    // The year still answers, so the error strikes between the two reads, before taskexec.
    profile.fails(QStringLiteral("GLGetCurrentPeriod"), 5, QStringLiteral("no period"));
    EXPECT_THROW(host::SysObjects::claimTaskInCurrentPeriod(QStringLiteral("Gl0705")), Error);
    EXPECT_EQ(log->count(QStringLiteral("taskexec")), 0);
}

}  // namespace
