// SPDX-License-Identifier: Apache-2.0
// The nivlo program's shell: its command line, and the tasks command run as
// a real process.
#include "app/CommandLine.h"
#include "nivlo/automation/Registry.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/ledger/props/PropertyStore.h"
#include "nivlo/ledger/props/PropertyString.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/ledger/storage/ProcessIdentity.h"
#include "nivlo/ledger/storage/postgresql/SessionLimits.h"
#include "nivlo/ledger/tasks/LoginObject.h"
#include "tests/ledger/LibraryFixture.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScopedEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace nivlo;
using namespace nivlo::app;

namespace {

using nivlo::testing::ScopedEnvironment;

ParsedCommandLine parse(QStringList arguments)
{
    arguments.prepend(QStringLiteral("nivlo"));
    return parseCommandLine(arguments);
}

TEST(CommandLine, readsOptionsAndTheSubcommandWithItsArguments)
{
    const ParsedCommandLine parsed =
        parse({QStringLiteral("--user"), QStringLiteral("li"), QStringLiteral("--lang"),
               QStringLiteral("cht"), QStringLiteral("tasks"), QStringLiteral("clear"),
               QStringLiteral("7"), QStringLiteral("--db"), QStringLiteral("/tmp/x.sqlite")});
    EXPECT_TRUE(parsed.error.isEmpty());
    EXPECT_EQ(parsed.options.user, QStringLiteral("li"));
    EXPECT_EQ(parsed.options.language, QStringLiteral("CHT"));
    EXPECT_EQ(parsed.options.library, QStringLiteral("/tmp/x.sqlite"));
    EXPECT_EQ(parse({QStringLiteral("--db"), QStringLiteral("ledger.sqlite")}).options.library,
              QDir::current().absoluteFilePath(QStringLiteral("ledger.sqlite")))
        << "the property string names the file wherever the component runs";
    EXPECT_EQ(parsed.options.command, QStringLiteral("tasks"));
    EXPECT_EQ(parsed.options.commandArguments,
              (QStringList{QStringLiteral("clear"), QStringLiteral("7")}));
}

TEST(CommandLine, defaultsComeFromTheEnvironment)
{
    const ScopedEnvironment language("NIVLO_LANG", "zh_TW");
    {
        const ScopedEnvironment db("NIVLO_DB", "/srv/ledger.sqlite");
        const ParsedCommandLine parsed = parse({});
        EXPECT_FALSE(parsed.options.user.isEmpty());
        EXPECT_EQ(parsed.options.language, QStringLiteral("CHT"));
        EXPECT_EQ(parsed.options.library, QStringLiteral("/srv/ledger.sqlite"));
        EXPECT_TRUE(parsed.options.command.isEmpty());
    }
    const ScopedEnvironment db("NIVLO_DB", std::nullopt);
    EXPECT_EQ(parse({}).options.library, ledger::storage::defaultLibraryLocation());
    EXPECT_TRUE(
        ledger::storage::defaultLibraryLocation().endsWith(QStringLiteral("/nivlo/ledger.sqlite")));
}

TEST(CommandLine, refusesWhatItCannotUse)
{
    const std::vector<QStringList> refused = {
        {QStringLiteral("--lang"), QStringLiteral("FR")},
        {QStringLiteral("--user"), QStringLiteral(" ")},
        {QStringLiteral("--db"), QStringLiteral("postgresql://wang:secret@server/ledger")},
        {QStringLiteral("--db"), QStringLiteral("postgresql://server/ledger?password=secret")},
        {QStringLiteral("--unknown")},
    };
    for (const QStringList &arguments : refused)
        EXPECT_FALSE(parse(arguments).error.isEmpty()) << arguments.join(u' ').toStdString();
    EXPECT_TRUE(parse({QStringLiteral("--db"), QStringLiteral("postgresql://wang@server/ledger")})
                    .error.isEmpty());
}

TEST(CommandLine, tellsServerLocationsFromFilePaths)
{
    const std::pair<const char *, bool> locations[] = {
        {"postgresql://clerk@server/ledger", true},
        {"postgres://server/ledger", true},
        {"host=/run/postgresql dbname=ledger", true},
        {"  dbname = ledger", true},
        {"service=office", true},
        {"/srv/books/ledger=2026.sqlite", false},
        {"./dbname=x.sqlite", false},
        {"books/x=1.sqlite", false},
        {"ledger.sqlite", false},
    };
    for (const auto &[location, onServer] : locations)
        EXPECT_EQ(ledger::storage::isServerLocation(QString::fromUtf8(location)), onServer)
            << location;
    const ParsedCommandLine keywordString =
        parse({QStringLiteral("--db"), QStringLiteral("host=/run/pg dbname=ledger")});
    EXPECT_TRUE(keywordString.error.isEmpty());
    EXPECT_EQ(keywordString.options.library, QStringLiteral("host=/run/pg dbname=ledger"))
        << "a server location is never made a path";
}

using nivlo::testing::ProgramRun;

ProgramRun runProgram(const QStringList &arguments)
{
    return nivlo::testing::runProgram(QStringLiteral(NIVLO_PROGRAM), arguments);
}

// The program and this process are two users of one library: the program
// lists the claim that this process holds, and ends it.
class TasksCommand : public nivlo::testing::LibraryTest
{};

TEST_P(TasksCommand, listsTheClaimsInUseAndEndsOne)
{
    const QString &library = m_location;
    const QStringList db = {QStringLiteral("--db"), library, QStringLiteral("--lang"),
                            QStringLiteral("CHS")};
    const qint32 handle = ledger::storage::openLibrary(library)
                              ->claimTask({QStringLiteral("Gl0705"), QStringLiteral("li"),
                                           QStringLiteral("PC-07"), QStringLiteral("a-login"),
                                           ledger::storage::currentProcess(), 2026, 12, 90})
                              .claimId;

    const ProgramRun listing = runProgram(db + QStringList{QStringLiteral("tasks")});
    EXPECT_EQ(listing.exitCode, 0) << listing.err.toStdString();
    const QStringList lines = listing.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << listing.out.toStdString();
    const QStringList columns = lines[1].split(QLatin1Char('\t'));
    ASSERT_EQ(columns.size(), 5);
    EXPECT_EQ(columns[0], QString::number(handle));
    EXPECT_EQ(columns.mid(1, 3), (QStringList{QStringLiteral("Gl0705"), QStringLiteral("li"),
                                              QStringLiteral("PC-07")}));
    EXPECT_TRUE(columns[4].startsWith(QDate::currentDate().toString(Qt::ISODate)));

    const QStringList clear =
        db + QStringList{QStringLiteral("tasks"), QStringLiteral("clear"), QString::number(handle)};
    EXPECT_EQ(runProgram(clear).exitCode, 0);
    EXPECT_TRUE(ledger::storage::openLibrary(library)->claims().empty());
    const ProgramRun again = runProgram(clear);
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(QString::number(handle)));
    for (const QString &notAnId :
         {QStringLiteral("remove"), QStringLiteral(" 1"), QStringLiteral("1x")})
        EXPECT_EQ(
            runProgram(db + QStringList{QStringLiteral("tasks"), QStringLiteral("clear"), notAnId})
                .exitCode,
            2)
            << notAnId.toStdString();
}

