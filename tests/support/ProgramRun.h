// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace nivlo::testing {

// What a program run printed and how it ended.
struct ProgramRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Where a program runs: its standard input (a file; none: a pipe that stays
// open) and its
// working folder (none: the test's own).
struct ProgramSetup
{
    QString standardInputFile;
    QString workingDirectory;
};

// Runs the program to its end (30 s at most) and collects its output.
inline ProgramRun runProgram(const QString &program, const QStringList &arguments,
                             const ProgramSetup &setup = {})
{
    QProcess process;
    if (!setup.standardInputFile.isEmpty())
        process.setStandardInputFile(setup.standardInputFile);
    if (!setup.workingDirectory.isEmpty())
        process.setWorkingDirectory(setup.workingDirectory);
    process.start(program, arguments);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace nivlo::testing
