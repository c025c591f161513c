// SPDX-License-Identifier: Apache-2.0
#include "tests/recordbar/RecordBarFixture.h"

#include "nivlo/automation/Error.h"
#include "nivlo/framework/RecordFields.h"
#include "nivlo/os/ScreenMetrics.h"
#include "nivlo/recordbar/RecordBarSetup.h"

using namespace nivlo;
using namespace nivlo::testing;
using namespace Qt::StringLiterals;
using toolbar::Band;

namespace {

QStringList toolKeys(const Band &band)
{
    QStringList keys;
    for (const toolbar::Tool *tool : band.tools())
        keys << tool->key();
    return keys;
}

QStringList ownToolKeys(const toolbar::ToolBar &bar)
{
    QStringList keys;
    for (qint32 i = 0; i < bar.toolCount(); ++i)
        keys << bar.toolAt(i).key();
    return keys;
}

const QStringList kToolBandOrder = {u"mfirst"_s, u"mprevious"_s, u"mnext"_s, u"mlast"_s,
                                   u"madd"_s,   u"medit"_s,     u"msave"_s, u"mdel"_s};
// Here the editing tools precede the navigation tools, and the row tools come last. That makes the
// first eight entries the complete list of the group bar, and the indexes 0, 7 and 9 used below
// "madd", "mlast" and "delrow".
const QStringList kOwnList = {u"madd"_s,      u"medit"_s, u"msave"_s, u"mdel"_s,   u"mfirst"_s,
                             u"mprevious"_s, u"mnext"_s, u"mlast"_s, u"newrow"_s, u"delrow"_s};

TEST(RecordBarDesign, libraryBarHasAHiddenRowPopupBeforeTheToolBand)
{
    toolbar::ToolBar bar;
    recordbar::designRecordBar(bar, recordbar::RecordBarKind::Library);

    ASSERT_EQ(bar.bandCount(), 2);
    // The pop-up band has to be at index 0 and the tool band at index 1: the captions are checked
    // by these positions further down.
    const Band &popup = bar.bandAt(0);
    EXPECT_EQ(popup.key(), u"PopRow"_s);
    EXPECT_EQ(popup.caption(), u"行编辑"_s);
    EXPECT_EQ(popup.type(), Band::Type::Popup);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(toolKeys(popup), (QStringList{u"newrow"_s, u"delrow"_s}));

    const Band &tools = bar.bandAt(1);
    EXPECT_EQ(tools.key(), u"Bandtool"_s);
    EXPECT_EQ(tools.caption(), u"工具条"_s);
    EXPECT_TRUE(tools.isVisible());
    EXPECT_EQ(toolKeys(tools), kToolBandOrder);
    // Two group starts split the eight tools into four for moving between records and four for
    // editing them.
    QStringList groupStarts;
    for (const toolbar::Tool *tool : tools.tools())
        if (tool->beginsGroup())
            groupStarts << tool->key();
    EXPECT_EQ(groupStarts, (QStringList{u"mfirst"_s, u"madd"_s}));
    EXPECT_EQ(ownToolKeys(bar), kOwnList);

    EXPECT_EQ(tools.tool(u"msave"_s).description(), u"Saves current active file"_s);
    EXPECT_EQ(tools.tool(u"mfirst"_s).toolTipText(), u"第一条记录"_s);
    // An icon without an image reports an invalid size, so this also shows that the tool has a
    // picture.
    EXPECT_EQ(tools.tool(u"mfirst"_s).picture().actualSize(QSize(16, 16)), QSize(16, 16));
}

TEST(RecordBarDesign, groupBarHasAnEmptyPopupAndEightTools)
{
    toolbar::ToolBar bar;
    recordbar::designRecordBar(bar, recordbar::RecordBarKind::Group);

    ASSERT_EQ(bar.bandCount(), 2);
    EXPECT_EQ(bar.bandAt(0).key(), u"Popuptool"_s);
    EXPECT_EQ(bar.bandAt(0).caption(), u"编辑"_s);
    EXPECT_EQ(bar.bandAt(0).toolCount(), 0);
    EXPECT_EQ(toolKeys(bar.bandAt(1)), kToolBandOrder);
    EXPECT_EQ(ownToolKeys(bar), kOwnList.mid(0, 8));
}

class RecordBarSetup : public RecordBarFixture
{
protected:
    // The base fixture's font component is told to answer with one shared property object, filled
    // here before any test runs. It holds a name and a character set but no size.
    RecordBarSetup()
    {
        fontProps->SetValue(u"Font.Name"_s, u"Tahoma"_s);
        fontProps->SetValue(u"Font.Charset"_s, qint32(136));
        fontLoader.on(u"GetQ7FontProps"_s, [this](Args &) { return Variant(fontProps); });
    }

