// SPDX-License-Identifier: Apache-2.0
// A second client of a library for the tests of task control: logs in as the
// given user and claims, commits or saves on command, one command a line on
// stdin ("claim Gl0704", "commit 5", "poll 5000 Gl0705",
// "race 200 Gl0705 count 2 /tmp/meeting", "save 3 new text"), answering each
// with one line on stdout.
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/ledger/tasks/LoginObject.h"
#include "nivlo/automation/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <QThread>

#include <chrono>
#include <iostream>
#include <string>

using namespace nivlo;
using namespace nivlo::automation;

namespace {

qint32 claim(const ObjectPtr &login, const QString &function)
{
    Variant first(qint32(0)), code(function), year(qint32(2026)), period(qint32(12));
    return login
        ->call(QStringLiteral("taskexec"),
               {Arg::ref(first), Arg::ref(code), QStringLiteral("PC-02"), qint16(3), Arg::ref(year),
                Arg::ref(period)})
        .toInt32();
}

bool commit(const ObjectPtr &login, qint32 handle)
{
    Variant variable(handle);
    return login->call(QStringLiteral("CommitTask"), {Arg::ref(variable)}).toBool();
}

// Steady-clock nanoseconds: CLOCK_MONOTONIC, one clock for every process of the machine.
qint64 now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Adds one to the counter, the text of the explanation coded "RACE", in a
// write fenced by the login's claim of the function: read, then write, so
// that two writers at once would lose a count. Whether the write was made.
bool countUnderClaim(ledger::tasks::LoginObject &login, const QString &function)
{
    const ledger::storage::StoragePtr &library = login.library();
    for (ledger::storage::Explanation explanation : library->explanations({})) {
        if (explanation.code != QLatin1String("RACE"))
            continue;
        explanation.text = QString::number(explanation.text.toLongLong() + 1);
        try {
            library->updateExplanation(explanation, login.fenceFor(function));
            return true;
        } catch (const automation::Error &) {
            return false;  // refused: the claim was no longer held
        }
    }
    return false;
}

// Where the clients of one race meet: a folder in which each marks its
// arrival at the start and the first claim it was refused, so that they start
// together and race on until every one of them has met another's claim. A
// race whose clients ran one after the other would prove nothing.
class RaceMeeting
{
public:
    RaceMeeting(const QString &folder, int clients, const QString &user)
        : m_folder(folder), m_clients(clients), m_user(user)
    {
    }

    // Marks this client's arrival and waits until every client has come, or
    // for that long; whether they all came.
    bool arriveAndWaitForAll(qint64 boundNs)
    {
        mark(QStringLiteral("arrived"));
        const qint64 until = now() + boundNs;
        while (marks(QStringLiteral("arrived")) < m_clients) {
            if (now() > until)
                return false;
            QThread::usleep(500);
        }
        return true;
    }

    void refused()
    {
        if (!m_met)
            mark(QStringLiteral("met"));
        m_met = true;
    }

    bool everyClientMet() const { return marks(QStringLiteral("met")) >= m_clients; }

private:
    void mark(const QString &what) const
    {
        QFile(m_folder + u'/' + what + u'-' + m_user).open(QIODevice::WriteOnly);
    }

    int marks(const QString &what) const
    {
        return int(QDir(m_folder).entryList({what + QStringLiteral("-*")}, QDir::Files).size());
    }

