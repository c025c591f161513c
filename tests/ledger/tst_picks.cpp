// SPDX-License-Identifier: Apache-2.0
// Each user's pick history as the library window reaches it: late-bound
// through createObject, on a real library of each back end.
#include "nivlo/ledger/props/PropertyString.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/framework/RecordList.h"
#include "tests/ledger/LibraryFixture.h"

#include <QDateTime>

using namespace nivlo;
using namespace nivlo::automation;
using namespace nivlo::framework;
using namespace nivlo::ledger;
using namespace nivlo::ledger::props;
using namespace nivlo::ledger::storage;

namespace {

// The part of a GetList row that a test can predict; the time of the last pick differs from run to
// run and is left out. The defaulted equality lets whole vectors be compared, order included.
struct PickRow
{
    qint32 id;
    qint32 count;
    friend bool operator==(const PickRow &, const PickRow &) = default;
};

// Drives the pick history by name through call(). The user travels in the property string, so two
// users of one library are two strings with the same m_location.
class Picks : public nivlo::testing::LibraryTest
{
protected:
    // The property string of another user of the same library.
    QString propsOf(const QString &user) const
    {
        return PropertyString::build(
            {{PropertyString::kUser, user}, {PropertyString::kLibrary, m_location}});
    }

    // Record is expected to return an empty value even for an explanation that does not exist, so
    // whether a pick was kept shows only in picks().
    void record(const QString &props, qint32 id)
    {
        EXPECT_TRUE(
            call(framework::HostNames::kExpPicks, QStringLiteral("Record"), {props, id}).isEmpty());
    }

    std::vector<PickRow> picks(const QString &props)
    {
        const auto list = call(framework::HostNames::kExpPicks, QStringLiteral("GetList"), {props})
                              .toObjectOf<RecordList>();
        std::vector<PickRow> rows;
        // Item counts from 1, so the loop includes Count() itself; an empty history gives an empty
        // vector.
        for (qint32 i = 1; i <= list->Count(); ++i) {
            const auto row = list->Item(i);
            EXPECT_EQ(row->Value(QStringLiteral("FVoucherExpID")).type(), Variant::Type::Int32);
            EXPECT_EQ(row->Value(QStringLiteral("FPickCount")).type(), Variant::Type::Int32);
            // Milliseconds since the epoch, which are far above the Int32 limit of 2147483647 but
            // which a double holds exactly.
            EXPECT_EQ(row->Value(QStringLiteral("FLastPicked")).type(), Variant::Type::Double);
            rows.push_back({row->Value(QStringLiteral("FVoucherExpID")).toInt32(),
                            row->Value(QStringLiteral("FPickCount")).toInt32()});
        }
        return rows;
    }

    // Two explanations of the standard library.
    std::pair<qint32, qint32> twoExplanations()
    {
        const auto list = openLibrary(m_location)->explanations({});
        // at() throws if the library has fewer than two explanations, instead of reading past the
        // end.
        return {list.at(0).id, list.at(1).id};
    }
};

TEST_P(Picks, eachUserCountsTheirOwnPicksMostRecentFirst)
{
    const auto [first, second] = twoExplanations();
    const QString wang = propsOf(QStringLiteral("wang"));
    const QString li = propsOf(QStringLiteral("li"));
    EXPECT_TRUE(picks(wang).empty());

    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    // The second explanation is picked last but less often, so the expected {second, 1} before
    // {first, 2} shows that recency orders the list, not the count. The pick by li falls in
    // between and must change neither of wang's counts.
    record(wang, first);
    record(wang, first);
    record(li, first);
    record(wang, second);
    EXPECT_EQ(picks(wang), (std::vector<PickRow>{{second, 1}, {first, 2}}));
    EXPECT_EQ(picks(li), (std::vector<PickRow>{{first, 1}}));

    // A repeated pick moves its row to the front and raises the count from 2 to 3; it adds no
    // second row.
    record(wang, first);
    EXPECT_EQ(picks(wang), (std::vector<PickRow>{{first, 3}, {second, 1}}));
    const auto list = call(framework::HostNames::kExpPicks, QStringLiteral("GetList"), {wang})
                          .toObjectOf<RecordList>();
    // Item(1) is the most recent row, the pick recorded just above, so its time must lie between
    // the two clock readings.
    const double lastPicked = list->Item(1)->Value(QStringLiteral("FLastPicked")).toDouble();
    EXPECT_GE(lastPicked, double(before));
    // Picks within one millisecond are a millisecond apart, so the order holds.
    EXPECT_LE(lastPicked, double(QDateTime::currentMSecsSinceEpoch() + 5));
}

TEST_P(Picks, aGoneExplanationIsNeitherRecordedNorListed)
{
    const auto [first, second] = twoExplanations();
    const QString wang = propsOf(QStringLiteral("wang"));
    // The id must be one that the standard library does not use, or the empty list below would
    // fail.
    record(wang, 999999);
    EXPECT_TRUE(picks(wang).empty());

    record(wang, first);
    record(wang, second);
    // Deleted through the storage, not through the picks object. The second explanation was the
    // most recent pick, so its row would stand first if it were still listed.
    openLibrary(m_location)->deleteExplanation(second);
    EXPECT_EQ(picks(wang), (std::vector<PickRow>{{first, 1}}));
    // Picking the deleted id again raises no error and does not bring its row back.
    record(wang, second);
    EXPECT_EQ(picks(wang), (std::vector<PickRow>{{first, 1}}));
}

TEST_P(Picks, aLibraryFromBeforePicksGainsThemAndKeepsItsExplanations)
{
    // The ids are read before the library is recreated, so the test relies on the recreated one
    // giving its explanations the same ids.
    const auto [first, second] = twoExplanations();
    const std::size_t explanations = openLibrary(m_location)->explanations({}).size();
    // A library of version 1, from before the picks.
    recreateAtVersion(1);
    const QString wang = propsOf(QStringLiteral("wang"));
    record(wang, second);
    EXPECT_EQ(picks(wang), (std::vector<PickRow>{{second, 1}}));
    EXPECT_EQ(openLibrary(m_location)->explanations({}).size(), explanations);
}

NIVLO_ON_EVERY_BACKEND(Picks);

}  // namespace