// Names stored in the library past the login's checks, as an older client or
// a hand-made row would leave them, are printed escaped on their own line.
TEST_P(TasksCommand, printsNamesFromTheLibraryEscapedSoThatTheyForgeNoLines)
{
    const qint32 handle =
        ledger::storage::openLibrary(m_location)
            ->claimTask({QStringLiteral("Gl0705"), QStringLiteral("li\n99\tGl0704\tzhang"),
                         QStringLiteral("PC\\07\t\u2028"), QStringLiteral("a-login"),
                         ledger::storage::currentProcess(), 2026, 12, 90})
            .claimId;
    ASSERT_GT(handle, 0);

    const ProgramRun listing =
        runProgram({QStringLiteral("--db"), m_location, QStringLiteral("--lang"),
                    QStringLiteral("EN"), QStringLiteral("tasks")});
    EXPECT_EQ(listing.exitCode, 0) << listing.err.toStdString();
    const QStringList lines = listing.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << listing.out.toStdString();
    const QStringList columns = lines[1].split(QLatin1Char('\t'));
    ASSERT_EQ(columns.size(), 5) << lines[1].toStdString();
    EXPECT_EQ(columns[0], QString::number(handle));
    EXPECT_EQ(columns[2], QStringLiteral("li\\n99\\tGl0704\\tzhang"));
    EXPECT_EQ(columns[3], QStringLiteral("PC\\\\07\\t\\u2028"))
        << "a backslash of the name is doubled, so that no escape can be forged either";
}

