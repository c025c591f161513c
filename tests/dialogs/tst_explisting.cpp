// SPDX-License-Identifier: Apache-2.0
#include "nivlo/dialogs/ExpListing.h"
#include "nivlo/automation/Error.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace nivlo;
using automation::Variant;

namespace {

// One explanation as a case writes it. The group id stays a Variant so that a case can give it as
// a number or as text.
struct Row
{
    const char *number;
    const char *text;
    Variant groupId;
};

// Keeps the rows in the order given, which matters because the listing writes a header where the
// group changes from one row to the next.
framework::RecordList explanations(const std::vector<Row> &rows)
{
    framework::RecordList list;
    for (const Row &row : rows) {
        auto fields = std::make_shared<framework::RecordFields>();
        fields->SetValue(QStringLiteral("FNumber"), QString::fromUtf8(row.number));
        fields->SetValue(QStringLiteral("FExplanation"), QString::fromUtf8(row.text));
        fields->SetValue(QStringLiteral("FGroupID"), row.groupId);
        list.append(fields);
    }
    return list;
}

framework::RecordList groups(const std::vector<std::pair<Variant, const char *>> &rows)
{
    framework::RecordList list;
    for (const auto &[id, name] : rows) {
        auto fields = std::make_shared<framework::RecordFields>();
        fields->SetValue(QStringLiteral("FgroupID"), id);
        fields->SetValue(QStringLiteral("FName"), QString::fromUtf8(name));
        list.append(fields);
    }
    return list;
}

// The title line and the words put before a group's name, so group 1 is headed "G:差旅费".
const dialogs::ExpListing::ListingTexts kTexts{QStringLiteral("T"), QStringLiteral("G:")};

// A row of an unknown group gets no header and does not end the run before it. With groups 1, 9, 2
// the row of group 9 stays under the header of group 1, and group 2 then gets its own.
TEST(ExpListing, headsEachRunOfAKnownGroupOnce)
{
    const struct
    {
        const char *name;
        std::vector<Row> rows;
        const char *expected;
    } cases[] = {
        {"emptyList", {}, "T\r\n"},
        {"groupZeroFirstHasNoHeader",
         {{"01", "a", qint32(0)}, {"02", "b", qint32(1)}},
         "T\r\n01 - a\r\nG:差旅费\r\n02 - b\r\n"},
        {"missingGroupFollowsTheRowsBefore",
         {{"01", "a", qint32(1)}, {"02", "b", qint32(9)}, {"03", "c", qint32(2)}},
         "T\r\nG:差旅费\r\n01 - a\r\n02 - b\r\nG:办公费\r\n03 - c\r\n"},
        {"groupWithoutExplanationsIsLeftOut",
         {{"01", "a", qint32(2)}, {"02", "b", qint32(2)}},
         "T\r\nG:办公费\r\n01 - a\r\n02 - b\r\n"},
        {"numericTextIdIsTheSameGroup",
         {{"01", "a", QStringLiteral("1")}, {"02", "b", qint32(1)}},
         "T\r\nG:差旅费\r\n01 - a\r\n02 - b\r\n"},
    };
    // Group 3 has no row in these cases, so its name must not appear. Id 1 comes twice, and the
    // expected texts show that the first name counts.
    const framework::RecordList library = groups({{qint32(1), "差旅费"},
                                                  {qint32(2), "办公费"},
                                                  {qint32(3), "空类别"},
                                                  {qint32(1), "重名的第二行"}});
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(dialogs::ExpListing::buildListing(explanations(test.rows), library, kTexts),
                  QString::fromUtf8(test.expected));
    }
}

// The text "1" passes as group 1 in the cases above, but "x" cannot become a number. It raises
// even though there are no groups to compare it with.
TEST(ExpListing, aGroupIdThatIsNoNumberRaises)
{
    EXPECT_THROW(dialogs::ExpListing::buildListing(explanations({{"01", "a", QStringLiteral("x")}}),
                                                   groups({}), kTexts),
                 automation::Error);
}

}  // namespace
