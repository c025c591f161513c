// SPDX-License-Identifier: Apache-2.0
// Opening a library through the real program, as a new user would: every
// kind of location, with the exit code and the message it gives, and nothing
// created or changed where there is no library to open.
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/ledger/storage/Migrations.h"
#include "nivlo/ledger/storage/sqlite/SqliteStorage.h"
#include "tests/ledger/LibraryFixture.h"
#include "tests/support/QtPrinters.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <linux/capability.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <functional>

namespace {

using namespace nivlo;

struct ProgramRun
{
    bool crashed = false;  // ended by a signal
    int exitCode = -1;
    QString out;
    QString err;
};

struct RunOptions
{
    QString folder;                        // the current folder of the program
    bool unprivileged = false;             // without root's privileges, where the tests run as root
    QStringList environment;               // NAME=value pairs added
    rlim_t fileSizeLimit = RLIM_INFINITY;  // bytes, as ulimit -f sets it
};

// Drops every capability of this process of root, also for the programs it
// runs: they stay root by name, and files and folders bind them by their
// permissions as they bind any owner. Unlike another user, such a process
// reaches a build in a folder that only root may enter (a checkout in /root).
bool dropRootPrivileges()
{
    for (int capability = 0; capability < 64; ++capability) {
        if (prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0 && errno != EINVAL)
            return false;  // EINVAL: past the last capability of this kernel
    }
    if (prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0) != 0)
        return false;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
    return syscall(SYS_capset, &header, none) == 0;
}

// The exit code of a program whose start was refused before it ran.
constexpr int kNotStarted = 125;

// Runs the program (messages in English) and waits for it, within a bound.
ProgramRun runNivlo(const QList<QByteArray> &arguments, const RunOptions &options = {})
{
    QProcess program;
    QStringList decoded;
    // Arguments go as the bytes given: QProcess encodes with the locale,
    // which is UTF-8 here, and a lossless name is the point of one case.
    for (const QByteArray &argument : arguments)
        decoded.append(QString::fromUtf8(argument));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("NIVLO_LANG"), QStringLiteral("EN"));
    environment.remove(QStringLiteral("NIVLO_DB"));
    for (const QString &pair : options.environment)
        environment.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    program.setProcessEnvironment(environment);
    if (!options.folder.isEmpty())
        program.setWorkingDirectory(options.folder);
    program.setChildProcessModifier([options] {
        const rlimit fileSize{options.fileSizeLimit, options.fileSizeLimit};
        if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
            _exit(kNotStarted);
        if (options.unprivileged && geteuid() == 0 && !dropRootPrivileges())
            _exit(kNotStarted);
    });
    program.start(QStringLiteral(NIVLO_PROGRAM), decoded);
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished();
        return {false, -1, QString(), QStringLiteral("the program did not end")};
    }
    return {program.exitStatus() == QProcess::CrashExit, program.exitCode(),
            QString::fromUtf8(program.readAllStandardOutput()),
            QString::fromUtf8(program.readAllStandardError())};
}

// The checksum of a file's bytes.
QByteArray checksumOf(const QByteArray &path)
{
    QByteArray contents;
    const int file = open(path.constData(), O_RDONLY);
    char buffer[4096];
    for (ssize_t read = 0; file >= 0 && (read = ::read(file, buffer, sizeof buffer)) > 0;)
        contents.append(buffer, read);
    if (file >= 0)
        close(file);
    return QCryptographicHash::hash(contents, QCryptographicHash::Sha256).toHex();
}

// Everything in a folder: names as bytes, kinds, and each file's checksum.
QByteArray folderState(const QString &folder)
{
    DIR *directory = opendir(QFile::encodeName(folder).constData());
    if (!directory)
        return "no folder";
    QList<QByteArray> names;
    while (const dirent *entry = readdir(directory))
        names.append(QByteArray(entry->d_name));
    closedir(directory);
    std::sort(names.begin(), names.end());
    QByteArray state;
    for (const QByteArray &name : names) {
        const QByteArray path = QFile::encodeName(folder) + '/' + name;
        struct stat status = {};
        lstat(path.constData(), &status);
        state += name + ' ' + QByteArray::number(status.st_mode, 8) + ' ' +
                 (S_ISREG(status.st_mode) ? checksumOf(path) : QByteArray()) + '\n';
    }
    return state;
}

