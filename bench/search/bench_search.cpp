// SPDX-License-Identifier: Apache-2.0
// The library search on 100,000 explanations (or --explanations N): the time of one keystroke
// (TypingSearch::find of the query typed so far, 1 to 6 characters of
// each kind; queries of two and three terms; fuzzy pinyin), the index's
// build time beside the time to read the library from a SQLite file through
// the data service, the index's memory, and the completer in a client's
// line edit from a key press to its list painted.
#include "bench/AllocationCounter.h"
#include "bench/dialogs/WindowBench.h"
#include "bench/ledger/LibraryFill.h"
#include "bench/ledger/LibraryReading.h"
#include "bench/search/BookkeepingTexts.h"
#include "nivlo/ledger/props/PropertyString.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/component/ExplanationCompleter.h"
#include "nivlo/search/ExplanationIndex.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <cstdio>
#include <random>
#include <vector>

using namespace nivlo;

namespace {

constexpr int kExplanations = 100000;  // unless --explanations N says otherwise
constexpr int kGroups = 40;
constexpr std::size_t kShown = 200;  // what a result list holds
constexpr int kSamples = 150;        // typed queries of each kind, unless --samples N
constexpr int kRuns = 5;

using Made = bench::MadeExplanation;
using bench::syllablesOf;

std::vector<search::Entry> entriesOf(const std::vector<Made> &made)
{
    std::vector<search::Entry> entries;
    entries.reserve(made.size());
    for (std::size_t i = 0; i < made.size(); ++i)
        entries.push_back({qint32(i + 1), made[i].code, made[i].text,
                           QStringLiteral("类别%1").arg(made[i].group)});
    return entries;
}

// The whole query of a keystroke sequence: its prefixes are what is typed.
using Typing = std::function<QString(const Made &)>;

struct Kind
{
    const char *name;
    Typing typed;
    qsizetype longest = 6;  // keystrokes measured
    search::FindOptions options = {};
};

QString initialsOf(const std::vector<std::string> &syllables, std::size_t from, std::size_t to)
{
    QString initials;
    for (std::size_t i = from; i < std::min(to, syllables.size()); ++i)
        initials.append(QLatin1Char(syllables[i].front()));
    return initials;
}

QString syllablesTyped(const Made &m)
{
    const std::vector<std::string> syllables = syllablesOf(m.syllables);
    std::string typed;
    for (std::size_t i = syllables.size() / 2; i < syllables.size(); ++i)
        typed += syllables[i];
    return QString::fromStdString(typed).left(6);
}

QString initialsTyped(const Made &m)
{
    return initialsOf(syllablesOf(m.syllables), 1, 7);
}

// Words of the text in another order, as a bookkeeper recalls them: the
// last two syllables' initials, then the first two's, then a character.
QString twoTerms(const Made &m)
{
    const std::vector<std::string> syllables = syllablesOf(m.syllables);
    const std::size_t n = syllables.size();
    return initialsOf(syllables, n - 2, n) + QLatin1Char(' ') + initialsOf(syllables, 0, 2);
}

QString threeTerms(const Made &m)
{
    return twoTerms(m) + QLatin1Char(' ') + m.text.mid(2, 1);
}

const std::vector<Kind> &kinds()
{
    static const std::vector<Kind> kAll = {
        {"code", [](const Made &m) { return m.code.left(6); }},
        {"text", [](const Made &m) { return m.text.mid(2, 6); }},
        {"initials", initialsTyped},
        {"syllables", syllablesTyped},
        {"2 terms", twoTerms, 5},
        {"3 terms", threeTerms, 7},
        {"fuzzy ini", initialsTyped, 6, {true}},
        {"fuzzy syl", syllablesTyped, 6, {true}},
    };
    return kAll;
}

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(fraction * double(values.size())))];
}

double ms(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e6;
}

// The floor of a keystroke: the query looked for in every code's beginning
// and every text as they are, without folding, readings or ranking, the
// first kShown kept.
std::size_t bareScan(const std::vector<Made> &made, const QString &query)
{
    std::size_t found = 0;
    for (const Made &m : made)
        if ((m.code.startsWith(query) || m.text.contains(query)) && ++found == kShown)
            break;
    return found;
}

