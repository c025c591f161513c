// SPDX-License-Identifier: Apache-2.0
// The peak memory of an import against the size of its file: the nivlo
// program, a process of its own for each run, imports CSV files of 25, 50
// and 100 MB and an XLSX workbook of the rows of a 20 MB CSV file into an
// empty SQLite library, with --dry-run and for real, and its peak resident
// size (what the kernel counted, the program's own libraries included) is
// printed against the file's size beside the floor of three times the
// file, and so is the part of it that the file costs: the peak less that of
// an import of one row. A file of the shortest rows a library can have
// shows the other end.
//
//   build/bench/ledger/bench_import_memory
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

namespace {

constexpr double kFloor = 3.0;  // peak at most this many times the file

QByteArray header()
{
    return "类别名称,摘要代码,摘要内容,不参与多栏账汇总\r\n";
}

// Rows as a real library has them: a code of six, a text of about twenty characters.
QByteArray typicalRow(int row)
{
    return QStringLiteral("费用类别%1,C%2,报销第%3批次差旅住宿及交通相关费用,%4\r\n")
        .arg(row % 500)
        .arg(100000 + row)
        .arg(row)
        .arg(row % 2)
        .toUtf8();
}

// The shortest rows a library can have: one character each.
QByteArray shortestRow(int row)
{
    return QByteArray("类,") + QByteArray::number(row, 36) + ",费,0\r\n";
}

QString fileOf(const QString &folder, const char *name, qint64 bytes, QByteArray (*row)(int))
{
    const QString path = folder + u'/' + QLatin1String(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(header());
    QByteArray piece;
    for (int i = 0; file.size() + piece.size() < bytes; ++i) {
        piece += row(i);
        if (piece.size() > (1 << 20)) {
            file.write(piece);
            piece.clear();
        }
    }
    file.write(piece);
    return path;
}

struct Run
{
    int exitCode = -1;
    long peakKiB = 0;
};

// Runs the program with the arguments, its output thrown away, and reads its peak.
Run run(const std::vector<QByteArray> &arguments)
{
    std::vector<char *> argv;
    for (const QByteArray &argument : arguments)
        argv.push_back(const_cast<char *>(argument.constData()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    Run result;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.peakKiB = usage.ru_maxrss;
    }
    posix_spawn_file_actions_destroy(&actions);
    return result;
}

// The peak of an import into a new library (dry run or not), in MB.
double peakOf(const QString &folder, const QString &file, bool dryRun, int *exitCode = nullptr)
{
    const QString library = folder + QStringLiteral("/bench.sqlite");
    for (const char *suffix : {"", "-wal", "-shm", "-claims"})
        QFile::remove(library + QLatin1String(suffix));
    run({NIVLO_PROGRAM, "init", "--empty", library.toUtf8()});
    std::vector<QByteArray> arguments = {NIVLO_PROGRAM, "--db", library.toUtf8(), "import",
                                         file.toUtf8()};
    if (dryRun)
        arguments.push_back("--dry-run");
    const Run imported = run(arguments);
    if (exitCode)
        *exitCode = imported.exitCode;
    return double(imported.peakKiB) / 1024;
}

void measure(const QString &folder, const QString &file, const char *what, double baseline)
{
    const double megabytes = double(QFile(file).size()) / (1 << 20);
    for (const bool dryRun : {true, false}) {
        int exitCode = -1;
        const double peak = peakOf(folder, file, dryRun, &exitCode);
        std::printf("  %-20s %-8s %6.1f MB file  peak %6.1f MB  %5.2fx, less the program's own "
                    "%5.2fx (floor %.1fx)%s\n",
                    what, dryRun ? "dry run" : "import", megabytes, peak, peak / megabytes,
                    (peak - baseline) / megabytes, kFloor, exitCode == 0 ? "" : "  FAILED");
    }
}

}  // namespace

int main()
{
    const QTemporaryDir folder;
    const double baseline =
        peakOf(folder.path(), fileOf(folder.path(), "one.csv", header().size() + 1, typicalRow), false);
    std::printf("Peak memory of nivlo import against the size of its file "
                "(an import of one row: %.1f MB)\n",
                baseline);
    for (const qint64 megabytes : {25, 50, 100}) {
        const QString name = QStringLiteral("typical-%1.csv").arg(megabytes);
        measure(folder.path(),
                fileOf(folder.path(), name.toUtf8().constData(), megabytes << 20, typicalRow),
                "CSV, typical rows", baseline);
    }
    const QString rows = fileOf(folder.path(), "workbook.csv", qint64(20) << 20, typicalRow);
    const QString workbook = folder.filePath(QStringLiteral("workbook.xlsx"));
    // The workbook of the same rows, as the program itself writes one.
    const QString library = folder.filePath(QStringLiteral("workbook.sqlite"));
    run({NIVLO_PROGRAM, "init", "--empty", library.toUtf8()});
    run({NIVLO_PROGRAM, "--db", library.toUtf8(), "import", rows.toUtf8()});
    run({NIVLO_PROGRAM, "--db", library.toUtf8(), "export", workbook.toUtf8()});
    // Compressed: what it costs is better told against the CSV of its rows.
    measure(folder.path(), workbook, "XLSX of 20 MB CSV", baseline);
    measure(folder.path(), fileOf(folder.path(), "shortest.csv", qint64(25) << 20, shortestRow),
            "CSV, shortest rows", baseline);
    return 0;
}