void runSql(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

void makeLibrary(const QString &path)
{
    ledger::storage::createLibrary(path, ledger::storage::Opening::NewStandard);
    ledger::storage::closeLibraries();
}

// Texts of a message that only SQL or the storage's inner workings would show.
void expectNoSql(const QString &message)
{
    for (const char *word : {"SELECT", "BEGIN", "INSERT", "PRAGMA", "FROM ", "sqlite_master"})
        EXPECT_FALSE(message.contains(QLatin1String(word))) << message.toStdString();
}

class Opening : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        chmod(QFile::encodeName(m_folder.path()).constData(), 0755);
    }

    QString path(const QString &name) const { return m_folder.filePath(name); }

    // A file of the folder with those bytes, named as --db.
    std::function<QByteArray()> plainFile(const char *name, const QByteArray &contents)
    {
        return [this, name, contents] {
            QFile file(path(QLatin1String(name)));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(contents);
            return path(QLatin1String(name)).toUtf8();
        };
    }

    // An SQLite file of another program, made by that SQL.
    std::function<QByteArray()> sqliteFile(const char *name, const char *sql)
    {
        return [this, name, sql] {
            runSql(path(QLatin1String(name)), sql);
            return path(QLatin1String(name)).toUtf8();
        };
    }

    QTemporaryDir m_folder;
};

