// SPDX-License-Identifier: Apache-2.0
#include "nivlo/automation/Error.h"
#include "nivlo/automation/ErrorObject.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace nivlo::automation;

namespace {

// Follows an automation error as it is thrown, caught, held as the current error, cleared,
// restored and carried inside a Variant. One sample runs through the tests with a distinct value
// in each field, so a field that is dropped or swapped breaks the comparison. The current error
// outlives a single call, so the test that sets it clears it again at its end.
const Error kSample(16390,
                    QStringLiteral("MNetControl.ExecFunc"),
                    QStringLiteral("冲突"),
                    QStringLiteral("help.chm"),
                    120062);

TEST(ErrorState, keepsAllFiveFieldsThroughCatchSaveClearAndRestore)
{
    try {
        throw kSample;
    } catch (...) {
        // Takes no argument and works on the exception being handled, so it has to run inside the
        // catch block.
        CurrentError::set(errorFromCurrentException());
    }
    EXPECT_EQ(CurrentError::get(), kSample);
    {
        // Must be created while the sample is still current. Leaving the block puts the sample
        // back over the error 5 set inside it.
        PendingErrorGuard guard;
        CurrentError::clear();
        EXPECT_FALSE(CurrentError::get().isSet());
        CurrentError::set(Error(5, QStringLiteral("other"), QStringLiteral("other")));
    }
    const Error &restored = CurrentError::get();
    EXPECT_EQ(restored.number(), 16390);
    EXPECT_EQ(restored.source(), QStringLiteral("MNetControl.ExecFunc"));
    EXPECT_EQ(restored.description(), QStringLiteral("冲突"));
    EXPECT_EQ(restored.helpFile(), QStringLiteral("help.chm"));
    EXPECT_EQ(restored.helpContext(), 120062);
    CurrentError::clear();
}

TEST(ErrorState, turnsStandardExceptionsIntoAutomationErrors)
{
    try {
        throw std::runtime_error("disk full");
    } catch (...) {
        const Error e = errorFromCurrentException(QStringLiteral("Store.Save"));
        EXPECT_EQ(e.number(), ErrorCode::AutomationError);
        EXPECT_EQ(e.source(), QStringLiteral("Store.Save"));
        EXPECT_EQ(e.description(), QStringLiteral("disk full"));
    }
}

TEST(ErrorObject, travelsInsideAVariantWithItsMembers)
{
    const Variant v = errorToVariant(kSample);
    EXPECT_EQ(v.toObject()->get(QStringLiteral("number")).toInt32(), 16390);
    EXPECT_EQ(v.toObject()->get(QStringLiteral("HelpContext")).toInt32(), 120062);
    EXPECT_EQ(errorFromVariant(v), kSample);
}

}  // namespace
