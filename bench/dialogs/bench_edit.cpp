// SPDX-License-Identifier: Apache-2.0
// Saving one changed explanation on the library window's edit tab, on the
// SQLite host: the save tool's click runs the check, the claim, the update,
// the commit, the ledger data refresh, the reload of the whole list and the
// rebuild of the tree. Printed next to the time of opening the same library
// (LoadNivlo until the first activation has filled the tree).
#include "bench/dialogs/WindowBench.h"
#include "nivlo/component/ExpView.h"
#include "nivlo/dialogs/frmNivlo.h"
#include "nivlo/toolbar/ToolBar.h"
#include "nivlo/ui/TabControl.h"
#include "nivlo/ui/TextBox.h"
#include "nivlo/ui/TreeView.h"
#include "nivlo/recordbar/RecordBarDesign.h"

#include <QElapsedTimer>

#include <cstdio>
#include <vector>

using namespace nivlo;

namespace {

// Compares the time to save one changed explanation with the time to open the library that holds
// it, at three library sizes. For each size main calls measure, which builds a fresh library and
// opens the window several times. Every opening is timed, and the last one also performs the saves
// from within the window's modal loop. The medians come back in Figures together with the number
// of reports the window made, so that a row with errors is marked in the output.
constexpr int kGroups = 100;
constexpr int kOpenings = 3;
constexpr int kSaves = 5;

struct Figures
{
    double openMs = 0;
    double saveMs = 0;
    int reported = 0;
};

// The library is declared before the view and so outlives it. The presenter is installed for the
// whole measurement and collects reports from openings and saves alike.
Figures measure(int explanations)
{
    const bench::BenchLibrary library(
        kGroups, explanations,
        [](int i) { return QStringLiteral("B%1").arg(i, 6, 10, QLatin1Char('0')); },
        [](int i) { return QStringLiteral("支付第%1号合同款项").arg(i); });
    auto presenter = std::make_shared<bench::CountingPresenter>();
    const framework::ScopedPresenter reporting(presenter);

    Figures figures;
    component::ExpView view;
    std::vector<double> opens;
    std::vector<double> saves;
    for (int opening = 0; opening < kOpenings; ++opening) {
        QElapsedTimer clock;
        clock.start();
        // Saves are left to the last opening, so every opening time is taken on the library as it
        // was first filled.
        const bool last = opening == kOpenings - 1;
        // Has to be set up before LoadNivlo, which blocks while the window is open. The steps use
        // this round's clock and flag by reference, so they must have run by the time LoadNivlo
        // returns.
        bench::whenActivated([&](dialogs::frmNivlo &window) {
            opens.push_back(bench::msSince(clock));
            if (!last)
                return;
            const dialogs::NivloControls &c = window.controls();
            // Takes a row from the middle of the list, so that the saved explanation is not at
            // either end of it.
            const framework::RecordFieldsPtr middle =
                window.state().ExpList->Item(window.state().ExpList->Count() / 2);
            // An explanation's node is found by "C" followed by its id, so id 501 has the key
            // "C501".
            c.Tv->setSelectedNode(c.Tv->findNode(QStringLiteral("C%1").arg(
                middle->Value(QStringLiteral("FVoucherExpID")).toInt32())));
            c.STab->setCurrentTab(1);
            toolbar::Band &band = c.Bar->band(recordbar::kToolBandKey);
            for (int save = 0; save < kSaves; ++save) {
                // Editing is started anew for every save and stays outside the timed part, as does
                // typing the text.
                window.BarToolClick(band.tool(QStringLiteral("medit")));
                // The number of the round makes each text differ from the one saved before, so
                // every save has a real change to write.
                c.TxtEd[1]->setText(QStringLiteral("改过的摘要第%1次").arg(save));
                QElapsedTimer saving;
                saving.start();
                window.BarToolClick(band.tool(QStringLiteral("msave")));
                saves.push_back(bench::msSince(saving));
            }
        });
        view.LoadNivlo();
    }
    figures.openMs = bench::median(opens);
    // With five saves this is the third smallest time.
    figures.saveMs = bench::median(saves);
    figures.reported = presenter->count;
    return figures;
}

}  // namespace

int main(int argc, char **argv)
{
    const bench::WindowBenchApplication application(argc, argv);

    std::printf(
        "Saving one changed explanation (save tool: claim, update, commit, refresh, reload,\n"
        "tree rebuilt) on a SQLite library of %d groups, median of %d saves, next to\n"
        "opening the same library (median of %d). Goal: a save within 1.5x of an opening at "
        "100000.\n\n",
        kGroups, kSaves, kOpenings);
    std::printf("%12s %12s %12s %7s\n", "explanations", "open ms", "save ms", "ratio");
    for (const int explanations : {1000, 10000, 100000}) {
        const Figures figures = measure(explanations);
        // A ratio of 1.50 means that a save took one and a half times as long as an opening.
        std::printf("%12d %12.1f %12.1f %7.2f%s\n", explanations, figures.openMs, figures.saveMs,
                    figures.saveMs / figures.openMs,
                    figures.reported ? "   (errors were reported)" : "");
    }
    return 0;
}