void printKeystrokes(const search::ExplanationIndex &index, const std::vector<Made> &made,
                     int samples)
{
    std::mt19937 random(7);
    std::printf("\nTime per keystroke: find() of the query typed so far, the best %zu kept\n", kShown);
    std::printf("%-10s %6s %10s %10s %10s %12s\n", "kind", "length", "median ms", "p99 ms",
                "max ms", "hits (median)");
    std::vector<double> single;
    std::vector<double> several;
    std::vector<double> fuzzy;
    std::vector<double> bare;
    std::size_t bareFound = 0;
    for (const Kind &kind : kinds()) {
        const std::size_t longest = std::size_t(kind.longest);
        std::vector<std::vector<double>> byLength(longest + 1);
        std::vector<std::vector<double>> hitsByLength(longest + 1);
        for (int sample = 0; sample < samples; ++sample) {
            const QString query = kind.typed(made[random() % made.size()]);
            // One search box, typed into a key at a time.
            search::TypingSearch typing(index);
            for (qsizetype length = 1; length <= std::min(kind.longest, query.size()); ++length) {
                QElapsedTimer clock;
                clock.start();
                const std::vector<search::Hit> hits =
                    typing.find(query.left(length), kShown, kind.options);
                const double took = ms(clock.nsecsElapsed());
                byLength[std::size_t(length)].push_back(took);
                hitsByLength[std::size_t(length)].push_back(double(hits.size()));
                const bool terms = query.left(length).trimmed().contains(QLatin1Char(' '));
                (kind.options.fuzzyPinyin ? fuzzy : terms ? several : single).push_back(took);
                clock.start();
                bareFound += bareScan(made, query.left(length));
                bare.push_back(ms(clock.nsecsElapsed()));
            }
        }
        for (std::size_t length = 1; length <= longest; ++length) {
            if (byLength[length].empty())
                continue;
            std::printf("%-10s %6zu %10.3f %10.3f %10.3f %12.0f\n", kind.name, length,
                        percentile(byLength[length], 0.5), percentile(byLength[length], 0.99),
                        percentile(byLength[length], 1.0), percentile(hitsByLength[length], 0.5));
        }
    }
    const auto summary = [](const char *name, const std::vector<double> &times) {
        std::printf("%-17s %10.3f %10.3f %10.3f\n", name, percentile(times, 0.5),
                    percentile(times, 0.99), percentile(times, 1.0));
    };
    std::printf("%-17s %10s %10s %10s\n", "", "median ms", "p99 ms", "max ms");
    summary("one term", single);
    summary("several terms", several);
    summary("fuzzy pinyin", fuzzy);
    std::vector<double> every = single;
    every.insert(every.end(), several.begin(), several.end());
    every.insert(every.end(), fuzzy.begin(), fuzzy.end());
    summary("every keystroke", every);
    summary("bare scan (floor)", bare);
    std::printf("(the bare scan: each query as typed in every code's beginning and every\n"
                " text, unfolded, the first %zu kept; %zu found in all)\n",
                kShown, bareFound);
}

// The library in a SQLite file, read back through the data service as the
// library window reads it when it opens.
double openingMs(const std::vector<Made> &made)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.sqlite"));
    bench::createFilledLibrary(path, kGroups, int(made.size()), [&](int i) {
        return bench::FilledExplanation{made[std::size_t(i)].code, made[std::size_t(i)].text,
                                        made[std::size_t(i)].group};
    });
    const QString props =
        ledger::props::PropertyString::build({{ledger::props::PropertyString::kLibrary, path}});
    bench::listAndWalk(props);  // the first read opens the file
    const double took = bench::medianMs(kRuns, [&] { bench::listAndWalk(props); });
    ledger::storage::closeLibraries();
    return took;
}

void typeCharacter(QWidget *editor, QChar character)
{
    if (character.unicode() < 0x80)
        QTest::keyClick(editor, char(character.unicode()));
    else
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(character),
                            Qt::NoModifier);
}

