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

// Runs the program to its end (30 s at most) and collects its output.
inline ProgramRun runProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        process.kill();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace nivlo::testing
