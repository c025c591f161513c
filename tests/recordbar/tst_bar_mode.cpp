// SPDX-License-Identifier: Apache-2.0
#include "tests/recordbar/RecordBarFixture.h"

#include "nivlo/automation/Error.h"
#include "nivlo/recordbar/BarMode.h"

using namespace nivlo;
using namespace nivlo::testing;
using recordbar::BarAction;
using namespace Qt::StringLiterals;

namespace {

// Checks how the record toolbar reacts to its keys: which tools are enabled, what the add and edit
// captions say, where the position moves and which action is returned. A table of cases runs
// through BarMode, which first brings the bar into the starting state and then presses one key.
// BarModeStates covers a missing list, a foreign caption and an incomplete bar. The order of this
// list gives the digits in enabledAfter their meaning, so changing it means rewriting the table.
const QStringList kBandTools = {u"mfirst"_s, u"mprevious"_s, u"mnext"_s, u"mlast"_s,
                               u"madd"_s,   u"medit"_s,     u"msave"_s, u"mdel"_s};

enum class Start { Browse, Adding, Editing };

struct ModeCase
{
    const char *name;
    Start start;  // browse after SetBarBrowse with rows rows, or adding or editing from there
    qint32 rows;
    // Positions count from 1, and 0 stands for no current row: going to the last of 3 rows gives
    // 3, and of none gives 0.
    qint32 positionBefore;
    QString key;
    const char *enabledAfter;  // "1" or "0" per tool, in the order of kBandTools
    QString addCaption;        // the add and edit tools' captions (and tooltips) afterwards
    QString editCaption;
    qint32 positionAfter;
    BarAction result;
};

// GoogleTest finds this overload through the namespace of ModeCase and shows the case name in
// failure messages instead of raw bytes.
void PrintTo(const ModeCase &c, std::ostream *out)
{
    *out << c.name;
}

// These captions are defined ahead of modeCases, which copies them during initialization; within
// one source file that runs in order of definition.
const QString kAdd = u"EN(新增)"_s;
const QString kEdit = u"EN(编辑)"_s;
const QString kCancel = u"EN(取消)"_s;

// Reading a row: "00111101" means first and previous off, next, last, add and edit on, save off,
// delete on. "addStarts" leaves just add, now captioned as cancel, and save. Some results on an
// empty list are easy to mistake for slips: going to the first row still sets position 1, and
// cancelling an add turns navigation, edit and delete back on.
const ModeCase modeCases[] = {
    {"firstOnRows", Start::Browse, 3, 2, u"mfirst"_s, "00111101", kAdd, kEdit, 1, recordbar::BarShow},
    {"firstOnEmptyList", Start::Browse, 0, 0, u"mfirst"_s, "00111000", kAdd, kEdit, 1,
     recordbar::BarNone},
    {"lastOnEmptyList", Start::Browse, 0, 0, u"mlast"_s, "11001000", kAdd, kEdit, 0,
     recordbar::BarNone},
    {"lastOnRows", Start::Browse, 3, 1, u"mlast"_s, "11001101", kAdd, kEdit, 3, recordbar::BarShow},
    {"previousToFirst", Start::Browse, 3, 2, u"mprevious"_s, "00111101", kAdd, kEdit, 1,
     recordbar::BarShow},
    {"previousFromNoPosition", Start::Browse, 3, 0, u"mprevious"_s, "11111101", kAdd, kEdit, 0,
     recordbar::BarShow},
    {"nextInTheMiddle", Start::Browse, 3, 1, u"mnext"_s, "11111101", kAdd, kEdit, 2,
     recordbar::BarShow},
    {"nextAtTheLastRow", Start::Browse, 3, 3, u"mnext"_s, "11001101", kAdd, kEdit, 3,
     recordbar::BarShow},
    {"addStarts", Start::Browse, 3, 2, u"madd"_s, "00001010", kCancel, kEdit, 2, recordbar::BarAdd},
    {"addCancelledOnEmptyList", Start::Adding, 0, 0, u"madd"_s, "11111101", kAdd, kEdit, 0,
     recordbar::BarShow},
    {"editStarts", Start::Browse, 3, 2, u"medit"_s, "00000110", kAdd, kCancel, 2, recordbar::BarEdit},
    {"editCancelled", Start::Editing, 3, 2, u"medit"_s, "11111101", kAdd, kEdit, 2,
     recordbar::BarShow},
    {"saveWhileAddingKeepsNavigationOff", Start::Adding, 3, 2, u"msave"_s, "00001101", kAdd, kEdit, 2,
     recordbar::BarSave},
    {"saveWhileEditing", Start::Editing, 3, 2, u"msave"_s, "00001101", kAdd, kEdit, 2,
     recordbar::BarSave},
    {"deleteOnEmptyList", Start::Browse, 0, 0, u"mdel"_s, "00001000", kAdd, kEdit, 0,
     recordbar::BarDelete},
    {"otherCaseIsAnotherKey", Start::Browse, 3, 2, u"MADD"_s, "11111101", kAdd, kEdit, 2,
     recordbar::BarShow},
    {"foreignKeyOnRows", Start::Adding, 3, 2, u"newrow"_s, "00001010", kCancel, kEdit, 2,
     recordbar::BarShow},
    {"foreignKeyOnEmptyList", Start::Browse, 0, 0, u"newrow"_s, "00001000", kAdd, kEdit, 0,
     recordbar::BarNone},
};

class BarMode : public RecordBarFixture, public ::testing::WithParamInterface<ModeCase>
{
protected:
    void SetUp() override
    {
        // Unloads the login module, so it has to come before the steps that translate captions.
        RecordBarFixture::SetUp();
        // Translation reads the property store; the list length comes from rows.
        const ModeCase &c = GetParam();
        for (qint32 i = 0; i < c.rows; ++i)
            rows->append(std::make_shared<framework::RecordFields>());
        recordbar::SetBarBrowse(*bar, recordbar::kToolBandKey, rows);
        // A copy, because the preparing key press takes the position by reference; the test starts
        // again from positionBefore.
        qint32 position = c.positionBefore;
        // Adding and editing are entered by pressing the key itself, which turns that tool's
        // caption into cancel. A case that presses the same key again therefore tests the
        // cancelling.
        if (c.start == Start::Adding)
            recordbar::ChangeBarMode(*bar, recordbar::kToolBandKey, u"madd"_s, c.rows, position);
        if (c.start == Start::Editing)
            recordbar::ChangeBarMode(*bar, recordbar::kToolBandKey, u"medit"_s, c.rows, position);
    }

