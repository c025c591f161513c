// SPDX-License-Identifier: Apache-2.0
// The nivlo program run as a user runs it: on an X display of its own
// (Xvfb), against a SQLite library, with key presses sent through the X
// server to the picker window.
#include "nivlo/ledger/storage/Libraries.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/prctl.h>

namespace {

struct ProgramRun
{
    int exitCode = -1;
    QString output;
    QString errors;
    bool windowShown = false;  // a window titled as the picker had the focus
};

// Starts the program on a fresh X display, waits until its picker window has
// the keyboard focus, then types the keys (xdotool key names). The script
// owns its X server and ends it, with the program, however the script ends:
// also when the test gives up on it or the test itself dies, since the
// script is told to terminate when its parent goes. With a trace file, the
// program runs under strace, which writes there every file it opens.
// Every wait of the script is bounded and ends as soon as what it waits for
// has happened or can no longer happen; a run that gives up says why on
// standard error and ends with 125, a code the program never ends with.
ProgramRun runPicker(const QString &library,
                     const QStringList &options,
                     const QString &keys,
                     const QString &traceFile = QString())
{
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString script = QString::fromUtf8(
        R"sh(pid=; xvfb=
trap 'kill $pid $xvfb 2>/dev/null; wait $xvfb 2>/dev/null' EXIT
trap 'exit 143' TERM INT
give_up() {
  echo "picker run: $1" >&2
  cat "$RUNTIME/xvfb" "$RUNTIME/err" >&2 2>/dev/null
  exit 125
}
running() { kill -0 "$1" 2>/dev/null; }
# The server picks a display number that no other server holds and writes it
# once it accepts clients. -noreset: by default the server starts over
# whenever its last client goes, and a program that connects meanwhile (just
# after an xdotool call below) finds no display.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$RUNTIME/display" >"$RUNTIME/xvfb" 2>&1 &
xvfb=$!
deadline=$((SECONDS + 30))
until [ -s "$RUNTIME/display" ]; do
  running $xvfb || give_up "the X server ended before it opened a display"
  [ $SECONDS -lt $deadline ] || give_up "the X server opened no display within 30 s"
  sleep 0.05
done
export DISPLAY=":$(cat "$RUNTIME/display")"
out="$RUNTIME/out"
${TRACE:+strace -f -qq --seccomp-bpf -e trace=open,openat -o "$TRACE"} "$NIVLO" --db "$LIBRARY" --lang CHS --user tester "$@" >"$out" 2>"$RUNTIME/err" &
pid=$!
# The keys go to the focused window: only once the picker has the focus. A
# program that ended without a window tells why by its code and its errors.
deadline=$((SECONDS + 60))
until [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = "凭证摘要库" ]; do
  running $pid || break
  [ $SECONDS -lt $deadline ] || give_up "no window titled 凭证摘要库 had the focus within 60 s"
  sleep 0.05
done
if running $pid; then
  : >"$RUNTIME/shown"
  xdotool key --delay 50 $KEYS || give_up "xdotool could not type $KEYS"
  deadline=$((SECONDS + 30))
  while running $pid; do
    [ $SECONDS -lt $deadline ] || give_up "the program did not end within 30 s of the keys $KEYS"
    sleep 0.05
  done
fi
wait $pid; code=$?; pid=
cat "$out"; cat "$RUNTIME/err" >&2
exit $code)sh");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("RUNTIME"), runtime.path());
    environment.insert(QStringLiteral("NIVLO"), QStringLiteral(NIVLO_PROGRAM));
    environment.insert(QStringLiteral("LIBRARY"), library);
    environment.insert(QStringLiteral("KEYS"), keys);
    environment.insert(QStringLiteral("TRACE"), traceFile);
    process.setProcessEnvironment(environment);
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.start(QStringLiteral("bash"),
                  QStringList{QStringLiteral("-c"), script, QStringLiteral("picker")} + options);
    ProgramRun run;
    // Longer than the script's own bounds, which say what went wrong.
    if (!process.waitForFinished(150000)) {
        process.terminate();  // the script's trap ends the program and its X server
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished();
        run.errors = QStringLiteral("the program did not end");
        return run;
    }
    run.exitCode = process.exitCode();
    run.windowShown = QFile::exists(runtime.filePath(QStringLiteral("shown")));
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// A new standard library at path with one more group, "测试类别", holding
// one explanation: T01 "端到端测试摘要" with the collect flag given.
void createLibraryWithTestExplanation(const QString &path, qint16 collect)
{
    const nivlo::ledger::storage::StoragePtr storage =
        nivlo::ledger::storage::createLibrary(path, nivlo::ledger::storage::Opening::NewStandard);
    const qint32 group = storage->createGroup(QStringLiteral("测试类别"));
    storage->createExplanation(
        {0, QStringLiteral("T01"), QStringLiteral("端到端测试摘要"), group, collect});
    nivlo::ledger::storage::closeLibraries();
}

TEST(PickerProgram, printsTheExplanationConfirmedWithTheKeyboard)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        << "Xvfb and xdotool are missing: run scripts/install-deps.sh";
    QTemporaryDir folder;
    const QString library = folder.filePath(QStringLiteral("ledger.sqlite"));
    // The new group comes last in the tree, its explanation alone under it.
    createLibraryWithTestExplanation(library, qint16(1));
    const QString confirmLastGroupsExplanation = QStringLiteral("End Right Down Return");

    const ProgramRun text = runPicker(library, {}, confirmLastGroupsExplanation);
    EXPECT_EQ(text.exitCode, 0) << text.errors.toStdString();
    EXPECT_EQ(text.output, QStringLiteral("端到端测试摘要\n"));

    const ProgramRun json =
        runPicker(library, {QStringLiteral("--json")}, confirmLastGroupsExplanation);
    EXPECT_EQ(json.exitCode, 0) << json.errors.toStdString();
    const QJsonObject chosen = QJsonDocument::fromJson(json.output.toUtf8()).object();
    EXPECT_EQ(chosen.value(QStringLiteral("text")).toString(), QStringLiteral("端到端测试摘要"));
    // The flag as 0 or 1, as every other output gives it.
    EXPECT_EQ(chosen.value(QStringLiteral("collect")), QJsonValue(1));

    const ProgramRun cancelled = runPicker(library, {}, QStringLiteral("Escape"));
    EXPECT_EQ(cancelled.exitCode, 1) << cancelled.errors.toStdString();
    EXPECT_EQ(cancelled.output, QString());
}

TEST(PickerProgram, findsWhatIsTypedAndEscEmptiesTheSearchBeforeItCancels)
{
    QTemporaryDir folder;
    const QString library = folder.filePath(QStringLiteral("ledger.sqlite"));
    createLibraryWithTestExplanation(library, qint16(0));
    const ProgramRun found = runPicker(library, {}, QStringLiteral("t 0 1 Return"));
    EXPECT_EQ(found.exitCode, 0) << found.errors.toStdString();
    EXPECT_EQ(found.output, QStringLiteral("端到端测试摘要\n"));

    const ProgramRun cancelled = runPicker(library, {}, QStringLiteral("t 0 Escape Escape"));
    EXPECT_EQ(cancelled.exitCode, 1) << cancelled.errors.toStdString();
    EXPECT_EQ(cancelled.output, QString());
}

// A picker that cannot open its library says so where its user looks, in a
// message box, and on standard error, and ends with a code of its own once
// the box is answered.
TEST(PickerProgram, aLibraryThatCannotBeOpenedIsReportedInAMessageBoxAndExits3)
{
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("typo.sqlite"));
    const ProgramRun run = runPicker(missing, {}, QStringLiteral("Return"));
    EXPECT_EQ(run.exitCode, 3) << run.errors.toStdString();
    EXPECT_TRUE(run.windowShown) << "no message box had the focus";
    EXPECT_TRUE(run.errors.contains(QStringLiteral("没有找到摘要库 ") + missing))
        << run.errors.toStdString();
    EXPECT_TRUE(run.output.isEmpty());
    EXPECT_FALSE(QFile::exists(missing));
}

