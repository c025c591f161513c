// SPDX-License-Identifier: Apache-2.0
#include "nivlo/automation/Error.h"
#include "nivlo/automation/MemberTable.h"
#include "nivlo/automation/NameMatch.h"
#include "nivlo/automation/Registry.h"

#include <gtest/gtest.h>

using namespace nivlo::automation;

namespace {

// A small class declared through a member table.
class Counter : public Dispatchable<Counter>
{
public:
    // Public so that tests can read the sum directly and registered factories can preset it to
    // tell their objects apart.
    qint32 total = 0;

    // The table is built on the first call and shared by every Counter, so the handlers take the
    // object as self instead of capturing one.
    static const MemberTable<Counter> &members()
    {
        static const auto table =
            MemberTable<Counter>()
                .method(QStringLiteral("AddTo"), 2, 2,
                        [](Counter &self, Args &args) {
                            // Adds the first argument to the second, a by-reference variable.
                            self.total += args[0].value().toInt32();
                            // With 5 and a variable holding 10, the variable becomes 15 while
                            // total grows by 5. The call returns total, not the sum written here.
                            args[1].assign(args[1].value().toInt32() + args[0].value().toInt32());
                            return Variant(self.total);
                        })
                .property(
                    QStringLiteral("Total"), [](Counter &self) { return Variant(self.total); },
                    [](Counter &self, const Variant &v) { self.total = v.toInt32(); });
        return table;
    }
};

TEST(ObjectCall, writesBackByReferenceArgumentsOnly)
{
    Counter counter;
    Variant variable(qint32(10));
    counter.call(QStringLiteral("AddTo"), {qint32(5), Arg::ref(variable)});
    EXPECT_EQ(variable.toInt32(), 15);

    Variant copy(qint32(10));
    // Without Arg::ref the handler's assignment stays in the argument and copy keeps 10. The
    // handler still ran, so total is now 5 + 5 = 10.
    counter.call(QStringLiteral("AddTo"), {qint32(5), copy});
    EXPECT_EQ(copy.toInt32(), 10);
    EXPECT_EQ(counter.total, 10);
}

TEST(ObjectCall, matchesMembersWithoutRegardToCase)
{
    Counter counter;
    counter.put(QStringLiteral("TOTAL"), qint32(7));
    EXPECT_EQ(counter.get(QStringLiteral("total")).toInt32(), 7);
    Variant variable(qint32(0));
    // The result is the running total, 7 + 1 = 8; the variable itself becomes 1.
    EXPECT_EQ(counter.call(QStringLiteral("addto"), {qint32(1), Arg::ref(variable)}).toInt32(), 8);
}

TEST(ObjectCall, refusesUnknownMembersAndWrongArgumentCounts)
{
    Counter counter;
    try {
        counter.call(QStringLiteral("Reset"));
        // Reached when no error was raised. FAIL returns from the test and throws nothing, so the
        // handler below cannot hide it.
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), ErrorCode::MemberNotFound);
        EXPECT_TRUE(e.description().contains(QStringLiteral("Reset")));
    }
    try {
        // The handler reads args[1], so a call with one argument has to be refused before the
        // handler runs.
        counter.call(QStringLiteral("AddTo"), {qint32(1)});
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), ErrorCode::WrongArgumentCount);
    }
}

TEST(NameMatch, foldsLettersOnly)
{
    EXPECT_TRUE(sameName(u"FGroupID", u"fgroupid"));
    EXPECT_TRUE(sameName(u"Ärger", u"äRGER"));
    // '[' and '{' differ by 0x20, just as 'A' and 'a' do, and so do '@' and the backquote. Folding
    // by that bit alone would wrongly make these pairs equal.
    EXPECT_FALSE(sameName(u"a[", u"A{"));
    EXPECT_FALSE(sameName(u"@", u"`"));
    EXPECT_FALSE(sameName(u"Item", u"Items"));
}

TEST(Registry, createsByNameInAnyCapitalisation)
{
    ScopedRegistration registration(QStringLiteral("Test.Counter"),
                                    [] { return std::make_shared<Counter>(); });
    const ObjectPtr a = createObject(QStringLiteral("TEST.counter"));
    const ObjectPtr b = createObject(QStringLiteral("test.Counter"));
    ASSERT_TRUE(a && b);
    // Each creation runs the factory again, so the two pointers refer to separate counters.
    EXPECT_NE(a, b);
}

TEST(Registry, unknownNameRaises429NamingIt)
{
    try {
        createObject(QStringLiteral("Nobody.Here"));
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), ErrorCode::CannotCreateObject);
        EXPECT_TRUE(e.description().contains(QStringLiteral("Nobody.Here")));
    }
}

TEST(Registry, scopedRegistrationPutsBackThePreviousClass)
{
    ScopedRegistration outer(QStringLiteral("Test.Shadowed"), [] {
        auto c = std::make_shared<Counter>();
        c->total = 1;
        return c;
    });
    {
        // The capitalisation differs from the outer name, yet it takes over the same entry until
        // the block ends.
        ScopedRegistration inner(QStringLiteral("test.shadowed"), [] {
            auto c = std::make_shared<Counter>();
            c->total = 2;
            return c;
        });
        EXPECT_EQ(
            createObject(QStringLiteral("Test.Shadowed"))->get(QStringLiteral("Total")).toInt32(),
            2);
    }
    EXPECT_EQ(createObject(QStringLiteral("Test.Shadowed"))->get(QStringLiteral("Total")).toInt32(),
              1);
}

TEST(ObjectLifetime, endsWithTheLastReference)
{
    // A weak pointer watches the object without keeping it alive.
    std::weak_ptr<Object> watcher;
    {
        ObjectPtr first = std::make_shared<Counter>();
        Variant held(first);
        watcher = first;
        // From here the Variant alone holds the counter, which therefore lives until held is
        // destroyed at the end of the block.
        first.reset();
        EXPECT_FALSE(watcher.expired());
    }
    EXPECT_TRUE(watcher.expired());
}

}  // namespace
