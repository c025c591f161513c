// SPDX-License-Identifier: Apache-2.0
// Opening the explanation picker on a large library: the time from LoadNivlo
// until its first activation has filled the tree, beside the same rows put
// into a bare QTreeWidget, then expanding every group in both. Each figure
// comes from a process of its own, so that its peak memory is its own.
#include "bench/AllocationCounter.h"
#include "bench/Timing.h"
#include "nivlo/component/ExpView.h"
#include "nivlo/dialogs/frmNivlo.h"
#include "nivlo/login/MMTS.h"
#include "nivlo/automation/Registry.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/framework/Recordset.h"
#include "nivlo/ui/TreeView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QTimer>
#include <QTreeWidget>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace nivlo;
using automation::Args;
using automation::MemberTable;
using automation::Variant;
using bench::median;

namespace {

// Compares the explanation picker with a bare QTreeWidget that shows the same rows. Started
// normally, main runs the program again as a child process for each size and mode, reads the
// figures the child prints and puts them in a table. In a child, measureOne makes the rows and
// hands them to measurePicker or measureBaseline. The picker gets its data from small in-memory
// services registered under the host's names; these and the step that ends each opening share the
// g_ variables, so only one measurement can run at a time in a process.
constexpr int kGroups = 1000;
constexpr int kRepetitions = 5;

struct Row
{
    qint32 id;
    QString number;
    QString text;
    qint32 groupId;
};

// Deals the rows out to the groups in turn and numbers them within each group: i = 2500 becomes id
// 2501 in group 501 with the code "0003".
std::vector<Row> libraryRows(int explanations)
{
    std::vector<Row> rows;
    rows.reserve(std::size_t(explanations));
    for (int i = 0; i < explanations; ++i) {
        const qint32 group = 1 + i % kGroups;
        rows.push_back({i + 1, QStringLiteral("%1").arg(i / kGroups + 1, 4, 10, QLatin1Char('0')),
                        QStringLiteral("支付第%1号合同款项").arg(i + 1), group});
    }
    // In the service's order: by group, then by code.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row &a, const Row &b) { return a.groupId < b.groupId; });
    return rows;
}

QString groupName(int id)
{
    return QStringLiteral("类别%1").arg(id);
}

// The data service in memory: its lists are made before the clock runs, as
// a server has its rows ready.
class MemoryLibrary
{
public:
    // Keeps a reference to the rows, not a copy, so the caller's vector must outlive this object.
    // The groups are built once and handed out again at every opening.
    explicit MemoryLibrary(const std::vector<Row> &rows) : m_rows(rows)
    {
        m_groups = std::make_shared<framework::RecordList>();
        for (int id = 1; id <= kGroups; ++id) {
            auto row = std::make_shared<framework::RecordFields>();
            row->SetValue(QStringLiteral("FGroupID"), qint32(id));
            row->SetValue(QStringLiteral("FName"), groupName(id));
            m_groups->append(row);
        }
    }

    // The recordset that the next GetList hands over.
    void prepareExplanations()
    {
        auto recordset = std::make_shared<framework::MemoryRecordset>(
            QStringList{QStringLiteral("FVoucherExpID"), QStringLiteral("FNumber"),
                        QStringLiteral("FExplanation"), QStringLiteral("FGroupID"),
                        QStringLiteral("FIsCollect")});
        recordset->reserve(m_rows.size());
        for (const Row &row : m_rows)
            recordset->addRow({row.id, row.number, row.text, row.groupId, qint16(0)});
        // explanations() moves this recordset out and leaves the pointer null, so a new one has to
        // be prepared before each opening.
        m_next = std::move(recordset);
    }