// The regular files below the build tree that the strace log shows opened
// successfully, as canonical paths; a relative path is taken from the
// current folder, which the program inherits.
QSet<QString> buildTreeFilesOpened(const QString &traceFile)
{
    static const QRegularExpression kOpened(
        QStringLiteral(R"re(\bopen(?:at)?\((?:AT_FDCWD, )?"((?:[^"\\]|\\.)*)".*\)\s+=\s+\d+)re"));
    const QString buildTree = QDir(QStringLiteral(NIVLO_BUILD_TREE)).canonicalPath() + u'/';
    QFile trace(traceFile);
    if (!trace.open(QIODevice::ReadOnly))
        return {};
    QSet<QString> opened;
    for (const QByteArray &line : trace.readAll().split('\n')) {
        const QRegularExpressionMatch match = kOpened.match(QString::fromUtf8(line));
        const QFileInfo file(match.captured(1));
        if (match.hasMatch() && file.isFile() && file.canonicalFilePath().startsWith(buildTree))
            opened.insert(file.canonicalFilePath());
    }
    return opened;
}

// What building the nivlo_run target makes, as ninja's graph tells: the
// canonical paths of the build tree's files it depends on.
QSet<QString> builtForTheRunTarget()
{
    QProcess ninja;
    ninja.start(QStringLiteral(NIVLO_MAKE_PROGRAM),
                {QStringLiteral("-C"), QStringLiteral(NIVLO_BUILD_TREE), QStringLiteral("-t"),
                 QStringLiteral("inputs"), QStringLiteral("nivlo_run")});
    if (!ninja.waitForFinished(60000) || ninja.exitCode() != 0)
        return {};
    QSet<QString> built;
    const QDir buildTree(QStringLiteral(NIVLO_BUILD_TREE));
    for (const QByteArray &path : ninja.readAllStandardOutput().split('\n')) {
        const QString canonical =
            QFileInfo(buildTree.filePath(QString::fromUtf8(path))).canonicalFilePath();
        if (!path.isEmpty() && !canonical.isEmpty())
            built.insert(canonical);
    }
    return built;
}

// scripts/run.sh builds the nivlo_run target alone, so in a fresh build
// folder only what that target depends on exists: the program must open no
// other file of the build tree, up to its picker window.
TEST(PickerProgram, readsNothingOfTheBuildTreeThatTheRunTargetLeavesUnbuilt)
{
    if (QStringLiteral(NIVLO_GENERATOR) != u"Ninja")
        GTEST_SKIP() << "the run target's files are read from ninja's graph";
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
        << "strace is missing: run scripts/install-deps.sh";
    QTemporaryDir folder;
    const QString library = folder.filePath(QStringLiteral("ledger.sqlite"));
    createLibraryWithTestExplanation(library, qint16(0));
    const QString trace = folder.filePath(QStringLiteral("opened"));

    const ProgramRun run = runPicker(library, {}, QStringLiteral("Escape"), trace);
    EXPECT_TRUE(run.windowShown) << run.errors.toStdString();
    EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();

    const QSet<QString> opened = buildTreeFilesOpened(trace);
    ASSERT_FALSE(opened.isEmpty()) << "the trace shows none of the program's own libraries";
    QSet<QString> built = builtForTheRunTarget();
    built.insert(QFileInfo(QStringLiteral(NIVLO_PROGRAM)).canonicalFilePath());
    for (const QString &file : opened)
        EXPECT_TRUE(built.contains(file)) << file.toStdString() << " is not built by nivlo_run";
}

}  // namespace