NIVLO_ON_EVERY_BACKEND(TasksCommand);

// A listener on loopback whose connections the system accepts and that never
// says a word, as a hung server would.
class SilentServer
{
public:
    SilentServer() : m_socket(socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(m_socket, reinterpret_cast<sockaddr *>(&address), size), 0);
        EXPECT_EQ(listen(m_socket, 8), 0);
        EXPECT_EQ(getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &size), 0);
        m_port = ntohs(address.sin_port);
    }
    ~SilentServer() { close(m_socket); }
    SilentServer(const SilentServer &) = delete;
    SilentServer &operator=(const SilentServer &) = delete;

    int port() const { return m_port; }

private:
    int m_socket;
    int m_port = 0;
};

TEST(ListCommand, endsWithinTheConnectTimeoutWhenTheServerNeverAnswers)
{
    const SilentServer server;
    const std::pair<QString, int> cases[] = {
        {QString(), ledger::storage::postgresql::limits::kConnectTimeoutSeconds},
        {QStringLiteral("?connect_timeout=2"), 2},
    };
    for (const auto &[parameters, seconds] : cases) {
        const QString library =
            QStringLiteral("postgresql://nivlo@127.0.0.1:%1/ledger").arg(server.port()) +
            parameters;
        QElapsedTimer waited;
        waited.start();
        const ProgramRun run =
            runProgram({QStringLiteral("--db"), library, QStringLiteral("--lang"),
                        QStringLiteral("CHS"), QStringLiteral("list")});
        EXPECT_EQ(run.exitCode, 3) << library.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("服务器%1秒内没有应答").arg(seconds)))
            << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_GE(waited.elapsed(), seconds * 1000 - 100);
        EXPECT_LT(waited.elapsed(), seconds * 1000 + 3000) << library.toStdString();
    }
}

// The program finds in the library as the library window's search does,
// ranked with the picks of the user it runs as.
class FindCommand : public nivlo::testing::LibraryTest
{
protected:
    ProgramRun find(const QString &user, const QStringList &arguments)
    {
        return runProgram(QStringList{QStringLiteral("--db"), m_location, QStringLiteral("--user"),
                                      user, QStringLiteral("find")} +
                          arguments);
    }

    qint32 idOfCode(const QString &code)
    {
        for (const ledger::storage::Explanation &explanation :
             ledger::storage::openLibrary(m_location)->explanations({}))
            if (explanation.code == code)
                return explanation.id;
        ADD_FAILURE() << code.toStdString();
        return 0;
    }
};

