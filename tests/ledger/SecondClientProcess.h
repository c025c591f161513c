// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>

namespace nivlo::testing {

// A second client of a library in a process of its own (the program
// nivlo_second_client), logged in as a user and claiming, committing or
// writing on command, one line each way. Every wait for an answer is bounded.
// The process can be started through a launcher (for example a command that
// runs it in a namespace of its own): launcher + {program, library, user}.
class SecondClientProcess
{
public:
    SecondClientProcess(const QString &program,
                        const QString &library,
                        const QString &user,
                        const QStringList &launcher = {});
    ~SecondClientProcess();
    SecondClientProcess(const SecondClientProcess &) = delete;
    SecondClientProcess &operator=(const SecondClientProcess &) = delete;

    // The first line the client wrote: "ready" once it is logged in.
    const std::string &greeting() const { return m_greeting; }

    std::string send(const QString &command);
    // A command whose answer is read later, so that several clients work at once.
    void post(const QString &command);
    std::string answer(int timeoutMs = 60000);
    // Ends the client at once (SIGKILL), as a crash would.
    void kill();

private:
    QProcess m_process;
    std::string m_greeting;
};

}  // namespace nivlo::testing
