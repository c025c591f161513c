// SPDX-License-Identifier: Apache-2.0
#include "nivlo/common/Publics.h"
#include "nivlo/common/WaitCursor.h"
#include "nivlo/os/WaitPointer.h"

#include <gtest/gtest.h>

#include <optional>

using namespace nivlo;

namespace {

// Follows the wait pointer and the count of live holders through nested and overlapping lifetimes.
TEST(WaitCursor, onlyTheOutermostOfNestedHoldersChangesThePointer)
{
    ASSERT_FALSE(os::isWaitPointerShown());
    std::optional<common::WaitCursor> outer(std::in_place);
    EXPECT_TRUE(os::isWaitPointerShown());
    {
        const common::WaitCursor inner;
        EXPECT_EQ(common::Publics::WaitCount(), 2);
    }
    EXPECT_TRUE(os::isWaitPointerShown());
    // The optionals let the holders end out of order: second starts while outer lives and outlasts
    // it, so the pointer must depend on the count, not on which holder came first.
    std::optional<common::WaitCursor> second(std::in_place);
    outer.reset();
    EXPECT_TRUE(os::isWaitPointerShown()) << "the first ended while the second lives";
    second.reset();
    EXPECT_FALSE(os::isWaitPointerShown());
    EXPECT_EQ(common::Publics::WaitCount(), 0);
}

}  // namespace