// Each location: the exit code, what the message says, and the folder of
// the test exactly as it was (no file, folder, journal or WAL added or
// changed).
TEST_F(Opening, aLocationThatHoldsNoLibraryIsRefusedAndNothingIsCreatedOrChanged)
{
    const struct
    {
        const char *name;
        std::function<QByteArray()> location;  // prepares the folder, gives --db
        int exitCode;
        QStringList said;  // parts of the message
        bool namesTheLibrary;
    } cases[] = {
        {"urlWithPassword",
         [] { return QByteArray("postgresql://clerk:s3cret@/lib1?host=/no"); },
         2,
         {QStringLiteral("--db must not carry a password")},
         false},
        {"keywordStringWithPassword",
         [] { return QByteArray("host=/run/pg dbname=lib1 user=clerk password=s3cret"); },
         2,
         {QStringLiteral("--db must not carry a password")},
         false},
        {"passwordNestedInAKeywordValue",
         [] { return QByteArray("host=/no dbname='postgresql://clerk:s3cret@/lib1'"); },
         2,
         {QStringLiteral("--db must not carry a password")},
         false},
        {"passwordNestedInAUrlParameter",
         [] {
             return QByteArray(
                 "postgresql:///lib1?host=/no&dbname=postgresql%3A%2F%2Fclerk%3As3cret%40h%2Fdb");
         },
         2,
         {QStringLiteral("--db must not carry a password")},
         false},
        {"unreadableKeywordString",
         [] { return QByteArray("dbname=lib1 password"); },
         2,
         {QStringLiteral("--db is not a PostgreSQL URL or keyword/value string")},
         false},
        {"keywordStringOfNoServer",
         [this] { return ("host=" + path(QStringLiteral("nosocket")) + " dbname=lib1").toUtf8(); },
         3,
         {QStringLiteral("server"), QStringLiteral("cannot be reached")},
         true},
        {"urlOfNoServer",
         [this] {
             return ("postgresql:///lib1?host=" + path(QStringLiteral("nosocket"))).toUtf8();
         },
         3,
         {QStringLiteral("cannot be reached")},
         true},
        {"missingPath",
         [this] { return path(QStringLiteral("typo.sqlite")).toUtf8(); },
         3,
         {QStringLiteral("There is no library at"), QStringLiteral("nivlo init")},
         true},
        {"missingFolder",
         [this] { return path(QStringLiteral("nofolder/ledger.sqlite")).toUtf8(); },
         3,
         {QStringLiteral("There is no library at")},
         true},
        {"pathWithControlCharacters",
         [this] { return path(QStringLiteral("typo\n\x1b[2J.sqlite")).toUtf8(); },
         3,
         {QStringLiteral("There is no library at"), QStringLiteral("/typo\\n\\u001b[2J.sqlite"),
          QStringLiteral("/typo\\x0a\\x1b[2J.sqlite'")},
         false},
        {"relativeMissingPath",
         [] { return QByteArray("typo.sqlite"); },
         3,
         {QStringLiteral("There is no library at")},
         true},
        {"directory",
         [this] {
             QDir(m_folder.path()).mkdir(QStringLiteral("adir"));
             return path(QStringLiteral("adir")).toUtf8();
         },
         3,
         {QStringLiteral("is not an explanation library"), QStringLiteral("folder")},
         true},
        {"fifo",
         [this] {
             mkfifo(QFile::encodeName(path(QStringLiteral("pipe"))).constData(), 0644);
             return path(QStringLiteral("pipe")).toUtf8();
         },
         3,
         {QStringLiteral("is not an explanation library")},
         true},
        {"emptyFile",
         plainFile("empty.sqlite", QByteArray()),
         3,
         {QStringLiteral("is not an explanation library")},
         true},
        {"textFile",
         plainFile("notes.txt", QByteArray(8192, 'x')),
         3,
         {QStringLiteral("is not an explanation library")},
         true},
        {"foreignSqliteFile",
         sqliteFile("other.db",
                    "CREATE TABLE invoices (id INTEGER PRIMARY KEY, amount REAL);"
                    "INSERT INTO invoices (amount) VALUES (12.5);"),
         3,
         {QStringLiteral("is not an explanation library")},
         true},
        {"foreignFileWithOurTableNames",
         sqliteFile("lookalike.db",
                    "PRAGMA user_version = 1; CREATE TABLE explanations (x);"
                    "CREATE TABLE explanation_groups (y);"),
         3,
         {QStringLiteral("is not an explanation library")},
         true},
        {"libraryHoldingATriggerOfAnotherMaker",
         [this] {
             const QString planted = path(QStringLiteral("planted.sqlite"));
             makeLibrary(planted);
             runSql(planted,
                    "PRAGMA journal_mode = DELETE; CREATE TRIGGER purge AFTER INSERT ON "
                    "explanations BEGIN DELETE FROM explanations WHERE id <> new.id; END;");
             return planted.toUtf8();
         },
         3,
         {QStringLiteral("was not opened"), QStringLiteral("trigger purge")},
         true},
        {"newerVersion",
         [this] {
             const QString newer = path(QStringLiteral("newer.sqlite"));
             makeLibrary(newer);
             runSql(newer, "PRAGMA journal_mode = DELETE; PRAGMA user_version = 99;");
             return newer.toUtf8();
         },
         3,
         {QStringLiteral("newer than this program"), QStringLiteral("99")},
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray location = c.location();
        const QByteArray before = folderState(m_folder.path());
        const ProgramRun run = runNivlo({"--db", location, "list"}, {m_folder.path(), false, {}});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        for (const QString &part : c.said)
            EXPECT_TRUE(run.err.contains(part)) << run.err.toStdString();
        if (c.namesTheLibrary) {
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(location))) << run.err.toStdString();
        }
        EXPECT_FALSE(run.err.contains(QLatin1String("s3cret"))) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QChar(0x1B))) << "an escape reaches the terminal";
        EXPECT_LE(run.err.count(u'\n'), 4) << run.err.toStdString();
        expectNoSql(run.err);
        EXPECT_EQ(folderState(m_folder.path()), before);
    }
}