    Variant groups() const { return Variant(m_groups); }
    Variant explanations() { return Variant(std::move(m_next)); }

private:
    const std::vector<Row> &m_rows;
    framework::RecordListPtr m_groups;
    std::shared_ptr<framework::MemoryRecordset> m_next;
};

// The factories registered below capture nothing, so the service objects reach the library through
// this pointer. It has to be set before the first GetList call and stay valid until the last.
MemoryLibrary *g_library = nullptr;
QElapsedTimer g_clock;
qint64 g_filledAt = 0;
bool g_expandWhenFilled = false;
qint64 g_expandTook = 0;

// Runs when the first activation's handler has returned; expands every
// group of the tree first when asked to.
void whenActivated()
{
    // The time is taken before anything else, so that neither finding the window nor expanding the
    // groups counts as part of the opening.
    g_filledAt = g_clock.nsecsElapsed();
    auto *window = qobject_cast<dialogs::frmNivlo *>(QApplication::activeModalWidget());
    if (!window)
        return;
    if (g_expandWhenFilled) {
        QElapsedTimer clock;
        clock.start();
        window->controls().Tv->expandAll();
        // repaint() draws at once, where update() would only schedule it, so the painting of the
        // expanded rows falls within the measured time.
        window->controls().Tv->viewport()->repaint();
        g_expandTook = clock.nsecsElapsed();
    }
    // Hiding the window ends the opening, so that the loop in measurePicker can go on to the next
    // one.
    window->hideForm();
}

class GroupInfo : public automation::Dispatchable<GroupInfo>
{
public:
    // Ignores its argument and returns the same shared list at each call.
    static const MemberTable<GroupInfo> &members()
    {
        static const auto table = MemberTable<GroupInfo>().method(
            QStringLiteral("GetList"), 1, 1,
            [](GroupInfo &, Args &) { return g_library->groups(); });
        return table;
    }
};

class ExpInfo : public automation::Dispatchable<ExpInfo>
{
public:
    static const MemberTable<ExpInfo> &members()
    {
        static const auto table =
            MemberTable<ExpInfo>().method(QStringLiteral("GetList"), 3, 3, [](ExpInfo &, Args &) {
                // Queued while the window is still loading: a timer of 0 ms fires only once
                // control is back in the event loop, by which time the handler that asked for this
                // list has put it into the tree.
                QTimer::singleShot(0, whenActivated);
                return g_library->explanations();
            });
        return table;
    }
};

class PropertyStore : public automation::Dispatchable<PropertyStore>
{
public:
    static const MemberTable<PropertyStore> &members()
    {
        static const auto table = MemberTable<PropertyStore>().method(
            QStringLiteral("GetProperty"), 2, 2, [](PropertyStore &, Args &) {
                // A fixed property string stands for the login; the arguments are not looked at.
                return Variant(QStringLiteral("UserID=1;Language=CHS;AcctDB=bench"));
            });
        return table;
    }
};

// The font loader, giving every language the designed font.
class FontLoader : public automation::Dispatchable<FontLoader>
{
public:
    static const MemberTable<FontLoader> &members()
    {
        // The font properties are an empty record and SetFrmFont does nothing, so no font work
        // adds to the opening time.
        static const auto table =
            MemberTable<FontLoader>()
                .method(QStringLiteral("GetQ7FontProps"), 1, 1,
                        [](FontLoader &, Args &) {
                            return Variant(std::make_shared<framework::RecordFields>());
                        })
                .method(QStringLiteral("SetFrmFont"), 2, 2,
                        [](FontLoader &, Args &) { return Variant(); });
        return table;
    }
};

double milliseconds(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e6;
}

// The highest resident size since the process started, in kilobytes on Linux. It never goes down
// again, which is why two measurements in one process could not be told apart.
long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct PickerFigures
{
    double openMs;
    double expandMs;
};

// Runs all openings on one ExpView, so what the view keeps from the first opening is there for the
// later ones. The scoped registrations last until the function returns and therefore cover every
// LoadNivlo call.
PickerFigures measurePicker(const std::vector<Row> &rows)
{
    MemoryLibrary library(rows);
    g_library = &library;
    const automation::ScopedRegistration store(framework::HostNames::kShareProps,
                                               [] { return std::make_shared<PropertyStore>(); });
    const automation::ScopedRegistration fonts(framework::HostNames::kFontLoader,
                                               [] { return std::make_shared<FontLoader>(); });
    const automation::ScopedRegistration groups(framework::HostNames::kExpGroupInfo,
                                                [] { return std::make_shared<GroupInfo>(); });
    const automation::ScopedRegistration explanations(framework::HostNames::kExpInfo,
                                                      [] { return std::make_shared<ExpInfo>(); });
    component::ExpView view;
    std::vector<double> opens;
    for (int i = 0; i < kRepetitions; ++i) {
        library.prepareExplanations();
        // The last opening also expands every group before it closes.
        g_expandWhenFilled = i == kRepetitions - 1;
        // Started after the recordset is ready, so only the picker's own work is timed.
        // whenActivated reads this clock while LoadNivlo is still running.
        g_clock.start();
        view.LoadNivlo();
        // The opening that also expands the groups is left out, which leaves four times; their
        // median is the third smallest.
        if (!g_expandWhenFilled)
            opens.push_back(milliseconds(g_filledAt));
    }
    const double expandMs = milliseconds(g_expandTook);
    // Cleared because the library is local to this function and the pointer would otherwise
    // outlast it.
    g_library = nullptr;
    login::MMTS::Unload();
    return {median(opens), expandMs};
}

// Builds a new tree in every round, so that each one starts empty. Its items belong to the tree
// and go with it at the end of the round.
PickerFigures measureBaseline(const std::vector<Row> &rows)
{
    const QIcon groupIcon(QPixmap(16, 16));
    const QIcon itemIcon(QPixmap(16, 16));
    std::vector<double> opens;
    double expandMs = 0;
    for (int i = 0; i < kRepetitions; ++i) {
        QTreeWidget tree;
        tree.setHeaderHidden(true);
        // Lets the view take one row's height for all rows and spares it from measuring each of
        // them.
        tree.setUniformRowHeights(true);
        tree.resize(370, 206);
        QElapsedTimer clock;
        clock.start();
        // The tree stays hidden while it is filled, so its layout and painting are done once,
        // after show().
        tree.hide();
        // Finds the parent item of a row by its group id without searching the tree.
        QHash<qint32, QTreeWidgetItem *> groupItems;
        groupItems.reserve(kGroups);
        for (int id = 1; id <= kGroups; ++id) {
            auto *item = new QTreeWidgetItem(&tree, QStringList{groupName(id)});
            item->setIcon(0, groupIcon);
            groupItems.insert(id, item);
        }
        for (const Row &row : rows) {
            auto *item =
                new QTreeWidgetItem(groupItems.value(row.groupId),
                                    QStringList{row.number + QStringLiteral(" - ") + row.text});
            item->setIcon(0, itemIcon);
        }
        tree.show();
        // Handles the pending show and paint events, so that the first painting is part of the
        // opening time.
        QCoreApplication::processEvents();
        opens.push_back(milliseconds(clock.nsecsElapsed()));
        if (i == kRepetitions - 1) {
            // Restarts the clock: the expansion is timed by itself, after the opening time has
            // been stored.
            clock.start();
            tree.expandAll();
            tree.viewport()->repaint();
            expandMs = milliseconds(clock.nsecsElapsed());
        }
    }
    return {median(opens), expandMs};
}

// One measurement in this process: prints "open expand peak heap" on one line.
int measureOne(const QString &mode, int explanations)
{
    const std::vector<Row> rows = libraryRows(explanations);
    // Read after the rows are made, so they are not part of the heap figure, though they do count
    // towards the peak of the process.
    const std::size_t heapBefore = bench::heapInUse();
    // Any mode other than "picker" runs the baseline.
    const PickerFigures figures =
        mode == QLatin1String("picker") ? measurePicker(rows) : measureBaseline(rows);
    // runChild splits this line at the blanks and relies on the order of the first three fields.
    // The fourth, the heap still held after the measurement in KB, is not read there.
    std::printf("%.2f %.2f %ld %zu\n", figures.openMs, figures.expandMs, peakKilobytes(),
                (bench::heapInUse() - heapBefore) / 1024);
    return 0;
}

struct Measured
{
    double openMs = 0, expandMs = 0;
    long peakKb = 0;
};

// Starts this same program with --measure and waits for it without a time limit, as large sizes
// can take longer than QProcess's default of 30 seconds.
Measured runChild(const QString &mode, int explanations)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--measure"), mode, QString::number(explanations)});
    child.waitForFinished(-1);
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    Measured measured;
    // A child that failed prints too few fields. Its error output is then passed on and the
    // figures stay 0, so the remaining sizes are still measured.
    if (fields.size() >= 3) {
        measured.openMs = fields[0].toDouble();
        measured.expandMs = fields[1].toDouble();
        measured.peakKb = fields[2].toLong();
    } else {
        std::fprintf(stderr, "%s\n", child.readAllStandardError().constData());
    }
    return measured;
}

}  // namespace

