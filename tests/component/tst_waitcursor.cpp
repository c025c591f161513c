/*
 * Checks that wait cursor holders share one count, whether nested or overlapping: the pointer
 * changes with the first holder and returns when the last one ends.
 */
#include "nivlo/common/Publics.h"
#include "nivlo/common/WaitCursor.h"
#include "nivlo/os/WaitPointer.h"

#include <gtest/gtest.h>

#include <optional>

using namespace nivlo;

namespace {

TEST(WaitCursor, onlyTheOutermostOfNestedHoldersChangesThePointer)
{
    ASSERT_FALSE(os::isWaitPointerShown());
    std::optional<WaitCursor> outer(std::in_place);
    EXPECT_TRUE(os::isWaitPointerShown());
    {
        const WaitCursor inner;
        EXPECT_EQ(Publics::WaitCount(), 2);
    }
    EXPECT_TRUE(os::isWaitPointerShown());
    std::optional<WaitCursor> second(std::in_place);
    // The holder made first ends first here, so the count goes from 2 to 1 and the pointer stays.
    outer.reset();
    EXPECT_TRUE(os::isWaitPointerShown()) << "the first ended while the second lives";
    second.reset();
    EXPECT_FALSE(os::isWaitPointerShown());
    EXPECT_EQ(Publics::WaitCount(), 0);
}

}  // namespace