TEST_F(Opening, theLocationOfNivloDbIsCheckedAndNamedAsSuch)
{
    const ProgramRun withPassword =
        runNivlo({"list"}, {m_folder.path(),
                            false,
                            {QStringLiteral("NIVLO_DB=host=/run/pg dbname=l password=s3cret")}});
    EXPECT_EQ(withPassword.exitCode, 2);
    EXPECT_TRUE(withPassword.err.contains(QLatin1String("NIVLO_DB must not carry a password")))
        << withPassword.err.toStdString();

    const QByteArray before = folderState(m_folder.path());
    const ProgramRun missing =
        runNivlo({"list"}, {m_folder.path(), false, {QStringLiteral("NIVLO_DB=typo.sqlite")}});
    EXPECT_EQ(missing.exitCode, 3);
    EXPECT_TRUE(missing.err.contains(path(QStringLiteral("typo.sqlite"))))
        << missing.err.toStdString();
    EXPECT_EQ(folderState(m_folder.path()), before);
}

// init makes the library that a mistyped location no longer makes by itself,
// and never over anything that is there.
TEST_F(Opening, initCreatesALibraryWhereThereIsNoneAndRefusesAnythingThatIsThere)
{
    const QString library = path(QStringLiteral("books/2026/ledger.sqlite"));
    const ProgramRun created = runNivlo({"init", library.toUtf8()});
    EXPECT_EQ(created.exitCode, 0) << created.err.toStdString();
    EXPECT_TRUE(created.out.contains(library)) << created.out.toStdString();
    const ProgramRun listed = runNivlo({"--db", library.toUtf8(), "list"});
    EXPECT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    EXPECT_GT(listed.out.count(u'\n'), 10) << "the standard explanations";

    const QString empty = path(QStringLiteral("empty.sqlite"));
    EXPECT_EQ(runNivlo({"--db", empty.toUtf8(), "init", "--empty"}).exitCode, 0);
    const ProgramRun listedEmpty = runNivlo({"--db", empty.toUtf8(), "list"});
    EXPECT_EQ(listedEmpty.exitCode, 0) << listedEmpty.err.toStdString();
    EXPECT_FALSE(listedEmpty.out.contains(QLatin1String("001"))) << listedEmpty.out.toStdString();

    runSql(path(QStringLiteral("other.db")), "CREATE TABLE t (x); INSERT INTO t VALUES (1);");
    for (const QString &there : {library, path(QStringLiteral("other.db")), m_folder.path()}) {
        SCOPED_TRACE(there.toStdString());
        const QByteArray before = folderState(m_folder.path());
        const ProgramRun again = runNivlo({"init", there.toUtf8()});
        EXPECT_EQ(again.exitCode, 4) << again.err.toStdString();
        EXPECT_TRUE(again.err.contains(QLatin1String("already there"))) << again.err.toStdString();
        EXPECT_EQ(folderState(m_folder.path()), before);
    }
    EXPECT_EQ(runNivlo({"init", "host=/run/pg dbname=l password=s3cret"}).exitCode, 2);
    EXPECT_EQ(runNivlo({"init", "a.sqlite", "b.sqlite"}).exitCode, 2);
}

