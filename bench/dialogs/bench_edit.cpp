// Saving one changed explanation on the library window's edit tab, on the
// SQLite host: the save tool's click runs the check, the claim, the update,
// the commit, the ledger data refresh, the reload of the whole list and the
// rebuild of the tree. Printed next to the time of opening the same library
// (LoadNivlo until the first activation has filled the tree).
#include "component/ExpView.h"
#include "dialogs/frmNivlo.h"
#include "ledger/HostComponents.h"
#include "ledger/props/PropertyStore.h"
#include "ledger/props/PropertyString.h"
#include "ledger/shell/ShellServices.h"
#include "ledger/storage/Libraries.h"
#include "ledger/storage/sqlite/SqliteStorage.h"
#include "ledger/tasks/LoginObject.h"
#include "platform/framework/ErrorReporter.h"
#include "platform/framework/HostNames.h"
#include "platform/toolbar/ToolBar.h"
#include "platform/ui/TabControl.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "toolbar/RecordBarDesign.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace nivlo;

namespace {

constexpr int kGroups = 100;
constexpr int kOpenings = 3;
constexpr int kSaves = 5;

void fill(ledger::sqlite::Connection &connection, int explanations)
{
    ledger::sqlite::WriteTransaction transaction(connection);
    connection.execute(QStringLiteral("DELETE FROM explanations"));
    auto &group = connection.prepare("INSERT INTO explanation_groups (name) VALUES (?1)");
    std::vector<qint64> groups;
    for (int g = 0; g < kGroups; ++g) {
        group.bind(1, QStringLiteral("基准类别%1").arg(g)).run();
        groups.push_back(connection.lastInsertId());
    }
    auto &add = connection.prepare(
        "INSERT INTO explanations (code, text, group_id, is_collect) VALUES (?1, ?2, ?3, 0)");
    for (int i = 0; i < explanations; ++i)
        add.bind(1, QStringLiteral("B%1").arg(i, 6, 10, QLatin1Char('0')))
            .bind(2, QStringLiteral("支付第%1号合同款项").arg(i))
            .bind(3, groups[std::size_t(i % kGroups)])
            .run();
    transaction.commit();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double msSince(const QElapsedTimer &clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// Runs steps once the library window's first activation has loaded its lists.
void whenActivated(const std::function<void(frmNivlo &)> &steps)
{
    auto *poll = new QTimer;
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll, steps] {
        auto *window = qobject_cast<frmNivlo *>(QApplication::activeModalWidget());
        if (!window || window->state().FirstActivate)
            return;
        poll->stop();
        poll->deleteLater();
        steps(*window);
        window->hideForm();
    });
    poll->start();
}

struct Figures
{
    double openMs = 0;
    double saveMs = 0;
    int reported = 0;
};

// Counts what the window reports, which a save that works never does.
class CountingPresenter : public framework::ErrorPresenter
{
public:
    int count = 0;
    void presentError(const automation::Error &error) override
    {
        ++count;
        std::fprintf(stderr, "error: %s\n", qPrintable(error.description()));
    }
    void presentMessage(const QString &message) override
    {
        ++count;
        std::fprintf(stderr, "message: %s\n", qPrintable(message));
    }
};

Figures measure(int explanations)
{
    QTemporaryDir folder;
    const QString location = folder.filePath(QStringLiteral("ledger.sqlite"));
    auto storage = std::dynamic_pointer_cast<ledger::sqlite::SqliteStorage>(
        ledger::createLibrary(location, ledger::Opening::NewStandard));
    fill(storage->connection(), explanations);
    auto login = std::make_shared<ledger::LoginObject>(QStringLiteral("bench"), storage);
    ledger::PropertyStore &store = ledger::PropertyStore::instance();
    store.publish(
        HostNames::PropsStringProperty,
        ledger::PropertyString::build({{ledger::PropertyString::User, QStringLiteral("bench")},
                                       {ledger::PropertyString::Language, QStringLiteral("CHS")},
                                       {ledger::PropertyString::Library, location}}));
    store.publish(HostNames::LoginProperty, automation::Variant(login));
    auto presenter = std::make_shared<CountingPresenter>();
    const framework::ScopedPresenter reporting(presenter);

    Figures figures;
    ExpView view;
    std::vector<double> opens;
    std::vector<double> saves;
    for (int opening = 0; opening < kOpenings; ++opening) {
        QElapsedTimer clock;
        clock.start();
        const bool last = opening == kOpenings - 1;
        whenActivated([&](frmNivlo &window) {
            opens.push_back(msSince(clock));
            if (!last)
                return;
            const NivloControls &c = window.controls();
            const framework::RecordFieldsPtr middle =
                window.state().ExpList->Item(window.state().ExpList->Count() / 2);
            c.Tv->setSelectedNode(c.Tv->findNode(QStringLiteral("C%1").arg(
                middle->Value(QStringLiteral("FVoucherExpID")).toInt32())));
            c.STab->setCurrentTab(1);
            toolbar::Band &band = c.Bar->band(gvch::ToolBandKey);
            for (int save = 0; save < kSaves; ++save) {
                window.BarToolClick(band.tool(QStringLiteral("medit")));
                c.TxtEd[1]->setText(QStringLiteral("改过的摘要第%1次").arg(save));
                QElapsedTimer saving;
                saving.start();
                window.BarToolClick(band.tool(QStringLiteral("msave")));
                saves.push_back(msSince(saving));
            }
        });
        view.LoadNivlo();
    }
    figures.openMs = median(opens);
    figures.saveMs = median(saves);
    figures.reported = presenter->count;
    store.withdraw(HostNames::LoginProperty);
    store.withdraw(HostNames::PropsStringProperty);
    login.reset();
    storage.reset();
    ledger::closeLibraries();
    return figures;
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ledger::registerHostComponents(automation::Registry::global());
    shell::registerShellServices(automation::Registry::global(), QStringLiteral("CHS"));

    std::printf(
        "Saving one changed explanation (save tool: claim, update, commit, refresh, reload,\n"
        "tree rebuilt) on a SQLite library of %d groups, median of %d saves, next to\n"
        "opening the same library (median of %d). Goal: a save within 1.5x of an opening at "
        "100000.\n\n",
        kGroups, kSaves, kOpenings);
    std::printf("%12s %12s %12s %7s\n", "explanations", "open ms", "save ms", "ratio");
    for (const int explanations : {1000, 10000, 100000}) {
        const Figures figures = measure(explanations);
        std::printf("%12d %12.1f %12.1f %7.2f%s\n", explanations, figures.openMs, figures.saveMs,
                    figures.saveMs / figures.openMs,
                    figures.reported ? "   (errors were reported)" : "");
    }
    return 0;
}
