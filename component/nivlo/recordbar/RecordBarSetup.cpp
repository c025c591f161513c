// SPDX-License-Identifier: Apache-2.0
#include "nivlo/recordbar/RecordBarSetup.h"

#include "nivlo/login/MMTS.h"
#include "nivlo/os/ScreenMetrics.h"
#include "nivlo/ui/HandlerErrors.h"
#include "nivlo/ui/Twips.h"

namespace nivlo::recordbar {

using namespace Qt::StringLiterals;
using login::MMTS::TranslateText;

namespace {

constexpr qint32 kToolBandOptionsSet = 0x100;
constexpr qint32 kToolBandOptionsCleared = 0x40;
constexpr int kFrameWidthPixels = 362;
constexpr int kFrameHeightPixels = 45;
constexpr double kFrameBottomGapTwips = 30;

}  // namespace

void PrepareRecordBar(toolbar::ToolBar &bar)
{
    // One statement each: the texts are translated in this order.
    QString texts = TranslateText(
        u"自定义;工具栏;命令;工具栏(&A):;新建(&N);重命名(&R);删除(&D);重新设置(&S);类别(&C):;"
        u"命令(D):;描述;"_s);
    // Each piece ends with a semicolon, so the appended pieces continue one list.
    texts += TranslateText(
        u"关闭(&E);新建工具栏;工具栏名称(&N):;确定(&O);取消(&C);重命名工具栏;是否真要删除“%s”工具栏？;"_s);
    texts += TranslateText(u"Orvane工资;该工具栏名已经存在，请输入其他名称。;"_s);
    bar.setCustomizeTexts(texts);

    bar.setFontCharset(login::MMTS::GetFontCharset());
    bar.setFontName(login::MMTS::GetFontName());
    bar.setFontSize(9);

    for (qint32 b = 0; b < bar.bandCount(); ++b) {
        toolbar::Band &band = bar.bandAt(b);
        // The band is found by its key here, so its position does not matter and the popup band
        // keeps its look.
        if (band.key() != kToolBandKey)
            continue;
        // Sets one bit, clears another and keeps the rest: 0x41 becomes 0x141 and then 0x101.
        band.setOptions((band.options() | kToolBandOptionsSet) & ~kToolBandOptionsCleared);
        for (qint32 t = 0; t < band.toolCount(); ++t) {
            toolbar::Tool &tool = band.toolAt(t);
            tool.setStyle(toolbar::Tool::PictureAndCaption);
            tool.setCaptionPosition(toolbar::Tool::CaptionBelow);
            tool.setSize(38, 35);
        }
    }
}

QRectF recordBarFrameRect(qint32 areaWidth,
                          qint32 areaHeight,
                          double twipsPerPixelX,
                          double twipsPerPixelY)
{
    // At 15 twips per pixel the frame is 5430 x 675; in an area of 9000 x 6000 its left is 1785
    // and its top 6000 - 675 - 30 = 5295. An area narrower than the frame gives a negative left,
    // so the overhang is split evenly between both sides.
    const double width = kFrameWidthPixels * twipsPerPixelX;
    const double height = kFrameHeightPixels * twipsPerPixelY;
    return QRectF((areaWidth - width) / 2, areaHeight - height - kFrameBottomGapTwips, width,
                  height);
}

void BuildRecordBar(toolbar::ToolBar &bar, QWidget &frame, qint32 width, qint32 height)
{
    // The bar needs its designed bands before this call, because only bands already present are
    // styled.
    PrepareRecordBar(bar);
    const QRectF place =
        recordBarFrameRect(width, height, os::twipsPerPixelX(), os::twipsPerPixelY());
    ui::setGeometryTwips(&frame, place.left(), place.top(), place.width(), place.height());
    bar.prepareHosting();
    bar.hostIn(&frame);
}

void showToolBandForTab(toolbar::ToolBar &bar, int currentTab)
{
    // Addressed by position, so this relies on the popup band coming first in both designs.
    // FindShortcutTool passes over hidden bands, which is what switches the shortcuts off.
    bar.bandAt(1).setVisible(currentTab != 0);
    bar.recalcLayout();
}

// Tools and bands are matched to the design by position, so the bar must have been filled by
// designRecordBar for the same kind and not reordered since. The texts are translated from the
// design's source texts, not from what the bar shows, so a second call does not translate a
// translation.
void setRecordBarCaptions(toolbar::ToolBar &bar, RecordBarKind kind)
{
    const RecordBarDesign &design = recordBarDesign(kind);
    for (qint32 position = 0; position < qint32(design.ownTools.size()); ++position) {
        const RecordToolDesign &tool = recordToolDesign(design.ownTools[std::size_t(position)]);
        ui::skippingErrors([&] { bar.toolAt(position).setCaption(TranslateText(tool.caption)); });
    }
    for (qint32 b = 0; b < qint32(design.bands.size()); ++b) {
        const RecordBandDesign &band = design.bands[std::size_t(b)];
        ui::skippingErrors([&] { bar.bandAt(b).setCaption(TranslateText(band.caption)); });
        for (qint32 t = 0; t < qint32(band.tools.size()); ++t) {
            const RecordToolDesign &tool = recordToolDesign(band.tools[std::size_t(t)].key);
            // The lookup of band and tool is inside the guard as well, so one that throws costs a
            // single text.
            ui::skippingErrors(
                [&] { bar.bandAt(b).toolAt(t).setCaption(TranslateText(tool.caption)); });
            ui::skippingErrors(
                [&] { bar.bandAt(b).toolAt(t).setToolTipText(TranslateText(tool.toolTip)); });
        }
    }
}

}  // namespace nivlo::recordbar
