// SPDX-License-Identifier: Apache-2.0
#include "tests/ledger/SecondClientProcess.h"

namespace nivlo::testing {

SecondClientProcess::SecondClientProcess(const QString &program,
                                         const QString &library,
                                         const QString &user,
                                         const QStringList &launcher)
{
    QStringList command = launcher + QStringList{program, library, user};
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The list is passed by reference, so it lacks the taken word whichever argument is evaluated
    // first; with a launcher, that word is the launcher's.
    m_process.start(command.takeFirst(), command);
    m_greeting = answer();
}

SecondClientProcess::~SecondClientProcess()
{
    // End of input ends the client's command loop, so it can exit by itself before the kill.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10000))
        kill();
}

std::string SecondClientProcess::send(const QString &command)
{
    post(command);
    return answer();
}

void SecondClientProcess::post(const QString &command)
{
    m_process.write((command + QLatin1Char('\n')).toUtf8());
    m_process.waitForBytesWritten();
}

std::string SecondClientProcess::answer(int timeoutMs)
{
    // The timeout bounds each wait for more output, so an answer arriving in pieces may take
    // longer; a client that exits without a full line also ends here.
    while (!m_process.canReadLine())
        if (!m_process.waitForReadyRead(timeoutMs))
            return "no answer";
    return m_process.readLine().trimmed().toStdString();
}

void SecondClientProcess::kill()
{
    m_process.kill();
    // Returns once the process has ended, so a later wait finds nothing running.
    m_process.waitForFinished();
}

}  // namespace nivlo::testing
