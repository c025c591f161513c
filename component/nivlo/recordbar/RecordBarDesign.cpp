// SPDX-License-Identifier: Apache-2.0
#include "nivlo/recordbar/RecordBarDesign.h"

#include "nivlo/recordbar/RecordBarPictures.h"

#include <algorithm>

namespace nivlo::recordbar {

using namespace Qt::StringLiterals;
using toolbar::Band;

namespace {

// The order of this table matters: ownToolKeys takes a prefix of it, so the eight tools both kinds
// share come first and the two row tools last.
const std::vector<RecordToolDesign> &toolDesigns()
{
    // The numbers are codes as ShortcutCode returns them, so 19 is Ctrl+S and 6 is Ctrl+F. mnext
    // and newrow share 14, Ctrl+N; FindShortcutTool settles that by the first visible band that
    // holds one of them.
    static const std::vector<RecordToolDesign> kTools = {
        {u"madd"_s, u"新增"_s, u"新增"_s, 1, {}},
        {u"medit"_s, u"编辑"_s, u"编辑"_s, 5, {}},
        {u"msave"_s, u"保存"_s, u"保存"_s, 19, u"Saves current active file"_s},
        {u"mdel"_s, u"删除"_s, u"删除"_s, 4, {}},
        {u"mfirst"_s, u"第一条"_s, u"第一条记录"_s, 6, {}},
        {u"mprevious"_s, u"上一条"_s, u"上一条记录"_s, 16, {}},
        {u"mnext"_s, u"下一条"_s, u"下一条记录"_s, 14, {}},
        {u"mlast"_s, u"最后"_s, u"最后一条记录"_s, 12, {}},
        {u"newrow"_s, u"新增一行"_s, u"新增一行"_s, 14, {}},
        {u"delrow"_s, u"删除当前行"_s, u"删除当前行"_s, 24, {}},
    };
    return kTools;
}

// count must not exceed the ten rows of the table, as the index is not checked.
std::vector<QString> ownToolKeys(std::size_t count)
{
    std::vector<QString> keys;
    for (std::size_t i = 0; i < count; ++i)
        keys.push_back(toolDesigns()[i].key);
    return keys;
}

// Both kinds list this band second, which makes it band 1, the position showToolBandForTab
// addresses.
RecordBandDesign toolBand()
{
    return {kToolBandKey,
            u"工具条"_s,
            Band::Type::Normal,
            {{u"mfirst"_s, true},
             {u"mprevious"_s, false},
             {u"mnext"_s, false},
             {u"mlast"_s, false},
             {u"madd"_s, true},
             {u"medit"_s, false},
             {u"msave"_s, false},
             {u"mdel"_s, false}}};
}

}  // namespace

const RecordBarDesign &recordBarDesign(RecordBarKind kind)
{
    // Both designs are built on the first call, whichever kind is asked for, and the returned
    // reference stays valid until the program ends.
    static const RecordBarDesign kLibrary = {{{u"PopRow"_s,
                                              u"行编辑"_s,
                                              Band::Type::Popup,
                                              {{u"newrow"_s, false}, {u"delrow"_s, false}}},
                                             toolBand()},
                                            ownToolKeys(10)};
    static const RecordBarDesign kGroup = {
        {{u"Popuptool"_s, u"编辑"_s, Band::Type::Popup, {}}, toolBand()}, ownToolKeys(8)};
    return kind == RecordBarKind::Library ? kLibrary : kGroup;
}

const RecordToolDesign &recordToolDesign(const QString &key)
{
    const auto &tools = toolDesigns();
    // The key must be in the table, in the same letter case, because the search result is
    // dereferenced as it is.
    return *std::find_if(tools.begin(), tools.end(),
                         [&key](const RecordToolDesign &tool) { return tool.key == key; });
}

namespace {

void designTool(toolbar::Tool &tool)
{
    // The key picks the design, so the tool must already carry one from the table.
    const RecordToolDesign &design = recordToolDesign(tool.key());
    tool.setCaption(design.caption);
    tool.setToolTipText(design.toolTip);
    tool.setShortcutCode(design.shortcutCode);
    tool.setDescription(design.description);
    tool.setPicture(recordToolPicture(design.key));
}

}  // namespace

void designRecordBar(toolbar::ToolBar &bar, RecordBarKind kind)
{
    const RecordBarDesign &design = recordBarDesign(kind);
    for (const RecordBandDesign &bandDesign : design.bands) {
        Band &band = bar.addBand(bandDesign.key, bandDesign.type);
        band.setCaption(bandDesign.caption);
        for (const BandToolDesign &toolDesign : bandDesign.tools) {
            toolbar::Tool &tool = band.addTool(toolDesign.key);
            designTool(tool);
            // Group starts belong to the band's list, not to the tool's design, so they are set
            // here and the own tools below get none.
            tool.setBeginsGroup(toolDesign.beginsGroup);
        }
    }
    for (const QString &key : design.ownTools)
        designTool(bar.addTool(key));
}

}  // namespace nivlo::recordbar
