// SPDX-License-Identifier: Apache-2.0
#include "app/CommandLine.h"

#include "nivlo/ledger/shell/Language.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/os/FileNames.h"

#include <QCommandLineParser>

#include <pwd.h>
#include <unistd.h>

namespace nivlo::app {

namespace {

// Turns the raw arguments into a ParsedCommandLine in two passes. splitOwnOptions first sets aside
// options that belong to the command although the program has one of the same name; a single
// QCommandLineParser then reads what is left. The values for user, language and library come from
// the options or else from defaults, and the command's own options are gathered again into
// commandArguments for the command to parse a second time. The checks come last, and the first one
// that fails leaves its reason in error.
QString accountName()
{
    // getpwuid gives null when the real user ID has no entry in the account database, as can
    // happen in a container; USER is the fallback then. The name is copied into a QString at once
    // because the entry lies in static storage that a later lookup may overwrite.
    if (const passwd *account = getpwuid(getuid()))
        return QString::fromLocal8Bit(account->pw_name);
    return qEnvironmentVariable("USER");
}

// The options that a command has of its own under the name of an option of
// the program: given after the command, they are the command's. "nivlo
// --user li history" logs li in; "nivlo history --user li" lists li's changes.
QStringList ownOptionsOf(const QString &command)
{
    // A name listed here must also be an option of the command's own parser, as --user is in
    // runHistory, since it is handed on unread.
    if (command == u"history")
        return {QStringLiteral("user")};
    return {};
}

struct SplitArguments
{
    QStringList program;  // for the program's parser
    QStringList own;      // the command's own options, with their values
};

// Takes the command's own options out of the arguments (the program's name
// first). Options of the form --name, --name=value and --name value, where
// the option takes a value, as QCommandLineParser reads them.
SplitArguments splitOwnOptions(const QStringList &arguments,
                               const QList<QCommandLineOption> &options)
{
    // Every name of an option that takes a value, without dashes. The loop needs them to step over
    // a value in an argument of its own: in "nivlo --limit 5 find lv" the 5 would otherwise pass
    // for the command.
    QStringList takingValues;
    for (const QCommandLineOption &option : options)
        if (!option.valueName().isEmpty())
            takingValues += option.names();
    SplitArguments split;
    QStringList own;
    // Until the command is found, own is empty, so every option goes to the program's parser.
    bool commandFound = false;
    for (qsizetype i = 0; i < arguments.size();) {
        const QString &argument = arguments[i];
        // Arguments that are no options: the program's name, "--", a lone "-" (standard input or
        // output for some commands) and plain words.
        if (i == 0 || argument == u"--" || !argument.startsWith(u'-') || argument == u"-") {
            // Only the first plain word names the command. Later ones are its arguments, so in
            // "nivlo history list" the word list does not change which options are the command's
            // own.
            if (i > 0 && !commandFound && argument != u"--") {
                commandFound = true;
                own = ownOptionsOf(argument);
            }
            split.program << argument;
            ++i;
            // argument still refers to the "--" although i has moved on. Everything behind it is
            // positional, so it goes over unexamined, even where it looks like --user.
            if (argument == u"--") {
                split.program << arguments.mid(i);
                break;
            }
            continue;
        }
        // Strips one or two dashes and whatever follows the first "=": "--user=li" gives "user",
        // the form in which QCommandLineOption::names() lists it.
        const QString name = argument.mid(argument.startsWith(u"--") ? 2 : 1).section(u'=', 0, 0);
        // The value is a second argument only if the option takes one and has no "=": "--user li"
        // spans 2, "--user=li" and "--json" span 1.
        const qsizetype span = takingValues.contains(name) && !argument.contains(u'=') ? 2 : 1;
        // For "nivlo --user li history --user wang", the first pair is met while own is empty and
        // goes to program; the second comes after history and goes to split.own.
        QStringList &target = own.contains(name) ? split.own : split.program;
        // mid() stops at the end of the list, so a last option without its value is passed on
        // alone, and the parser that receives it reports the missing value.
        target << arguments.mid(i, span);
        i += span;
    }
    return split;
}

}  // namespace

// The text is kept by hand: a change to commands(), to the options in parseCommandLine or to the
// values in ExitCode needs the matching change here.
QString usage()
{
    return QStringLiteral(
        "Usage: nivlo [--user NAME] [--lang CHS|CHT|EN] [--db LIBRARY] [COMMAND]\n"
        "  or:  nivlo --help | --version\n"
        "\n"
        "Without a command, opens the explanation library and prints the chosen\n"
        "explanation's text; --json prints {\"text\": ..., \"collect\": 0 or 1},\n"
        "--object the whole chosen record.\n"
        "\n"
        "Commands:\n"
        "  init [LIBRARY] [--empty]\n"
        "                    create a library (with the standard explanations\n"
        "                    in the --lang language unless --empty); refuses\n"
        "                    one that is there\n"
        "  list              print the listing of the whole library\n"
        "  tasks             list the claims of task control in use\n"
        "  tasks clear ID    end the claim ID\n"
        "  find QUERY [--limit N] [--fuzzy] [--json]\n"
        "                    print the explanations that QUERY finds (by code, text\n"
        "                    or pinyin; several words must all match), best first;\n"
        "                    --fuzzy: z/zh, c/ch, s/sh, n/l, f/h, an/ang, en/eng and\n"
        "                    in/ing stand for each other; exit 1 when it finds none\n"
        "  export [--history] [--format csv|xlsx|json] [FILE|-]\n"
        "                    write the library to FILE or standard output (-); a\n"
        "                    FILE is replaced whole or left as it was, a link to\n"
        "                    it stays and the file it leads to is replaced; the\n"
        "                    library itself is refused; CSV cells that a\n"
        "                    spreadsheet would take for formulas get a leading ';\n"
        "                    --history: the history of its changes instead, for an\n"
        "                    auditor, one change a row (JSON as history --json)\n"
        "  import FILE|- [--dry-run] [--replace] [--encoding utf-8|gb18030]\n"
        "                    read a CSV or XLSX file (or standard input, -) into\n"
        "                    the library in one transaction; a regular file of at\n"
        "                    most 256 MB; any bad row changes nothing; lists what\n"
        "                    changes and what the library keeps\n"
        "  history [CODE] [--since DATE] [--user NAME] [--batch N] [--json]\n"
        "                    list the changes of the library, newest first: of the\n"
        "                    explanation CODE, since DATE (YYYY-MM-DD [HH:MM]),\n"
        "                    made by NAME, of batch N; exit 1 when there are none\n"
        "  restore CHANGE    put the explanation or group of CHANGE back as it was\n"
        "                    before that change\n"
        "  restore --import N\n"
        "                    undo the whole batch N (an import)\n"
        "  settings [history-days [DAYS]]\n"
        "                    show or set how many days the history keeps changes\n"
        "                    (730 unless set)\n"
        "\n"
        "LIBRARY is a file path, a postgresql:// URL or a libpq keyword/value\n"
        "string (\"host=/run/postgresql dbname=ledger\"); a file whose name\n"
        "begins like \"word=\" is written ./word=... The library is the one of\n"
        "--db, else of NIVLO_DB, else nivlo/ledger.sqlite in the user's data\n"
        "directory, which alone is created on first start. Any other library must\n"
        "be there: nivlo init creates one. A library the user may only read opens\n"
        "for listing and picking; saves are refused. A PostgreSQL password is\n"
        "read from ~/.pgpass or the PG* variables, never from the command line.\n"
        "A library file on a network file system keeps a rollback journal instead\n"
        "of WAL (NIVLO_NETWORK_FS=1 treats every file so); clerks on several\n"
        "machines are better served by a library on PostgreSQL.\n"
        "\n"
        "Exit codes, the same for every command:\n"
        "  0  done (the picker: an explanation was chosen)\n"
        "  1  nothing chosen (the picker was cancelled) or nothing found (no such\n"
        "     claim, change or batch)\n"
        "  2  the command line was refused\n"
        "  3  the library cannot be opened or read\n"
        "  4  a write was refused: read-only library, a check of the data, a\n"
        "     claim of another user, a library already there, a restore that\n"
        "     the library's present state does not allow\n"
        "\n"
        "Options:\n"
        "  --user NAME       log in as NAME (by default the account's user name)\n"
        "  --lang CODE       speak CHS, CHT or EN (by default NIVLO_LANG, else the\n"
        "                    locale's language)\n"
        "  --db LIBRARY      open the library LIBRARY (see above)\n"
        "  -h, --help        print this help\n"
        "  --version         print the version\n");
}

QString versionText()
{
    // NIVLO_VERSION has to be a string literal, because it is joined with its neighbours at
    // compile time.
    return QStringLiteral("nivlo " NIVLO_VERSION "\n");
}

QString locationError(const QString &location, const QString &source)
{
    // A file path passes without further checks; whether the file exists is not looked at here.
    if (!ledger::storage::isServerLocation(location))
        return QString();
    // The location itself is not quoted: it may hold a password.
    if (!ledger::storage::isReadableServerLocation(location))
        return QStringLiteral(
                   "%1 is not a PostgreSQL URL or keyword/value string that can be read; a file "
                   "whose name begins like \"word=\" is written ./word=...")
            .arg(source);
    // Asked only of a location that has passed the check for readability. The message names just
    // the source, for example "--db must not carry a password: ...".
    if (ledger::storage::carriesPassword(location))
        return QStringLiteral("%1 must not carry a password: put it in ~/.pgpass or PGPASSWORD")
            .arg(source);
    return QString();
}

// Never exits or prints: the caller has to look at error, helpRequested and versionRequested. When
// the parser itself refuses the arguments, both flags stay false and the options stay unset; when
// a later check fails, they are already filled in.
ParsedCommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption user(QStringLiteral("user"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption language(QStringLiteral("lang"), QString(), QStringLiteral("CODE"));
    const QCommandLineOption library(QStringLiteral("db"), QString(), QStringLiteral("LIBRARY"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    // The subcommands' own options, handed on with their arguments.
    const QList<QCommandLineOption> commandOptions = {
        QCommandLineOption(QStringLiteral("json")),
        QCommandLineOption(QStringLiteral("object")),
        QCommandLineOption(QStringLiteral("empty")),
        QCommandLineOption(QStringLiteral("format"), QString(), QStringLiteral("FORMAT")),
        QCommandLineOption(QStringLiteral("encoding"), QString(), QStringLiteral("ENCODING")),
        QCommandLineOption(QStringLiteral("dry-run")),
        QCommandLineOption(QStringLiteral("replace")),
        QCommandLineOption(QStringLiteral("limit"), QString(), QStringLiteral("N")),
        QCommandLineOption(QStringLiteral("since"), QString(), QStringLiteral("DATE")),
        QCommandLineOption(QStringLiteral("batch"), QString(), QStringLiteral("N")),
        QCommandLineOption(QStringLiteral("import"), QString(), QStringLiteral("N")),
        QCommandLineOption(QStringLiteral("history")),
        QCommandLineOption(QStringLiteral("fuzzy")),
    };
    parser.addOptions({user, language, library, help, version});
    // An option of any command has to be known here, or the parse fails before the command is
    // reached. Which command it belongs to is not checked: "nivlo find lv --dry-run" gets through,
    // and the parser in runFind refuses it.
    parser.addOptions(commandOptions);

    ParsedCommandLine parsed;
    // Both the program's and the commands' options are passed, since a value of either kind could
    // be mistaken for the command. help and version take no value and are left out.
    const SplitArguments split = splitOwnOptions(
        arguments, QList<QCommandLineOption>{user, language, library} + commandOptions);
    // parse() reports failure to the caller, unlike process(), which would print the message and
    // end the program.
    if (!parser.parse(split.program)) {
        parsed.error = parser.errorText();
        return parsed;
    }
    parsed.helpRequested = parser.isSet(help);
    parsed.versionRequested = parser.isSet(version);
    Options &options = parsed.options;
    options.user = parser.isSet(user) ? parser.value(user) : accountName();
    // A code that languageOfCode does not know leaves language empty, which the checks below turn
    // into the --lang error.
    if (!parser.isSet(language))
        options.language = ledger::shell::codeOf(ledger::shell::installationLanguage());
    else if (const auto given = ledger::shell::languageOfCode(parser.value(language)))
        options.language = ledger::shell::codeOf(*given);
    // --db wins even when its value is empty, which is then refused below. An empty NIVLO_DB
    // counts as not set and leads to the default library.
    if (parser.isSet(library)) {
        options.library = parser.value(library);
        options.librarySource = QStringLiteral("--db");
    } else if (const QString fromEnvironment = os::environmentFileName("NIVLO_DB");
               !fromEnvironment.isEmpty()) {
        options.library = fromEnvironment;
        options.librarySource = QStringLiteral("NIVLO_DB");
    } else {
        options.library = ledger::storage::defaultLibraryLocation();
    }
    QStringList positional = parser.positionalArguments();
    // With no positional argument command stays empty, the name under which commands() lists the
    // picker.
    if (!positional.isEmpty())
        options.command = positional.takeFirst();
    // The split-off options follow the positional arguments with their values, as they were typed:
    // "nivlo history C1 --user li" gives C1, --user, li.
    options.commandArguments = positional + split.own;
    // Writes each option that was set back as arguments, in the order of commandOptions and not as
    // typed: "nivlo find lv --fuzzy --limit 5" gives lv, --limit, 5, --fuzzy. value() returns the
    // last value of a repeated option, so "--limit 5 --limit 7" hands on only 7.
    for (const QCommandLineOption &commandOption : commandOptions) {
        if (!parser.isSet(commandOption))
            continue;
        options.commandArguments.append(QStringLiteral("--") + commandOption.names().first());
        if (!commandOption.valueName().isEmpty())
            options.commandArguments.append(parser.value(commandOption));
    }

    // A user name of blanks alone is refused too, and so is an empty one that came from
    // accountName().
    if (options.user.trimmed().isEmpty())
        parsed.error = QStringLiteral("--user needs a name");
    else if (options.language.isEmpty())
        parsed.error = QStringLiteral("--lang must be CHS, CHT or EN");
    else if (options.library.isEmpty())
        parsed.error = QStringLiteral("--db needs a library");
    else
        parsed.error = locationError(options.library, options.librarySource);
    // Done only after locationError has passed, since the check and its message are about the
    // location as it was given.
    if (parsed.error.isEmpty())
        options.library = ledger::storage::libraryKey(options.library);
    return parsed;
}

}  // namespace nivlo::app
