#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Every speed and memory figure of the program beside its floor, in one run.

    bench/figures.py [--build DIR] [--before DIR] [--runs N] [--quick]

Each figure is measured --runs times (5 unless told) and its median taken;
the program and its floor take turns, run by run, so that a machine shared
with other work loads both alike, and a figure is given as the ratio of the
two. The floors are bare programs of bench/floors on the same library file:
floor_show (the groups and explanations read straight through SQLite into a
bare QTreeWidget in a dialog), floor_find (every code and text read, one
plain prefix and substring pass), floor_import (the rows of the file
inserted one INSERT each in one transaction) and floor_export (every row
read with its group's name and written to a file, which is flushed to the
disk). Whole-process figures run the program as a user would, from its start
to its end; a window is left with Esc as soon as it holds the keyboard focus,
on an X server of the run's own (Xvfb).

--before DIR adds a column of the same figures measured with the build in
DIR (another checkout's build folder, as old as it likes: a figure its
programs cannot give is shown as "—"). --quick leaves out the libraries of a
million explanations. The libraries, settings and files of the run live in a
temporary folder that is removed at the end.
"""

import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PATIENCE = 1200  # seconds that any one program of the run may take
FIND_QUERIES = ["yhsxf", "差旅费", "0100", "chailv", "zf gz"]


def run(arguments, env=None, check=True):
    result = subprocess.run(arguments, env=env, capture_output=True, text=True, timeout=PATIENCE)
    if check and result.returncode != 0:
        raise RuntimeError(f"{' '.join(arguments)} exited {result.returncode}:\n{result.stderr}")
    return result


def timed(arguments, env, expected=(0,)):
    start = time.monotonic()
    result = run(arguments, env, check=False)
    took = (time.monotonic() - start) * 1000
    if result.returncode not in expected:
        raise RuntimeError(f"{' '.join(arguments)} exited {result.returncode}:\n{result.stderr}")
    return took


def median(values):
    return statistics.median(values) if values else None


class Build:
    """The programs of one build folder."""

    def __init__(self, folder):
        self.folder = os.path.abspath(folder)

    def path(self, relative):
        path = os.path.join(self.folder, relative)
        return path if os.path.exists(path) else None

    @property
    def nivlo(self):
        return self.path("app/nivlo")

    def has_command(self, command, env):
        return command in run([self.nivlo, "--help"], env).stdout


class Display:
    """An X server of the run's own, ended with the run."""

    def __init__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as answer:
            number = answer.readline().strip()
        if not number:
            self.server.kill()
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number

    def end(self):
        self.server.terminate()
        self.server.wait(timeout=30)


