// SPDX-License-Identifier: Apache-2.0
// Costs of the object layer that a large explanation list multiplies: a
// late-bound call, a record lookup by key, and the heap taken by one row.
#include "bench/AllocationCounter.h"
#include "nivlo/automation/MemberTable.h"
#include "nivlo/framework/RecordFields.h"
#include "nivlo/framework/RecordList.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace nivlo::automation;
using namespace nivlo::framework;

namespace {

// Measures three costs of the object layer: calling a method by name, reading a record's field by
// key, and the heap that one row takes. Adder supplies the method to call and makeRow the records.
// Google Benchmark repeats the timed loops, whereas the bytes per row come from a single pair of
// heap readings, taken after the benchmarks have run.
class Adder : public Dispatchable<Adder>
{
public:
    static const MemberTable<Adder> &members()
    {
        static const auto table =
            MemberTable<Adder>()
                .method(QStringLiteral("Count"), 0, 0, [](Adder &, Args &) { return Variant(); })
                .method(QStringLiteral("Item"), 1, 1, [](Adder &, Args &) { return Variant(); })
                .method(QStringLiteral("Add3"), 3, 3, [](Adder &, Args &args) {
                    // Each argument is read through value() and converted, so the call below with
                    // 1, the text "2" and a reference to 3 adds up to 6.
                    return Variant(args[0].value().toInt32() + args[1].value().toInt32() +
                                   args[2].value().toInt32());
                });
        return table;
    }
};

void lateBoundCallWithThreeArguments(benchmark::State &state)
{
    ObjectPtr adder = std::make_shared<Adder>();
    // Spelled in another case than the registered "Add3", so the cost of matching the name
    // regardless of case is part of the figure.
    const QString name = QStringLiteral("add3");
    Variant byRef(qint32(3));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            adder->call(name, {qint32(1), QStringLiteral("2"), Arg::ref(byRef)}));
}
BENCHMARK(lateBoundCallWithThreeArguments);

// Expects at least five keys, in the order of kKeys, since each value is stored under a fixed
// position of the list.
std::shared_ptr<RecordFields> makeRow(qint32 id, const QStringList &keys)
{
    auto row = std::make_shared<RecordFields>();
    row->reserve(keys.size());
    row->SetValue(keys[0], id);
    // Padded with zeros to eight digits: id 42 becomes "00000042".
    row->SetValue(keys[1], QStringLiteral("%1").arg(id, 8, 10, QLatin1Char('0')));
    row->SetValue(
        keys[2],
        QStringLiteral("支付%1号供应商货款及相关运杂费用").arg(id % 1000, 3, 10, QLatin1Char('0')));
    row->SetValue(keys[3], qint32(id % 1000));
    row->SetValue(keys[4], qint16(id % 2));
    return row;
}

const QStringList kKeys{QStringLiteral("FVoucherExpID"), QStringLiteral("FNumber"),
                        QStringLiteral("FExplanation"), QStringLiteral("FGroupID"),
                        QStringLiteral("FIsCollect")};

void recordLookupByKey(benchmark::State &state)
{
    const auto row = makeRow(42, kKeys);
    const QString key = QStringLiteral("FGroupID");
    for (auto _ : state)
        benchmark::DoNotOptimize(row->Value(key));
}
BENCHMARK(recordLookupByKey);

void recordLookupByKeyInOtherCase(benchmark::State &state)
{
    const auto row = makeRow(42, kKeys);
    // Differs from the stored "FGroupID" only in the case of one letter, to be compared with the
    // benchmark above.
    const QString key = QStringLiteral("FgroupID");
    for (auto _ : state)
        benchmark::DoNotOptimize(row->Value(key));
}
BENCHMARK(recordLookupByKeyInOtherCase);

void printBytesPerRow()
{
    constexpr int kRows = 100000;
    // Read before the list exists, so the difference also holds the list's own storage, spread
    // over the rows. The key strings in kKeys were made earlier and are not part of it.
    const std::size_t before = nivlo::bench::heapInUse();
    RecordList list;
    list.reserve(kRows);
    for (int i = 1; i <= kRows; ++i)
        list.append(makeRow(i, kKeys));
    // Must be read while the list still holds its rows.
    const std::size_t after = nivlo::bench::heapInUse();
    std::printf("bytes per five-field row (id, 8-char code, 20-char text, group id, flag): %.1f\n",
                double(after - before) / kRows);
}

}  // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printBytesPerRow();
    benchmark::Shutdown();
    return 0;
}
