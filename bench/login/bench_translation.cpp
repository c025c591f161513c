// SPDX-License-Identifier: Apache-2.0
// Cost of a cached translation: every caption, tool tip and message of the
// dialogs passes through it, and each call reads the login language afresh
// from the property store before it answers from the cache.
#include "nivlo/login/MMTS.h"
#include "nivlo/automation/MemberTable.h"
#include "nivlo/automation/Registry.h"
#include "nivlo/framework/HostNames.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace nivlo;
using namespace nivlo::automation;

namespace {

const QString kPropsString = QStringLiteral(
    "UserID=16;UserName=王明;AcctID=3;AcctName=总公司账套;Server=ledger01;"
    "Database=gl2026;Language=en;Period=11;Year=2026;Station=ACCT-07");

// An in-process property store as cheap as a host's could be.
class PropertyStore : public Dispatchable<PropertyStore>
{
public:
    static const MemberTable<PropertyStore> &members()
    {
        static const auto table = MemberTable<PropertyStore>().method(
            QStringLiteral("GetProperty"), 2, 2,
            [](PropertyStore &, Args &) { return Variant(kPropsString); });
        return table;
    }
};

class ResourceLoader : public Dispatchable<ResourceLoader>
{
public:
    static const MemberTable<ResourceLoader> &members()
    {
        static const auto table =
            MemberTable<ResourceLoader>()
                .setter(QStringLiteral("ResFileBaseName"), [](ResourceLoader &, const Variant &) {})
                .setter(QStringLiteral("LanguageID"), [](ResourceLoader &, const Variant &) {})
                .method(QStringLiteral("LoadString"), 1, 1, [](ResourceLoader &, Args &args) {
                    return Variant(QStringLiteral("[%1]").arg(args[0].value().toString()));
                });
        return table;
    }
};

// As many distinct texts as the two dialogs show, of their lengths.
QStringList sourceTexts()
{
    const QStringList words{QStringLiteral("保存"),
                            QStringLiteral("删除"),
                            QStringLiteral("凭证摘要库"),
                            QStringLiteral("摘要类别"),
                            QStringLiteral("不参与多栏账汇总"),
                            QStringLiteral("请输入摘要代码!")};
    QStringList texts;
    for (int i = 0; i < 120; ++i)
        texts << words[i % words.size()] + QString::number(i);
    return texts;
}

void cachedTranslation(benchmark::State &state)
{
    const ScopedRegistration store(framework::HostNames::kShareProps,
                                   [] { return std::make_shared<PropertyStore>(); });
    const ScopedRegistration loader(framework::HostNames::kResLoader,
                                    [] { return std::make_shared<ResourceLoader>(); });
    login::MMTS::Unload();
    const QStringList texts = sourceTexts();
    for (const QString &text : texts)
        login::MMTS::TranslateText(text);

    qsizetype next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(login::MMTS::TranslateText(texts[next]));
        next = (next + 1) % texts.size();
    }
    login::MMTS::Unload();
}
BENCHMARK(cachedTranslation);

// Prints the figure once, whatever the benchmark library reports.
class NanosecondsPerCall : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            std::printf(
                "cached TranslateText, 10-entry property string, %d cached texts: "
                "%.0f ns per call (goal under 2000)\n",
                int(sourceTexts().size()), run.GetAdjustedRealTime());
    }
};

}  // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    NanosecondsPerCall reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