int main(int argc, char **argv)
{
    // Set before QApplication, which reads it when it is constructed. The child processes inherit
    // it, so both modes run on the same platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // The branch a child takes: it prints its one line and leaves before any table is written.
    if (arguments.size() == 4 && arguments[1] == QLatin1String("--measure"))
        return measureOne(arguments[2], arguments[3].toInt());

    // --explanations N: that size alone.
    std::vector<int> sizes = {1000, 10000, 100000};
    const qsizetype sizeAt = arguments.indexOf(QStringLiteral("--explanations"));
    // Index 0 is the program's own name and -1 means that the option is absent; without a value
    // after it the three default sizes stay.
    if (sizeAt > 0 && sizeAt + 1 < arguments.size())
        sizes = {arguments[sizeAt + 1].toInt()};
    std::printf(
        "Opening the picker (LoadNivlo until the first activation has filled the tree),\n"
        "%d groups, median of %d openings, each size in processes of its own.\n"
        "Baseline: the same rows into a bare QTreeWidget. Goal: within 1.5x at 100000.\n\n",
        kGroups, kRepetitions - 1);
    std::printf("%12s %12s %12s %7s %14s %14s %12s %12s\n", "explanations", "picker ms",
                "baseline ms", "ratio", "picker exp ms", "baseline exp", "picker peak",
                "base peak");
    for (const int explanations : sizes) {
        const Measured picker = runChild(QStringLiteral("picker"), explanations);
        const Measured baseline = runChild(QStringLiteral("baseline"), explanations);
        // The ratio is shown as 0.00 when the baseline has no time, which avoids a division by
        // zero after a failed child. Peaks are cut to whole megabytes: 153600 KB is shown as 150
        // MB.
        std::printf("%12d %12.1f %12.1f %7.2f %14.1f %14.1f %9ld MB %9ld MB\n", explanations,
                    picker.openMs, baseline.openMs,
                    baseline.openMs > 0 ? picker.openMs / baseline.openMs : 0.0, picker.expandMs,
                    baseline.expandMs, picker.peakKb / 1024, baseline.peakKb / 1024);
    }
    return 0;
}