    std::shared_ptr<framework::RecordFields> fontProps =
        std::make_shared<framework::RecordFields>();
};

TEST_F(RecordBarSetup, translatesTheCustomisationTextsEachOnItsOwn)
{
    recordbar::PrepareRecordBar(*bar);

    const auto asked = log->of(u"LoadString"_s);
    ASSERT_EQ(asked.size(), 3u);
    QString joined;
    // The expected text is built from the logged calls, in call order and without a separator. A
    // piece that was translated but dropped, or joined out of order, would make the comparison
    // fail.
    for (const RecordedCall &call : asked)
        joined += en(call.args[0].toString());
    EXPECT_EQ(bar->customizeTexts(), joined);
    EXPECT_TRUE(asked[0].args[0].toString().startsWith(u"自定义;工具栏;"_s));
    EXPECT_TRUE(asked[2].args[0].toString().startsWith(u"Orvane工资;"_s));
}

TEST_F(RecordBarSetup, setsTheLanguagesFontAndTheToolBandsDisplay)
{
    Band &toolBand = bar->band(recordbar::kToolBandKey);
    // Starts with one bit that must go and one that must stay: 0x42 becomes 0x102, so 0x40 is
    // cleared, 0x100 is set and the unrelated 0x2 survives.
    toolBand.setOptions(0x40 | 0x2);

    recordbar::PrepareRecordBar(*bar);

    EXPECT_EQ(bar->fontCharset(), 136);
    EXPECT_EQ(bar->fontName(), u"Tahoma"_s);
    EXPECT_EQ(bar->fontSize(), 9.0);
    // One preparation asks the font component twice, and the count pins that down.
    EXPECT_EQ(log->count(u"GetQ7FontProps"_s), 2);

    EXPECT_EQ(toolBand.options(), 0x100 | 0x2);
    for (const toolbar::Tool *tool : toolBand.tools()) {
        EXPECT_EQ(tool->style(), 3);
        EXPECT_EQ(tool->captionPosition(), 4);
        EXPECT_EQ(tool->size(), QSize(38, 35));
    }
    // The display settings are for the tool band alone; a tool of the pop-up band keeps its
    // picture-only style and its unset size.
    const toolbar::Tool &popupTool = bar->band(u"PopRow"_s).tool(u"newrow"_s);
    EXPECT_EQ(popupTool.style(), toolbar::Tool::PictureOnly);
    EXPECT_FALSE(popupTool.size().isValid());
}

TEST_F(RecordBarSetup, aFailingFontComponentRaisesItsError)
{
    fontLoader.failCreation();

    try {
        recordbar::PrepareRecordBar(*bar);
        FAIL() << "no error raised";
    } catch (const automation::Error &error) {
        EXPECT_EQ(error.number(), automation::ErrorCode::CannotCreateObject);
    }
    // A default QSize is the unset size, so the error must have come before this tool was given
    // its 38 by 35.
    EXPECT_EQ(bar->band(recordbar::kToolBandKey).tool(u"madd"_s).size(), QSize());
}

TEST(RecordBarFrame, isCentredAcrossTheAreaAboveItsBottomEdge)
{
    // Area and result are in twips, at 15 to the pixel. The width leaves 5535 - 5430 = 105, half
    // of it on the left, and the top is 3615 - 675 - 30 = 2910.
    const QRectF frame = recordbar::recordBarFrameRect(5535, 3615, 15, 15);
    EXPECT_DOUBLE_EQ(frame.width(), 5430);
    EXPECT_DOUBLE_EQ(frame.left(), 52.5);
    EXPECT_DOUBLE_EQ(frame.height(), 675);
    EXPECT_DOUBLE_EQ(frame.top(), 3615 - 675 - 30);
}

TEST_F(RecordBarSetup, buildPlacesTheFrameAndHostsTheToolbarInIt)
{
    // The pixel geometry below holds only at 15 twips per pixel, so another screen scale stops the
    // test here.
    ASSERT_EQ(os::twipsPerPixelX(), 15.0);
    auto *frame = new QWidget(&window);

    recordbar::BuildRecordBar(*bar, *frame, 5535, 3615);

    // The twips of the frame divided by 15: left 52.5 gives 3.5, rounded to 4, then 2910 gives
    // 194, 5430 gives 362 and 675 gives 45.
    EXPECT_EQ(frame->geometry(), QRect(4, 194, 362, 45));
    EXPECT_EQ(bar->parentWidget(), frame);
    EXPECT_EQ(bar->fontName(), u"Tahoma"_s);
}

TEST_F(RecordBarSetup, captionsAreTranslatedForTheOwnListTheBandsAndTheirTools)
{
    recordbar::setRecordBarCaptions(*bar, recordbar::RecordBarKind::Library);

    // The own list and the bands are checked separately, as a caption set on one side alone would
    // leave the other untranslated.
    EXPECT_EQ(bar->toolAt(0).caption(), en(u"新增"_s));
    EXPECT_EQ(bar->toolAt(9).caption(), en(u"删除当前行"_s));
    EXPECT_EQ(bar->bandAt(0).caption(), en(u"行编辑"_s));
    EXPECT_EQ(bar->bandAt(0).tool(u"delrow"_s).toolTipText(), en(u"删除当前行"_s));
    EXPECT_EQ(bar->bandAt(1).caption(), en(u"工具条"_s));
    EXPECT_EQ(bandTool(u"mlast"_s).caption(), en(u"最后"_s));
    EXPECT_EQ(bandTool(u"mlast"_s).toolTipText(), en(u"最后一条记录"_s));
}

// The library's captions on the group dialog's bar: the tools the bar lacks
// are skipped, and every later assignment still runs.
TEST_F(RecordBarSetup, aFailingCaptionAssignmentIsSkipped)
{
    toolbar::ToolBar groupBar;
    recordbar::designRecordBar(groupBar, recordbar::RecordBarKind::Group);

    recordbar::setRecordBarCaptions(groupBar, recordbar::RecordBarKind::Library);

    // Index 7 is the last tool the group bar has; the library's list goes on with two row tools
    // that are absent here.
    EXPECT_EQ(groupBar.toolAt(7).caption(), en(u"最后"_s));
    // This band's key is "Popuptool", not the library's "PopRow", so the caption cannot have
    // reached it by the library's key.
    EXPECT_EQ(groupBar.bandAt(0).caption(), en(u"行编辑"_s));
    EXPECT_EQ(groupBar.bandAt(1).caption(), en(u"工具条"_s));
    EXPECT_EQ(groupBar.bandAt(1).tool(u"mdel"_s).toolTipText(), en(u"删除"_s));
}

}  // namespace