    QString enabledStates() const
    {
        QString states;
        for (const QString &key : kBandTools)
            states += bandTool(key).isEnabled() ? u'1' : u'0';
        return states;
    }

    framework::RecordListPtr rows = std::make_shared<framework::RecordList>();
};

TEST_P(BarMode, setsToolsPositionAndResult)
{
    const ModeCase &c = GetParam();
    qint32 position = c.positionBefore;

    // The position goes in and comes out through the same variable: "lastOnRows" enters with 1 and
    // returns with 3.
    const BarAction result =
        recordbar::ChangeBarMode(*bar, recordbar::kToolBandKey, c.key, c.rows, position);

    EXPECT_EQ(result, c.result);
    EXPECT_EQ(position, c.positionAfter);
    EXPECT_EQ(enabledStates(), QString::fromLatin1(c.enabledAfter));
    EXPECT_EQ(bandTool(u"madd"_s).caption(), c.addCaption);
    EXPECT_EQ(bandTool(u"madd"_s).toolTipText(), c.addCaption);
    EXPECT_EQ(bandTool(u"medit"_s).caption(), c.editCaption);
    EXPECT_EQ(bandTool(u"medit"_s).toolTipText(), c.editCaption);
}

// Uses the case name as the test name suffix; GoogleTest requires these to be unique and free of
// blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Table, BarMode, ::testing::ValuesIn(modeCases), [](const auto &info) {
    return std::string(info.param.name);
});

class BarModeStates : public RecordBarFixture
{};

TEST_F(BarModeStates, browseOnAListlessVariableStoresANewEmptyList)
{
    // Null on purpose: SetBarBrowse takes the pointer by reference and fills it in.
    framework::RecordListPtr rows;
    recordbar::SetBarBrowse(*bar, recordbar::kToolBandKey, rows);

    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->Count(), 0);
    // With no rows there is nothing to move to, edit or delete, so only add is enabled.
    for (const QString &key : kBandTools)
        EXPECT_EQ(bandTool(key).isEnabled(), key == u"madd") << key.toStdString();
}

// After the login language changed, the add tool's caption is neither
// translation: the add tool does nothing, at once, even with rows.
TEST_F(BarModeStates, addWithACaptionOfAnotherLanguageChangesNothing)
{
    framework::RecordListPtr rows;
    recordbar::SetBarBrowse(*bar, recordbar::kToolBandKey, rows);
    // The bare text equals neither EN(新增) nor EN(取消), the captions by which the add tool tells
    // starting from cancelling.
    bandTool(u"madd"_s).setCaption(u"新增"_s);
    qint32 position = 2;

    EXPECT_EQ(recordbar::ChangeBarMode(*bar, recordbar::kToolBandKey, u"madd"_s, 3, position),
              recordbar::BarNone);
    EXPECT_EQ(bandTool(u"madd"_s).caption(), u"新增"_s);
    // Still off from browsing the empty list. Had the add started, save would now be enabled.
    EXPECT_FALSE(bandTool(u"msave"_s).isEnabled());
    EXPECT_FALSE(bandTool(u"mfirst"_s).isEnabled());
}

TEST_F(BarModeStates, aMissingToolRaisesAfterTheWritesBeforeIt)
{
    // Has only the first two tools, so handling "mfirst" fails when it reaches a later one.
    toolbar::ToolBar partial;
    toolbar::Band &band = partial.addBand(recordbar::kToolBandKey);
    band.addTool(u"mfirst"_s);
    band.addTool(u"mprevious"_s);
    qint32 position = 3;

    EXPECT_THROW(
        recordbar::ChangeBarMode(partial, recordbar::kToolBandKey, u"mfirst"_s, 5, position),
        automation::Error);
    // What was done before the error stays done: the position has moved from 3 to 1 and both
    // existing tools are off. A caller that catches the error must not expect the old state.
    EXPECT_EQ(position, 1);
    EXPECT_FALSE(band.tool(u"mfirst"_s).isEnabled());
    EXPECT_FALSE(band.tool(u"mprevious"_s).isEnabled());
    // The complete bar raises as well when the band key does not match.
    EXPECT_THROW(recordbar::ChangeBarMode(*bar, u"bandtool"_s, u"mlast"_s, 5, position),
                 automation::Error);
}

}  // namespace