TEST_P(FindCommand, printsTheRankedMatchesWithTheUsersOwnPicksFirst)
{
    // In the standard library "yh" is 银行 (yin hang) in three texts and
    // 印花 (yin hua) in one; with no picks they come in library order.
    const QStringList unpicked = {
        QStringLiteral("105 - 收到银行借款"), QStringLiteral("204 - 偿还银行借款"),
        QStringLiteral("207 - 支付银行手续费"), QStringLiteral("507 - 缴纳印花税")};
    ProgramRun run = find(QStringLiteral("wang"), {QStringLiteral("yh")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), unpicked);

    const auto library = ledger::storage::openLibrary(m_location);
    library->recordPick(QStringLiteral("wang"), idOfCode(QStringLiteral("507")), 1000);
    library->recordPick(QStringLiteral("li"), idOfCode(QStringLiteral("207")), 2000);
    ledger::storage::closeLibraries();
    run = find(QStringLiteral("wang"),
               {QStringLiteral("yh"), QStringLiteral("--limit"), QStringLiteral("2")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(
        run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
        (QStringList{QStringLiteral("507 - 缴纳印花税"), QStringLiteral("105 - 收到银行借款")}));
    run = find(QStringLiteral("li"), {QStringLiteral("銀行"), QStringLiteral("--json")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonArray hits = QJsonDocument::fromJson(run.out.toUtf8()).array();
    ASSERT_EQ(hits.size(), 3) << run.out.toStdString();
    const QJsonObject first = hits[0].toObject();
    EXPECT_EQ(first.value(QStringLiteral("code")).toString(), QStringLiteral("207"));
    EXPECT_EQ(first.value(QStringLiteral("text")).toString(), QStringLiteral("支付银行手续费"));
    EXPECT_EQ(first.value(QStringLiteral("group")).toString(), QStringLiteral("付款类"));
    EXPECT_EQ(first.value(QStringLiteral("id")).toInt(), idOfCode(QStringLiteral("207")));
    EXPECT_GT(first.value(QStringLiteral("score")).toInt(),
              hits[1].toObject().value(QStringLiteral("score")).toInt());
}

// Several words must all match; fuzzy pinyin only when asked for.
TEST_P(FindCommand, findsEveryWordAndFuzzyPinyinWhenAskedFor)
{
    ProgramRun run = find(QStringLiteral("wang"), {QStringLiteral("jk"), QStringLiteral("chyh")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("204 - 偿还银行借款\n"));
    // 房租 is fang zu: zh for z only with --fuzzy.
    run = find(QStringLiteral("wang"), {QStringLiteral("fangzhu")});
    EXPECT_EQ(run.exitCode, 1);
    run = find(QStringLiteral("wang"), {QStringLiteral("fangzhu"), QStringLiteral("--fuzzy")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("309 - 支付房租\n"));
}

TEST_P(FindCommand, exitsOneWithoutMatchesAndTwoForAQueryItCannotRun)
{
    const ProgramRun none = find(QStringLiteral("wang"), {QStringLiteral("qqqqq")});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.out.isEmpty());
    for (const QStringList &refused :
         {QStringList{},
          QStringList{QStringLiteral("yh"), QStringLiteral("--limit"), QStringLiteral("0")},
          QStringList{QStringLiteral("yh"), QStringLiteral("--limit"), QStringLiteral("ten")}}) {
        const ProgramRun run = find(QStringLiteral("wang"), refused);
        EXPECT_EQ(run.exitCode, 2) << refused.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage: nivlo find")));
    }
}

// A text with a line break or a terminal escape, which only another writer
// could have stored, is printed on its own line.
TEST_P(FindCommand, aTextWithControlCharactersStaysOnItsLine)
{
    executeOnLibrary(
        QStringLiteral("UPDATE explanations SET text = 'A' || char(10) || 'B' || char(27) || "
                       "'[2J' WHERE code = '207'"),
        QStringLiteral("UPDATE explanations SET text = 'A' || chr(10) || 'B' || chr(27) || "
                       "'[2J' WHERE code = '207'"));
    const ProgramRun run = find(QStringLiteral("wang"), {QStringLiteral("207")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("207 - A\u240AB\u241B[2J\n"));
}

NIVLO_ON_EVERY_BACKEND(FindCommand);

}  // namespace
