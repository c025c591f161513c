#include "app/CommandLine.h"

#include "ledger/shell/Language.h"
#include "ledger/storage/Libraries.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

namespace nivlo::app {

namespace {

QString accountName()
{
    if (const passwd *account = getpwuid(getuid()))
        return QString::fromLocal8Bit(account->pw_name);
    return qEnvironmentVariable("USER");
}

}  // namespace

QString usage()
{
    return QStringLiteral(
        "usage: nivlo [--user NAME] [--lang CHS|CHT|EN] [--db FILE|postgresql://...] [COMMAND]\n"
        "\n"
        "Without a command, opens the explanation library and prints the chosen\n"
        "explanation's text (exit 1 when none was chosen); --json prints\n"
        "{\"text\": ..., \"collect\": ...}, --object the whole chosen record.\n"
        "Commands:\n"
        "  tasks             list the claims of task control in use\n"
        "  tasks clear ID    end the claim ID\n"
        "  list              print the listing of the whole library\n"
        "  export [--format csv|xlsx|json] [FILE]\n"
        "                    write the library to FILE or standard output\n"
        "  import FILE [--dry-run] [--replace] [--encoding utf-8|gb18030]\n"
        "                    read a CSV or XLSX file into the library\n"
        "\n"
        "The library is the file or database of --db, else of NIVLO_DB, else\n"
        "nivlo/ledger.sqlite in the user's data directory. A PostgreSQL password\n"
        "is read from ~/.pgpass or the PG* variables, never from the command line.\n");
}

ParsedCommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption user(QStringLiteral("user"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption language(QStringLiteral("lang"), QString(), QStringLiteral("CODE"));
    const QCommandLineOption library(QStringLiteral("db"), QString(), QStringLiteral("LIBRARY"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    // The subcommands' own options, handed on with their arguments.
    const QList<QCommandLineOption> commandOptions = {
        QCommandLineOption(QStringLiteral("json")),
        QCommandLineOption(QStringLiteral("object")),
        QCommandLineOption(QStringLiteral("format"), QString(), QStringLiteral("FORMAT")),
        QCommandLineOption(QStringLiteral("encoding"), QString(), QStringLiteral("ENCODING")),
        QCommandLineOption(QStringLiteral("dry-run")),
        QCommandLineOption(QStringLiteral("replace")),
    };
    parser.addOptions({user, language, library, help});
    parser.addOptions(commandOptions);

    ParsedCommandLine parsed;
    if (!parser.parse(arguments)) {
        parsed.error = parser.errorText();
        return parsed;
    }
    parsed.helpRequested = parser.isSet(help);
    Options &options = parsed.options;
    options.user = parser.isSet(user) ? parser.value(user) : accountName();
    if (!parser.isSet(language))
        options.language = shell::codeOf(shell::installationLanguage());
    else if (const auto given = shell::languageOfCode(parser.value(language)))
        options.language = shell::codeOf(*given);
    options.library =
        parser.isSet(library) ? parser.value(library) : qEnvironmentVariable("NIVLO_DB");
    if (options.library.isEmpty())
        options.library = ledger::defaultLibraryLocation();
    else if (!ledger::isServerLocation(options.library))
        options.library = QFileInfo(options.library).absoluteFilePath();
    QStringList positional = parser.positionalArguments();
    if (!positional.isEmpty())
        options.command = positional.takeFirst();
    options.commandArguments = positional;
    for (const QCommandLineOption &commandOption : commandOptions) {
        if (!parser.isSet(commandOption))
            continue;
        options.commandArguments.append(QStringLiteral("--") + commandOption.names().first());
        if (!commandOption.valueName().isEmpty())
            options.commandArguments.append(parser.value(commandOption));
    }

    if (options.user.trimmed().isEmpty())
        parsed.error = QStringLiteral("--user needs a name");
    else if (options.language.isEmpty())
        parsed.error = QStringLiteral("--lang must be CHS, CHT or EN");
    else if (ledger::carriesPassword(options.library))
        parsed.error =
            QStringLiteral("--db must not carry a password: put it in ~/.pgpass or PGPASSWORD");
    return parsed;
}

}  // namespace nivlo::app