// A new library starts with the standard explanations in the login's
// language, made by nivlo init or on the default library's first start: the
// same codes in every language, each text written in that language.
TEST_F(Opening, aNewLibraryHasTheStandardExplanationsInTheLoginsLanguage)
{
    const struct
    {
        const char *language;
        QString group;        // the first group
        QString bankCharges;  // the text of 207
    } languages[] = {
        {"CHS", QStringLiteral("收款类"), QStringLiteral("支付银行手续费")},
        {"CHT", QStringLiteral("收款類"), QStringLiteral("支付銀行手續費")},
        {"EN", QStringLiteral("Receipts"), QStringLiteral("Bank charges")},
    };
    const auto hasChinese = [](const QString &text) {
        return std::any_of(text.begin(), text.end(),
                           [](QChar c) { return c.script() == QChar::Script_Han; });
    };
    std::vector<std::vector<QString>> codesOfEach;
    for (const auto &test : languages) {
        SCOPED_TRACE(test.language);
        const QString location = path(QStringLiteral("%1.sqlite").arg(test.language));
        const ProgramRun created =
            runNivlo({"--lang", test.language, "init", location.toUtf8()});
        ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
        {
            const ledger::storage::StoragePtr library = ledger::storage::openLibrary(location);
            const std::vector<ledger::storage::ExplanationGroup> groups = library->groups();
            ASSERT_FALSE(groups.empty());
            EXPECT_EQ(groups.front().name, test.group);
            std::vector<QString> codes;
            for (const ledger::storage::Explanation &e : library->explanations({})) {
                codes.push_back(e.code);
                if (e.code == u"207") {
                    EXPECT_EQ(e.text, test.bankCharges);
                }
                if (QLatin1String(test.language) == u"EN") {
                    EXPECT_FALSE(hasChinese(e.text)) << e.text.toStdString();
                }
            }
            std::sort(codes.begin(), codes.end());
            codesOfEach.push_back(codes);
        }
        ledger::storage::closeLibraries();

        // The default library, on its first start in that language.
        const QString data = path(QStringLiteral("data-%1").arg(test.language));
        const ProgramRun listed = runNivlo({"--lang", test.language, "list"},
                                           {{}, false, {QStringLiteral("XDG_DATA_HOME=") + data}});
        ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
        EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("/nivlo/ledger.sqlite")));
        EXPECT_TRUE(listed.out.contains(QStringLiteral("207 - ") + test.bankCharges))
            << listed.out.toStdString();
    }
    EXPECT_EQ(codesOfEach[1], codesOfEach[0]);
    EXPECT_EQ(codesOfEach[2], codesOfEach[0]);
}

// A name that is not UTF-8 reaches the file system as the bytes given: the
// library made under it is the one opened, and no other name appears.
TEST_F(Opening, aFileNameThatIsNotUtf8NamesExactlyThatFile)
{
    const QByteArray name = QFile::encodeName(m_folder.path()) + "/\xb2\xe2\xca\xd4.sqlite";
    // QProcess would re-encode the name: run it through the shell with the bytes.
    const auto runRaw = [&](const QByteArray &command) {
        QProcess shell;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("NIVLO_LANG"), QStringLiteral("EN"));
        environment.insert(QStringLiteral("NIVLO"), QStringLiteral(NIVLO_PROGRAM));
        shell.setProcessEnvironment(environment);
        shell.start(QStringLiteral("bash"), {QStringLiteral("-c"), QString::fromLatin1(command)});
        shell.waitForFinished(30000);
        return shell.exitCode();
    };
    // Bytes above 0x7F are passed through printf's octal escapes.
    QByteArray quoted;
    for (const char byte : name)
        quoted += QByteArray("\\") + QByteArray::number(quint8(byte), 8).rightJustified(3, '0');
    const QByteArray file = "\"$(printf '" + quoted + "')\"";
    EXPECT_EQ(runRaw("\"$NIVLO\" init " + file), 0);
    EXPECT_EQ(runRaw("\"$NIVLO\" --db " + file + " list >/dev/null"), 0);
    struct stat status = {};
    EXPECT_EQ(stat(name.constData(), &status), 0) << "the file has exactly the bytes given";
    const QByteArray state = folderState(m_folder.path());
    EXPECT_EQ(state.count(".sqlite "), 1) << state.toStdString();
    // The temporary folder cannot remove a name that is not UTF-8 itself.
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        unlink((name + suffix).constData());
}

