// SPDX-License-Identifier: Apache-2.0
#include "nivlo/recordbar/BarMode.h"

#include "nivlo/login/MMTS.h"

#include <array>

namespace nivlo::recordbar {

using namespace Qt::StringLiterals;

namespace {

// How one click sets a tool's enabled state.
enum class Set { Keep, Off, On, First, Last };
// One-letter names keep the state tables below readable as rows of eight columns, one column for
// each band tool.
constexpr Set K = Set::Keep;
constexpr Set O = Set::Off;
constexpr Set I = Set::On;
constexpr Set F = Set::First;  // on unless the new position is 1
constexpr Set L = Set::Last;   // on unless the new position is at or past the row count

using EnabledStates = std::array<Set, 8>;

const std::array<QString, 8> &bandToolKeys()
{
    // This order fixes the columns of every EnabledStates table: the four navigation tools, then
    // add, edit, save and delete. Reordering the keys means reordering every table.
    static const std::array<QString, 8> kKeys = {u"mfirst"_s, u"mprevious"_s, u"mnext"_s, u"mlast"_s,
                                                u"madd"_s,   u"medit"_s,     u"msave"_s, u"mdel"_s};
    return kKeys;
}

const QString kAddKey = u"madd"_s;
const QString kEditKey = u"medit"_s;
const QString kAddCaption = u"新增"_s;
const QString kEditCaption = u"编辑"_s;
const QString kCancelCaption = u"取消"_s;

// Every access looks the band and the tool up afresh.
toolbar::Tool &toolOf(toolbar::ToolBar &bar, const QString &bandKey, const QString &toolKey)
{
    return bar.band(bandKey).tool(toolKey);
}

bool isEnabledBy(Set set, qint32 rowCount, qint32 position)
{
    switch (set) {
        case Set::First:
            return position != 1;
        case Set::Last:
            // On row 5 of 5 this gives 5 < 5, so next and last go off, while First gives 5 != 1
            // and stays on.
            return position < rowCount;
        default:
            // Keep is filtered out by setEnabledStates, so only On and Off arrive here.
            return set == Set::On;
    }
}

void setEnabledStates(toolbar::ToolBar &bar,
                      const QString &bandKey,
                      const EnabledStates &states,
                      qint32 rowCount,
                      qint32 position)
{
    for (std::size_t i = 0; i < states.size(); ++i) {
        // A kept tool is not even looked up, so it need not exist in the band for this call to
        // succeed.
        if (states[i] != Set::Keep)
            toolOf(bar, bandKey, bandToolKeys()[i])
                .setEnabled(isEnabledBy(states[i], rowCount, position));
    }
}

// Writes the translated caption and the same text as tooltip.
void setCaption(toolbar::ToolBar &bar,
                const QString &bandKey,
                const QString &toolKey,
                const QString &source)
{
    const QString text = login::MMTS::TranslateText(source);
    toolOf(bar, bandKey, toolKey).setCaption(text);
    toolOf(bar, bandKey, toolKey).setToolTipText(text);
}

bool captionIs(toolbar::ToolBar &bar,
               const QString &bandKey,
               const QString &toolKey,
               const QString &source)
{
    // The caption on screen is the mode flag, so it must be compared with the translated text, the
    // same form setCaption wrote.
    return toolOf(bar, bandKey, toolKey).caption() == login::MMTS::TranslateText(source);
}

// The add and edit tools each toggle between their own caption and
// "cancel"; the other tools follow in the column order of EnabledStates.
struct Toggle
{
    // The two references must name strings that outlive the row, as the constants above do.
    const QString &key;
    const QString &ownCaption;
    BarAction startAction;
    EnabledStates whileActive;
    EnabledStates onCancel;
};

// The clicked tool's own column is Keep while active, so it stays enabled and can serve as
// "cancel"; of the others only save is on.
const Toggle kAddToggle{
    kAddKey, kAddCaption, BarAdd, {O, O, O, O, K, O, I, O}, {I, I, I, I, K, I, O, I}};
const Toggle kEditToggle{
    kEditKey, kEditCaption, BarEdit, {O, O, O, O, O, K, I, O}, {I, I, I, I, I, I, O, I}};

BarAction toggle(toolbar::ToolBar &bar, const QString &bandKey, const Toggle &row)
{
    if (captionIs(bar, bandKey, row.key, row.ownCaption)) {
        // Row count and position can be 0 here because the toggle tables hold no First or Last
        // entry.
        setEnabledStates(bar, bandKey, row.whileActive, 0, 0);
        setCaption(bar, bandKey, row.key, kCancelCaption);
        return row.startAction;
    }
    if (captionIs(bar, bandKey, row.key, kCancelCaption)) {
        setEnabledStates(bar, bandKey, row.onCancel, 0, 0);
        setCaption(bar, bandKey, row.key, row.ownCaption);
        return BarShow;
    }
    // A caption that is neither text changes nothing.
    return BarNone;
}

}  // namespace

void SetBarBrowse(toolbar::ToolBar &bar, const QString &bandKey, framework::RecordListPtr &rows)
{
    setCaption(bar, bandKey, kAddKey, kAddCaption);
    setCaption(bar, bandKey, kEditKey, kEditCaption);
    if (!rows)
        rows = std::make_shared<framework::RecordList>();
    // With no rows only the add tool is enabled, since the others need a row to act on or a change
    // to save.
    const Set any = rows->Count() != 0 ? I : O;
    setEnabledStates(bar, bandKey, {any, any, any, any, I, any, O, any}, 0, 0);
}

BarAction ChangeBarMode(toolbar::ToolBar &bar,
                        const QString &bandKey,
                        const QString &toolKey,
                        qint32 rowCount,
                        qint32 &position)
{
    BarAction result = BarNone;
    // The add and edit tools answer at once; every other key goes through
    // the closing rule below.
    bool atOnce = false;
    if (toolKey == u"mfirst") {
        position = 1;
        setEnabledStates(bar, bandKey, {O, O, I, I, K, K, K, K}, rowCount, position);
    } else if (toolKey == u"mprevious") {
        // The position stops at 1. From row 2 of 5 it becomes 1, so First turns the first and
        // previous tools off and Last leaves next and last on.
        if (position > 1)
            --position;
        setEnabledStates(bar, bandKey, {F, F, L, L, K, K, K, K}, rowCount, position);
    } else if (toolKey == u"mnext") {
        // The position stops at the row count: from 4 of 5 it becomes 5, and a further click
        // leaves it there.
        if (position < rowCount)
            ++position;
        setEnabledStates(bar, bandKey, {F, F, L, L, K, K, K, K}, rowCount, position);
    } else if (toolKey == u"mlast") {
        // For an empty list this gives 0, the value for no row.
        position = rowCount;
        setEnabledStates(bar, bandKey, {I, I, O, O, K, K, K, K}, rowCount, position);
    } else if (toolKey == kAddKey) {
        result = toggle(bar, bandKey, kAddToggle);
        atOnce = true;
    } else if (toolKey == kEditKey) {
        result = toggle(bar, bandKey, kEditToggle);
        atOnce = true;
    } else if (toolKey == u"msave") {
        // Navigation tools are kept, so after an add or edit they stay off until the dialog calls
        // SetBarBrowse once the row is saved.
        setEnabledStates(bar, bandKey, {K, K, K, K, I, I, O, I}, rowCount, position);
        setCaption(bar, bandKey, kAddKey, kAddCaption);
        setCaption(bar, bandKey, kEditKey, kEditCaption);
        result = BarSave;
    } else if (toolKey == u"mdel") {
        result = BarDelete;
    }
    // Navigation and unknown keys show the current row if there is one. A toggle that returned
    // BarNone must not become BarShow, hence the atOnce test.
    if (!atOnce && result == BarNone && rowCount > 0)
        result = BarShow;
    bar.recalcLayout();
    return result;
}

bool isAddingOrEditing(toolbar::ToolBar &bar, const QString &bandKey)
{
    // The toggle tables turn save on at the start and off on cancel, and browse and save turn it
    // off too, so its state doubles as the mode flag.
    return toolOf(bar, bandKey, u"msave"_s).isEnabled();
}

bool cancelsAddOrEdit(toolbar::ToolBar &bar, const QString &bandKey, const toolbar::Tool &tool)
{
    // Starting one toggle disables the other's tool, so during an add or edit the enabled one of
    // the two is the one that cancels.
    return (tool.key() == kAddKey || tool.key() == kEditKey) && tool.isEnabled() &&
           isAddingOrEditing(bar, bandKey);
}

void disableRowTools(toolbar::ToolBar &bar, const QString &bandKey)
{
    // Call this after SetBarBrowse, which would enable both tools again whenever the list has
    // rows.
    setEnabledStates(bar, bandKey, {K, K, K, K, K, O, K, O}, 0, 0);
}

}  // namespace nivlo::recordbar