// The completer in a line edit of a client's window, on the same library in
// a SQLite file logged in on the reference host: each key press of queries
// of each kind until the list under the editor shows its rows painted.
void printCompleter(const std::vector<Made> &made)
{
    const bench::BenchLibrary library(
        kGroups, int(made.size()), [&](int i) { return made[std::size_t(i)].code; },
        [&](int i) { return made[std::size_t(i)].text; });
    QWidget window;
    auto *editor = new QLineEdit(&window);
    (new QVBoxLayout(&window))->addWidget(editor);
    window.resize(400, 60);
    window.show();
    QApplication::setActiveWindow(&window);
    editor->setFocus();
    component::ExplanationCompleter completer;
    completer.attach(editor);
    // The first key reads the library; the figures are of the keys after it.
    QElapsedTimer reading;
    reading.start();
    typeCharacter(editor, QLatin1Char('y'));
    QApplication::processEvents();
    const double readMs = bench::msSince(reading);
    editor->clear();

    std::mt19937 random(11);
    std::vector<double> times;
    int shown = 0;
    for (const Kind &kind : kinds()) {
        if (kind.options.fuzzyPinyin)
            continue;
        for (int sample = 0; sample < kSamples / 5; ++sample) {
            const QString query = kind.typed(made[random() % made.size()]).left(kind.longest);
            for (const QChar character : query) {
                QElapsedTimer clock;
                clock.start();
                typeCharacter(editor, character);
                QApplication::processEvents();
                times.push_back(bench::msSince(clock));
                shown += completer.popup()->isVisible() ? 1 : 0;
            }
            editor->clear();
            QApplication::processEvents();
        }
    }
    std::printf("\nCompleter in a line edit: key press until the list under it is painted\n"
                "(the first key, which reads the library: %.1f ms)\n",
                readMs);
    std::printf("%-17s %10s %10s %10s %8s\n", "", "median ms", "p99 ms", "max ms", "keys");
    std::printf("%-17s %10.3f %10.3f %10.3f %8zu   (goal: p99 under 16 ms; list shown %d)\n",
                "every kind", percentile(times, 0.5), percentile(times, 0.99),
                percentile(times, 1.0), times.size(), shown);
}

}  // namespace

// bench_search [--explanations N] [--samples N] [--keystrokes]: the library
// of N explanations, N queries typed of each kind; with --keystrokes only the
// time per keystroke.
int main(int argc, char **argv)
{
    const bench::WindowBenchApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype sizeAt = arguments.indexOf(QStringLiteral("--explanations"));
    const int explanations =
        sizeAt > 0 && sizeAt + 1 < arguments.size() ? arguments[sizeAt + 1].toInt() : kExplanations;
    const bool keystrokesOnly = arguments.contains(QStringLiteral("--keystrokes"));
    const qsizetype samplesAt = arguments.indexOf(QStringLiteral("--samples"));
    const int samples =
        samplesAt > 0 && samplesAt + 1 < arguments.size() ? arguments[samplesAt + 1].toInt() : kSamples;
    const std::vector<Made> made = bench::makeBookkeepingLibrary(explanations, kGroups);
    std::printf("Library search, %d explanations in %d groups\n", explanations, kGroups);
    if (keystrokesOnly) {
        printKeystrokes(search::ExplanationIndex(entriesOf(made)), made, samples);
        return 0;
    }

    const double opening = openingMs(made);
    std::vector<double> builds;
    std::size_t heapGrowth = 0;
    std::unique_ptr<search::ExplanationIndex> index;
    for (int run = 0; run < kRuns; ++run) {
        std::vector<search::Entry> entries = entriesOf(made);
        index.reset();
        const std::size_t before = bench::heapInUse();
        QElapsedTimer clock;
        clock.start();
        index = std::make_unique<search::ExplanationIndex>(std::move(entries));
        builds.push_back(ms(clock.nsecsElapsed()));
        heapGrowth = bench::heapInUse() - before;
    }
    const double build = percentile(builds, 0.5);
    std::printf("\nOpening (GetList of every explanation from a SQLite file, walked): %8.1f ms\n",
                opening);
    std::printf("Index build (median of %d):                                       %8.1f ms"
                "  = %.2f of the opening (goal: under 0.20)\n",
                kRuns, build, build / opening);
    std::printf("Index memory: %.1f bytes per explanation (%.1f MB; the entries' strings,\n"
                "shared with the library's lists, not counted)\n",
                double(heapGrowth) / explanations, double(heapGrowth) / 1e6);
    printKeystrokes(*index, made, samples);
    index.reset();
    printCompleter(made);
    return 0;
}