// A library the user may only read lists, and a write to it is refused as
// read-only, with nothing changed.
TEST_F(Opening, aLibraryThatMayOnlyBeReadListsAndRefusesWrites)
{
    const QString readOnlyFile = path(QStringLiteral("file/ledger.sqlite"));
    const QString inReadOnlyFolder = path(QStringLiteral("folder/ledger.sqlite"));
    for (const QString &library : {readOnlyFile, inReadOnlyFolder})
        makeLibrary(library);
    // The file alone, in a folder anyone may write; and a folder nobody may write.
    chmod(QFile::encodeName(path(QStringLiteral("file"))).constData(), 0777);
    chmod(QFile::encodeName(readOnlyFile).constData(), 0444);
    chmod(QFile::encodeName(inReadOnlyFolder).constData(), 0644);
    chmod(QFile::encodeName(path(QStringLiteral("folder"))).constData(), 0555);

    for (const QString &library : {readOnlyFile, inReadOnlyFolder}) {
        SCOPED_TRACE(library.toStdString());
        // A reader of a WAL file may add its index beside it where it can; the
        // file itself stays as it is.
        const QByteArray before = checksumOf(QFile::encodeName(library));
        const RunOptions unprivileged{m_folder.path(), true, {}};
        const ProgramRun listed = runNivlo({"--db", library.toUtf8(), "list"}, unprivileged);
        if (listed.exitCode == kNotStarted && listed.err.isEmpty())
            GTEST_SKIP() << "root's privileges cannot be dropped here, so every file is writable";
        EXPECT_EQ(listed.exitCode, 0) << listed.err.toStdString();
        EXPECT_GT(listed.out.count(u'\n'), 10);
        const ProgramRun tasks = runNivlo({"--db", library.toUtf8(), "tasks"}, unprivileged);
        EXPECT_EQ(tasks.exitCode, 0) << tasks.err.toStdString();

        const ProgramRun cleared =
            runNivlo({"--db", library.toUtf8(), "tasks", "clear", "1"}, unprivileged);
        EXPECT_EQ(cleared.exitCode, 4) << cleared.err.toStdString();
        EXPECT_TRUE(cleared.err.contains(QLatin1String("is read-only")))
            << cleared.err.toStdString();
        EXPECT_TRUE(cleared.err.contains(library)) << cleared.err.toStdString();
        expectNoSql(cleared.err);
        EXPECT_EQ(checksumOf(QFile::encodeName(library)), before);
    }
    chmod(QFile::encodeName(path(QStringLiteral("folder"))).constData(), 0755);
}

// An older library that must be brought up to date before it can be used is
// refused as read-only where the user may not write it: never opened as it is.
TEST_F(Opening, anOlderLibraryThatMayOnlyBeReadIsRefusedAsReadOnly)
{
    const QString current = path(QStringLiteral("current.sqlite"));
    makeLibrary(current);
    const ledger::storage::LibraryContent content =
        ledger::storage::openLibrary(current)->content();
    ledger::storage::closeLibraries();
    const QString older = path(QStringLiteral("older.sqlite"));
    const int latest = ledger::storage::planMigrations(QStringLiteral("sqlite"), 0, QString()).latest;
    nivlo::testing::makeSqliteLibraryAtVersion(older, latest - 1, content);
    chmod(QFile::encodeName(older).constData(), 0444);
    chmod(QFile::encodeName(m_folder.path()).constData(), 0555);

    const QByteArray before = folderState(m_folder.path());
    const ProgramRun listed = runNivlo({"--db", older.toUtf8(), "list"}, {m_folder.path(), true, {}});
    const QByteArray after = folderState(m_folder.path());
    chmod(QFile::encodeName(m_folder.path()).constData(), 0755);
    if (listed.exitCode == kNotStarted && listed.err.isEmpty())
        GTEST_SKIP() << "root's privileges cannot be dropped here, so every file is writable";
    EXPECT_EQ(listed.exitCode, 3) << listed.err.toStdString();
    EXPECT_TRUE(listed.out.isEmpty()) << listed.out.toStdString();
    EXPECT_TRUE(listed.err.contains(QLatin1String("is read-only"))) << listed.err.toStdString();
    EXPECT_EQ(after, before);
    // Where it may be written, the same file is brought up to date and lists.
    chmod(QFile::encodeName(older).constData(), 0644);
    const ProgramRun migrated = runNivlo({"--db", older.toUtf8(), "list"});
    EXPECT_EQ(migrated.exitCode, 0) << migrated.err.toStdString();
    EXPECT_EQ(migrated.out, runNivlo({"--db", current.toUtf8(), "list"}).out);
}