    QString m_folder;
    int m_clients;
    QString m_user;
    bool m_met = false;
};

// How long the clients of a race wait for each other at the start, and race
// on past their rounds until every one has met another's claim.
constexpr qint64 kRaceStartBoundNs = 30'000'000'000;
constexpr qint64 kRaceMeetingBoundNs = 20'000'000'000;

// Once every client of the meeting has come, tries to claim the function at
// least that many times, and on until every client has been refused a claim
// at least once (or the meeting's bound has passed); under each granted
// claim it adds one to the counter (with "count") and holds the claim a
// moment, then commits it, and rests a random moment after each round so
// that the other clients get their turns. Answers the number of rounds, of
// refused claims, of counts made and of counts refused and, for each granted
// claim, when it was known granted and when its commit began:
// "ROUNDS REFUSED COUNTED LOST START:END ...", a span that lies inside the
// claim's life.
std::string race(const std::shared_ptr<ledger::tasks::LoginObject> &login,
                 int rounds,
                 const QString &function,
                 bool count,
                 RaceMeeting &meeting)
{
    if (!meeting.arriveAndWaitForAll(kRaceStartBoundNs))
        return "not every client came to the start";
    const qint64 until = now() + kRaceMeetingBoundNs;
    int round = 0;
    int refused = 0;
    int counted = 0;
    int lost = 0;
    std::string spans;
    for (; round < rounds || (now() < until && !meeting.everyClientMet()); ++round) {
        const qint32 handle = claim(login, function);
        if (handle > 0) {
            const qint64 granted = now();
            if (count && countUnderClaim(*login, function))
                ++counted;
            else if (count)
                ++lost;
            // Held a moment past the write, so that the others meet the claim
            // however long the write kept the library's write lock (a synced
            // commit holds it for milliseconds, while they back off).
            QThread::usleep(200);
            const qint64 ending = now();
            if (!commit(login, handle))
                return "commit refused";
            spans += ' ' + std::to_string(granted) + ':' + std::to_string(ending);
        } else {
            ++refused;
            meeting.refused();
        }
        QThread::usleep(QRandomGenerator::global()->bounded(1000));
    }
    return std::to_string(round) + ' ' + std::to_string(refused) + ' ' + std::to_string(counted) +
           ' ' + std::to_string(lost) + spans;
}

// Claims the function every tenth of a second until granted or for that
// long; answers the handle, or 0.
qint32 poll(const ObjectPtr &login, int ms, const QString &function)
{
    const qint64 until = now() + qint64(ms) * 1000000;
    qint32 handle = claim(login, function);
    while (handle == 0 && now() < until) {
        QThread::msleep(100);
        handle = claim(login, function);
    }
    return handle;
}

// Gives the explanation a new text as the login's write; answers "saved", or
// the error's description.
std::string save(const ledger::tasks::LoginObject &login, qint32 id, const QString &text)
{
    try {
        for (ledger::storage::Explanation explanation : login.library()->explanations({})) {
            if (explanation.id != id)
                continue;
            explanation.text = text;
            login.library()->updateExplanation(explanation, std::nullopt, login.author());
            return "saved";
        }
        return "no such explanation";
    } catch (const Error &error) {
        return error.description().toStdString();
    }
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::cerr << "usage: nivlo_second_client LIBRARY USER\n";
        return 2;
    }
    auto login = std::make_shared<ledger::tasks::LoginObject>(
        QString::fromLocal8Bit(argv[2]),
        ledger::storage::openLibrary(QString::fromLocal8Bit(argv[1])));
    std::cout << "ready" << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
        const QStringList words = QString::fromStdString(line).split(QLatin1Char(' '));
        const QString command = words.value(0);
        std::string answer;
        if (command == QLatin1String("claim"))
            answer = std::to_string(claim(login, words.value(1)));
        else if (command == QLatin1String("commit"))
            answer = commit(login, words.value(1).toInt()) ? "True" : "False";
        else if (command == QLatin1String("poll"))
            answer = std::to_string(poll(login, words.value(1).toInt(), words.value(2)));
        else if (command == QLatin1String("race")) {
            RaceMeeting meeting(words.mid(5).join(QLatin1Char(' ')), words.value(4).toInt(),
                                login->user());
            answer = race(login, words.value(1).toInt(), words.value(2),
                          words.value(3) == QLatin1String("count"), meeting);
        }
        else if (command == QLatin1String("save"))
            answer = save(*login, words.value(1).toInt(), words.mid(2).join(QLatin1Char(' ')));
        else
            break;
        std::cout << answer << std::endl;
    }
    return 0;
}