class Run:
    def __init__(self, options):
        self.runs = options.runs
        self.now = Build(options.build)
        self.before = Build(options.before) if options.before else None
        self.sizes = [100000] if options.quick else [100000, 1000000]
        self.folder = tempfile.TemporaryDirectory(prefix="nivlo-figures-")
        self.display = Display()
        self.env = dict(os.environ)
        for name in ("XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME"):
            folder = os.path.join(self.folder.name, name.lower())
            os.makedirs(folder, mode=0o700)
            self.env[name] = folder
        self.env.update({"DISPLAY": self.display.name, "QT_QPA_PLATFORM": "xcb",
                         "NIVLO_LANG": "CHS"})
        self.env.pop("NIVLO_DB", None)
        self.env.pop("NIVLO_TEST_PG", None)
        self.libraries = {}

    def end(self):
        self.display.end()
        self.folder.cleanup()

    def file(self, name):
        return os.path.join(self.folder.name, name)

    def floor(self, name):
        return self.now.path(f"bench/floors/{name}")

    # A library of `count` explanations made by the build's own program, so
    # that its schema is the one that build opens.
    def library(self, build, count):
        key = (build.folder, count)
        if key not in self.libraries:
            path = self.file(f"{len(self.libraries)}-{count}.sqlite")
            self.empty_library(build, path)
            run([self.floor("make_library"), path, str(count)])
            self.libraries[key] = path
        return self.libraries[key]

    def empty_library(self, build, path):
        if build.has_command("init [LIBRARY]", self.env):
            run([build.nivlo, "init", "--empty", path], self.env)
        else:  # a build that creates its library on first use
            run([build.nivlo, "--db", path, "list"], self.env)

    def shown(self, arguments):
        """Milliseconds and peak kilobytes of a program left with Esc once shown."""
        output = run([self.now.path("bench/floors/escape_when_shown")] + arguments, self.env)
        milliseconds, kilobytes, code = output.stdout.split()
        if code not in ("0", "1"):
            raise RuntimeError(f"{' '.join(arguments)} exited {code}")
        return float(milliseconds), int(kilobytes)

    # Every figure: a list of rows (name, before, now, floor, aim).

    def opening(self):
        rows = []
        for count in self.sizes:
            times = {"floor": [], "now": [], "before": []}
            peaks = {"floor": [], "now": [], "before": []}
            builds = self.builds()
            for _ in range(self.runs):
                took, peak = self.shown([self.floor("floor_show"), self.library(self.now, count)])
                times["floor"].append(took)
                peaks["floor"].append(peak)
                for column, build in builds:
                    took, peak = self.shown([build.nivlo, "--db", self.library(build, count)])
                    times[column].append(took)
                    peaks[column].append(peak)
            rows.append(ratios(f"open to usable, whole process, {count // 1000}k / floor_show",
                               times, "≤ 1.00", f"{median(times['floor']):.0f} ms"))
            rows.append(ratios(f"picker peak resident memory, {count // 1000}k / floor_show",
                               peaks, "≤ 1.25", f"{median(peaks['floor']) / 1024:.0f} MB"))
        return rows

    def picker_fill(self):
        values = {}
        for column, program in self.programs("bench/dialogs/bench_picker"):
            ratios_seen, floors = [], []
            # A fill takes a fraction of a second: enough of them for a median.
            for _ in range(max(3, self.runs)):
                output = run([program, "--explanations", "100000"],
                             dict(self.env, QT_QPA_PLATFORM="offscreen")).stdout
                fields = re.search(r"^\s*100000\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)", output, re.M)
                ratios_seen.append(float(fields.group(3)))
                floors.append(float(fields.group(2)))
            values[column] = median(ratios_seen)
            values[column + " floor"] = median(floors)
        return [("picker fill 100k, in process / bare QTreeWidget (bench_picker)",
                 values.get("before"), values.get("now"),
                 floor_text(values.get("now floor"), "ms"), "≤ 1.10")]

    def keystrokes(self):
        program = self.now.path("bench/search/bench_search")
        rows = []
        for count in self.sizes:
            p99s, floors = [], []
            # Fewer typed queries of a large library, which take long each.
            samples = str(150 if count <= 100000 else 30)
            for _ in range(max(1, self.runs // 2)):
                output = run([program, "--keystrokes", "--explanations", str(count),
                              "--samples", samples],
                             dict(self.env, QT_QPA_PLATFORM="offscreen")).stdout
                p99s.append(summary_p99(output, "every keystroke"))
                floors.append(summary_p99(output, "bare scan (floor)"))
            aim = "≤ 3 ms" if count <= 100000 else "≤ 16 ms"
            rows.append((f"search per keystroke p99, {count // 1000}k (ms; floor: bare scan p99)",
                         None, median(p99s), f"{median(floors):.2f} ms", aim))
        return rows

    def find(self):
        library = self.library(self.now, 100000)
        times = {"floor": [], "now": []}
        for _ in range(self.runs):
            for query in FIND_QUERIES:
                times["floor"].append(timed([self.floor("floor_find"), library, query], self.env,
                                            (0, 1)))
                times["now"].append(timed([self.now.nivlo, "--db", library, "find", query],
                                          self.env, (0, 1)))
        return [ratios("`nivlo find` whole process, 100k / floor_find", times, "≤ 1.30",
                       f"{median(times['floor']):.0f} ms")]

    def claims(self):
        values = {}
        for column, program in self.programs("bench/ledger/bench_backends"):
            rates = []
            for _ in range(max(1, self.runs // 2)):
                output = run([program], self.env).stdout
                rates.append(float(re.search(
                    r"clients on functions of their own:\s+([\d.]+)", output).group(1)))
            values[column] = median(rates)
        return [("SQLite claim+commit per second, 8 clients (functions of their own)",
                 values.get("before"), values.get("now"), "—", "≥ 15,000")]

    def interchange(self):
        library = self.library(self.now, 100000)
        csv = self.file("library.csv")
        run([self.now.nivlo, "--db", library, "export", csv], self.env)
        times = {name: [] for name in ("insert floor", "import", "scan floor", "csv", "xlsx")}
        for attempt in range(self.runs):
            for name, program in (("insert floor", None), ("import", self.now.nivlo)):
                target = self.file(f"import-{attempt}-{len(times[name])}.sqlite")
                self.empty_library(self.now, target)
                if program:
                    arguments = [program, "--db", target, "import", csv]
                else:
                    arguments = [self.floor("floor_import"), target, csv]
                times[name].append(timed(arguments, self.env))
                remove_library(target)
            out = self.file("out")
            times["scan floor"].append(timed([self.floor("floor_export"), library, out + ".csv"],
                                             self.env))
            times["csv"].append(timed([self.now.nivlo, "--db", library, "export", out + ".csv"],
                                      self.env))
            times["xlsx"].append(timed([self.now.nivlo, "--db", library, "export", out + ".xlsx"],
                                       self.env))
        m = {name: median(values) for name, values in times.items()}
        return [
            ("`nivlo import` 100k CSV / floor_import (bare inserts, one transaction)", None,
             m["import"] / m["insert floor"], f"{m['insert floor']:.0f} ms", "≤ 1.50"),
            ("`nivlo export` CSV / floor_export (bare scan, written)", None,
             m["csv"] / m["scan floor"], f"{m['scan floor']:.0f} ms", "≤ 1.20"),
            ("`nivlo export` XLSX / CSV export", None, m["xlsx"] / m["csv"],
             f"{m['csv']:.0f} ms", "≤ 3.00"),
        ]

    def late_bound(self):
        values = {}
        for column, program in self.programs("bench/bench_automation"):
            output = run([program, "--benchmark_filter=lateBoundCall",
                          f"--benchmark_repetitions={max(3, self.runs)}",
                          "--benchmark_report_aggregates_only=true",
                          "--benchmark_format=json"], self.env).stdout
            # The program prints a line of its own after the report.
            report, _ = json.JSONDecoder().raw_decode(output)
            for benchmark in report["benchmarks"]:
                if benchmark.get("aggregate_name") == "median":
                    values[column] = benchmark["cpu_time"]
        return [("late-bound call with three arguments (ns)", values.get("before"),
                 values.get("now"), "—", "≤ 35")]

    def builds(self):
        return [("now", self.now)] + ([("before", self.before)] if self.before else [])

    def programs(self, relative):
        """(column, program) of every build that has the program."""
        for column, build in self.builds():
            program = build.path(relative)
            if program:
                yield column, program


def ratios(name, times, aim, floor):
    def ratio(column):
        values = times.get(column)
        return median(values) / median(times["floor"]) if values else None
    return (name, ratio("before"), ratio("now"), floor, aim)


def floor_text(value, unit):
    return f"{value:.0f} {unit}" if value is not None else "—"


def summary_p99(output, name):
    fields = re.search(rf"^{re.escape(name)}\s+([\d.]+)\s+([\d.]+)", output, re.M)
    return float(fields.group(2))


def remove_library(path):
    for suffix in ("", "-wal", "-shm", "-journal"):
        if os.path.exists(path + suffix):
            os.remove(path + suffix)


def shown(value):
    if value is None:
        return "—"
    return f"{value:,.0f}" if value >= 1000 else f"{value:.2f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--before")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--quick", action="store_true")
    options = parser.parse_args()
    figures = Run(options)
    rows = []
    try:
        for measure in (figures.opening, figures.picker_fill, figures.keystrokes, figures.find,
                        figures.claims, figures.interchange, figures.late_bound):
            print(f"measuring: {measure.__name__}...", file=sys.stderr, flush=True)
            try:
                rows.extend(measure())
            except (RuntimeError, subprocess.TimeoutExpired, AttributeError, ValueError) as error:
                print(f"{measure.__name__} failed: {error}", file=sys.stderr)
                rows.append((f"{measure.__name__}: failed (see standard error)", None, None,
                             "—", "—"))
    finally:
        figures.end()
    print(f"Medians of {options.runs} runs; ratios to a floor measured in the same run.\n")
    print("| figure | before | now | floor | aim |")
    print("|---|---|---|---|---|")
    for name, before, now, floor, aim in rows:
        print(f"| {name} | {shown(before)} | {shown(now)} | {floor} | {aim} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
