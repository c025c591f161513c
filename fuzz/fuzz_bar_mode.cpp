// SPDX-License-Identifier: Apache-2.0
// The record toolbar's mode machine, driven by any sequence of clicks on
// enabled tools (and on keys of no tool), with saves and deletes that
// change the row count. After every step the enabled tools are the ones the
// state allows, the add and edit tools show their caption as tooltip, the
// action fits the tool, and the position stays within 0 and the row count.
#include "fuzz/support/FuzzHost.h"
#include "fuzz/support/FuzzInput.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/framework/RecordFields.h"
#include "nivlo/framework/RecordList.h"
#include "nivlo/toolbar/ToolBar.h"
#include "nivlo/recordbar/BarMode.h"
#include "nivlo/recordbar/RecordBarDesign.h"

#include <QApplication>

#include <array>
#include <vector>

using namespace nivlo;
using automation::Args;
using automation::Variant;

namespace {

const std::array<QString, 8> Keys = {QStringLiteral("mfirst"), QStringLiteral("mprevious"),
                                     QStringLiteral("mnext"),  QStringLiteral("mlast"),
                                     QStringLiteral("madd"),   QStringLiteral("medit"),
                                     QStringLiteral("msave"),  QStringLiteral("mdel")};
enum Tool { First, Previous, Next, Last, Add, Edit, Save, Delete };

QString en(const QString &source)
{
    return QStringLiteral("EN(") + source + u')';
}

// The login host: language "en", whose loader wraps every text in "EN(...)".
struct Host
{
    fuzzing::FuzzComponent store{framework::HostNames::kShareProps};
    fuzzing::FuzzComponent resLoader{framework::HostNames::kResLoader};

    Host()
    {
        store.object().handlers[QStringLiteral("GetProperty")] = [](Args &) {
            return Variant(QStringLiteral("Language=en"));
        };
        resLoader.object().handlers[QStringLiteral("LoadString")] = [](Args &args) {
            return Variant(en(args[0].value().toString()));
        };
    }
};

framework::RecordListPtr listOf(qint32 count)
{
    auto list = std::make_shared<framework::RecordList>();
    for (qint32 i = 0; i < count; ++i)
        list->Add(std::make_shared<framework::RecordFields>());
    return list;
}

struct Band
{
    toolbar::ToolBar &bar;

    toolbar::Tool &tool(int index) const
    {
        return bar.band(recordbar::kToolBandKey).tool(Keys[std::size_t(index)]);
    }
    bool enabled(int index) const { return tool(index).isEnabled(); }
    std::vector<int> enabledTools() const
    {
        std::vector<int> tools;
        for (int i = 0; i < 8; ++i)
            if (enabled(i))
                tools.push_back(i);
        return tools;
    }
};

enum class State { Browse, Adding, Editing };

State stateOf(const Band &band)
{
    const QString add = band.tool(Add).caption();
    const QString edit = band.tool(Edit).caption();
    NIVLO_FUZZ_CHECK(add == en(QStringLiteral("新增")) || add == en(QStringLiteral("取消")));
    NIVLO_FUZZ_CHECK(edit == en(QStringLiteral("编辑")) || edit == en(QStringLiteral("取消")));
    NIVLO_FUZZ_CHECK(band.tool(Add).toolTipText() == add);
    NIVLO_FUZZ_CHECK(band.tool(Edit).toolTipText() == edit);
    const bool adding = add == en(QStringLiteral("取消"));
    const bool editing = edit == en(QStringLiteral("取消"));
    NIVLO_FUZZ_CHECK(!(adding && editing));
    return adding ? State::Adding : editing ? State::Editing : State::Browse;
}

// What each state allows. Browse after a save keeps the navigation tools
// off until SetBarBrowse, so navigation is free there; save is always off.
void checkTools(const Band &band, State state)
{
    using Tools = std::vector<int>;
    switch (state) {
        case State::Adding:
            NIVLO_FUZZ_CHECK((band.enabledTools() == Tools{Add, Save}));
            break;
        case State::Editing:
            NIVLO_FUZZ_CHECK((band.enabledTools() == Tools{Edit, Save}));
            break;
        case State::Browse:
            NIVLO_FUZZ_CHECK(band.enabled(Add) && !band.enabled(Save));
            NIVLO_FUZZ_CHECK(band.enabled(Edit) == band.enabled(Delete));
            break;
    }
}

recordbar::BarAction expectedAction(int tool, State before, qint32 rowCount)
{
    switch (tool) {
        case Add:
            return before == State::Adding ? recordbar::BarShow : recordbar::BarAdd;
        case Edit:
            return before == State::Editing ? recordbar::BarShow : recordbar::BarEdit;
        case Save:
            return recordbar::BarSave;
        case Delete:
            return recordbar::BarDelete;
        default:
            return rowCount > 0 ? recordbar::BarShow : recordbar::BarNone;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Host host;
    fuzzing::FuzzInput input(data, size);
    toolbar::ToolBar bar;
    recordbar::designRecordBar(bar, recordbar::RecordBarKind::Library);
    const Band band{bar};

    qint32 rowCount = input.byte() % 8;
    framework::RecordListPtr rows = listOf(rowCount);
    recordbar::SetBarBrowse(bar, recordbar::kToolBandKey, rows);
    qint32 position = rowCount > 0 ? 1 : 0;

    for (int step = 0; step < 64 && !input.atEnd(); ++step) {
        const State before = stateOf(band);
        checkTools(band, before);
        const uint8_t choice = input.byte();
        const std::vector<int> enabled = band.enabledTools();
        // Mostly a click on an enabled tool, as the dialogs allow; now and
        // then a key of no tool of the band.
        const bool foreign = choice >= 240;
        const int tool = foreign ? -1 : enabled[choice % enabled.size()];
        const QString key = foreign ? QStringLiteral("newrow") : Keys[std::size_t(tool)];

        const qint32 positionBefore = position;
        const recordbar::BarAction action =
            recordbar::ChangeBarMode(bar, recordbar::kToolBandKey, key, rowCount, position);
        NIVLO_FUZZ_CHECK(action == expectedAction(tool, before, rowCount));
        if (tool < First || tool > Last)
            NIVLO_FUZZ_CHECK(position == positionBefore);
        // Within 0 and the row count; on an empty list "first" gives 1, which
        // the dialogs read as no row.
        NIVLO_FUZZ_CHECK(position >= 0 && position <= std::max(rowCount, qint32(1)));
        if (rowCount > 0 && positionBefore <= rowCount)
            NIVLO_FUZZ_CHECK(position <= rowCount);

        if (action == recordbar::BarSave || action == recordbar::BarDelete) {
            rowCount = std::max(0, rowCount + (action == recordbar::BarSave ? 1 : -1));
            rows = listOf(rowCount);
            position = std::min(position, rowCount);
            recordbar::SetBarBrowse(bar, recordbar::kToolBandKey, rows);
            NIVLO_FUZZ_CHECK(band.enabled(First) == (rowCount > 0));
        }
    }
    return 0;
}