// On a network file system the library keeps a rollback journal instead of
// WAL, and the program says so once, on standard error, with its advice.
TEST_F(Opening, aLibraryOnANetworkFileSystemKeepsARollbackJournalAndSaysSoOnce)
{
    const QString library = path(QStringLiteral("share/ledger.sqlite"));
    const RunOptions onShare{m_folder.path(), false, {QStringLiteral("NIVLO_NETWORK_FS=1")}};
    for (const QList<QByteArray> &arguments :
         {QList<QByteArray>{"init", library.toUtf8()},
          QList<QByteArray>{"--db", library.toUtf8(), "list"}}) {
        SCOPED_TRACE(arguments.first().toStdString());
        const ProgramRun run = runNivlo(arguments, onShare);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.err.count(QLatin1String("is on a network file system")), 1)
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(library)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String("PostgreSQL"))) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(library + QStringLiteral("-wal")));
    }
    const ProgramRun local = runNivlo({"--db", library.toUtf8(), "list"});
    EXPECT_EQ(local.exitCode, 0) << local.err.toStdString();
    EXPECT_TRUE(local.err.isEmpty()) << local.err.toStdString();
}

// Past the file size limit the program is not killed: the write fails and is
// reported as on a full disk, and the half-made library is gone.
TEST_F(Opening, aWritePastTheFileSizeLimitIsReportedAsAFullDisk)
{
    const QString library = path(QStringLiteral("limited.sqlite"));
    RunOptions limited{m_folder.path(), false, {}};
    limited.fileSizeLimit = 8192;
    const ProgramRun run = runNivlo({"init", library.toUtf8()}, limited);
    EXPECT_FALSE(run.crashed) << "killed by SIGXFSZ";
    EXPECT_EQ(run.exitCode, 3) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String("file size limit"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(library)) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(library));
}

// A text with a line break or a terminal escape, which only another writer
// of an older library could have stored, stays on its line of the listing.
TEST_F(Opening, theListingShowsControlCharactersWithoutBreakingItsLines)
{
    const QString library = path(QStringLiteral("ledger.sqlite"));
    makeLibrary(library);
    const ProgramRun before = runNivlo({"--db", library.toUtf8(), "list"});
    runSql(library,
           "UPDATE explanations SET text = 'A' || char(10) || 'B' || char(27) || '[2J' "
           "WHERE id = (SELECT min(id) FROM explanations)");
    const ProgramRun after = runNivlo({"--db", library.toUtf8(), "list"});
    EXPECT_EQ(after.exitCode, 0) << after.err.toStdString();
    EXPECT_EQ(after.out.count(u'\n'), before.out.count(u'\n'));
    EXPECT_TRUE(after.out.contains(QStringLiteral("A\u240AB\u241B[2J"))) << after.out.toStdString();
    EXPECT_FALSE(after.out.contains(QChar(0x1B)));
}

TEST(Program, versionAndHelpDescribeTheProgramAndItsExitCodes)
{
    const ProgramRun version = runNivlo({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, QStringLiteral("nivlo " NIVLO_VERSION "\n"));
    const ProgramRun help = runNivlo({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char *part : {"init [LIBRARY] [--empty]", "keyword/value", "Exit codes",
                             "3  the library cannot be opened", "4  a write was refused"})
        EXPECT_TRUE(help.out.contains(QLatin1String(part))) << part;
    const ProgramRun unknown = runNivlo({"--frobnicate"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains(QLatin1String("nivlo --help")));
}

}  // namespace
