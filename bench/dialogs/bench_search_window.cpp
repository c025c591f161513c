// SPDX-License-Identifier: Apache-2.0
// Find as you type through the library window, on the SQLite host: the time
// from a key press in the search box until the result list shows the new
// results, painted (the keystroke's event, the search, the list's rows and
// the event loop's repaint), for queries of 1 to 6 characters of each kind,
// median and 99th percentile. Printed next to the time of opening the same
// library, which now builds the search index too.
#include "bench/dialogs/WindowBench.h"
#include "nivlo/component/ExpView.h"
#include "nivlo/dialogs/frmNivlo.h"
#include "nivlo/ui/HighlightList.h"
#include "nivlo/ui/SearchBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>
#include <utility>
#include <vector>

using namespace nivlo;

namespace {

constexpr int kExplanations = 100000;
constexpr int kGroups = 40;
constexpr int kOpenings = 3;
constexpr int kQueriesOfEachKind = 25;
constexpr int kTyped = 6;

// Words of bookkeeping, with their pinyin without tones.
struct Word
{
    const char16_t *text;
    const char *pinyin;  // syllables separated by blanks
};

const Word kVerbs[] = {
    {u"支付", "zhi fu"},     {u"收到", "shou dao"}, {u"报销", "bao xiao"},
    {u"偿还", "chang huan"}, {u"计提", "ji ti"},    {u"结转", "jie zhuan"},
};
const Word kObjects[] = {
    {u"银行手续费", "yin hang shou xu fei"}, {u"差旅费", "chai lv fei"},
    {u"会计师费", "kuai ji shi fei"},        {u"办公用品", "ban gong yong pin"},
    {u"借款利息", "jie kuan li xi"},         {u"水电费", "shui dian fei"},
    {u"职工工资", "zhi gong gong zi"},       {u"广告费", "guang gao fei"},
};
constexpr int kVerbCount = int(std::size(kVerbs));
constexpr int kObjectCount = int(std::size(kObjects));

const Word &verbOf(int i)
{
    return kVerbs[i % kVerbCount];
}

const Word &objectOf(int i)
{
    return kObjects[(i / kVerbCount) % kObjectCount];
}

QString codeOf(int i)
{
    return QStringLiteral("%1%2")
        .arg(1 + i % kGroups, 2, 10, QLatin1Char('0'))
        .arg(i / kGroups, 5, 10, QLatin1Char('0'));
}

QString textOf(int i)
{
    return QString::fromUtf16(verbOf(i).text) + QString::fromUtf16(objectOf(i).text) +
           QStringLiteral("%1号").arg(i % 977);
}

QStringList syllablesOf(int i)
{
    return QString::fromLatin1(verbOf(i).pinyin + std::string(" ") + objectOf(i).pinyin)
        .split(u' ');
}

// What a user types to find explanation i, by kind.
const std::vector<std::pair<const char *, QString (*)(int)>> kKinds = {
    {"code", [](int i) { return codeOf(i).left(kTyped); }},
    {"text", [](int i) { return textOf(i).mid(2, kTyped); }},
    {"initials",
     [](int i) {
         QString initials;
         for (const QString &syllable : syllablesOf(i))
             initials += syllable.front();
         return initials.left(kTyped);
     }},
    {"pinyin", [](int i) { return syllablesOf(i).join(QString()).left(kTyped); }},
};

void typeCharacter(QWidget *box, QChar character)
{
    if (character.unicode() < 0x80)
        QTest::keyClick(box, char(character.unicode()));
    else
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

// The milliseconds of each keystroke of each query of the kind.
std::vector<double> keystrokes(dialogs::frmNivlo &window, QString (*typed)(int))
{
    const dialogs::NivloControls &c = window.controls();
    std::vector<double> times;
    for (int query = 0; query < kQueriesOfEachKind; ++query) {
        const QString text = typed(query * (kExplanations / kQueriesOfEachKind) + 7);
        c.TxtFind->setFocus();
        for (const QChar character : text) {
            QElapsedTimer clock;
            clock.start();
            typeCharacter(c.TxtFind, character);
            QApplication::processEvents();
            times.push_back(bench::msSince(clock));
        }
        c.TxtFind->clear();
        QApplication::processEvents();
    }
    return times;
}

}  // namespace

int main(int argc, char **argv)
{
    const bench::WindowBenchApplication application(argc, argv);

    const bench::BenchLibrary library(kGroups, kExplanations, codeOf, textOf);
    auto presenter = std::make_shared<bench::CountingPresenter>();
    const framework::ScopedPresenter reporting(presenter);

    component::ExpView view;
    std::vector<double> opens;
    std::vector<std::pair<const char *, std::vector<double>>> byKind;
    for (int opening = 0; opening < kOpenings; ++opening) {
        QElapsedTimer clock;
        clock.start();
        const bool last = opening == kOpenings - 1;
        bench::whenActivated([&](dialogs::frmNivlo &window) {
            opens.push_back(bench::msSince(clock));
            if (!last)
                return;
            window.resize(1000, 700);
            for (const auto &[kind, typed] : kKinds)
                byKind.emplace_back(kind, keystrokes(window, typed));
        });
        view.LoadNivlo();
    }

    std::printf(
        "Find as you type in the library window: key press in the search box until the\n"
        "result list shows the results (at most 200) painted, %d explanations on SQLite,\n"
        "%d queries of each kind typed 1 to %d characters. Goal: under 16 ms at the 99th\n"
        "percentile.\n\n",
        kExplanations, kQueriesOfEachKind, kTyped);
    std::printf("%-10s %10s %10s %10s\n", "kind", "keys", "median ms", "p99 ms");
    std::vector<double> all;
    for (const auto &[kind, times] : byKind) {
        std::printf("%-10s %10zu %10.2f %10.2f\n", kind, times.size(), bench::median(times),
                    bench::percentile(times, 0.99));
        all.insert(all.end(), times.begin(), times.end());
    }
    std::printf("%-10s %10zu %10.2f %10.2f\n", "all", all.size(), bench::median(all),
                bench::percentile(all, 0.99));
    std::printf("\nopening the library (index built as it loads): %.1f ms, median of %d%s\n",
                bench::median(opens), kOpenings,
                presenter->count ? "   (errors were reported)" : "");
    return 0;
}
