// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/toolbar/ToolBar.h"
#include "tests/login/FakeLoginHost.h"
#include "nivlo/recordbar/RecordBarDesign.h"

#include <QString>
#include <QWidget>

namespace nivlo::testing {

// A designed record toolbar, not yet hosted, over the fake login host, whose resource loader
// translates every text into "EN(" text ")" for the login language "en".
class RecordBarFixture : public FakeLoginHost
{
protected:
    explicit RecordBarFixture(recordbar::RecordBarKind kind = recordbar::RecordBarKind::Library)
    {
        recordbar::designRecordBar(*bar, kind);
    }

    static QString en(const QString &source) { return QStringLiteral("EN(%1)").arg(source); }

    toolbar::Tool &bandTool(const QString &key) const
    {
        return bar->band(recordbar::kToolBandKey).tool(key);
    }

    // The window that owns the toolbar, also once it is hosted in a frame.
    QWidget window;
    toolbar::ToolBar *bar = new toolbar::ToolBar(&window);
};

}  // namespace nivlo::testing
