#pragma once

#include <QString>
#include <QStringList>

namespace nivlo::app {

// What the user asked the program for: who logs in, in which language, on
// which library, and the subcommand with its own arguments.
struct Options
{
    QString user;
    QString language;
    QString library;
    QString command;  // empty: open the explanation library
    QStringList commandArguments;
};

struct ParsedCommandLine
{
    Options options;
    QString error;  // why the command line was refused; empty when it was not
    bool helpRequested = false;
};

// Reads the arguments (the program's name first). Defaults: the account's
// name, the installation's language (NIVLO_LANG, else the locale of LANG),
// the library of NIVLO_DB or else the default library. A library file is
// named by its absolute path. A database URL that carries a password is
// refused: the password belongs in the database client's own files.
ParsedCommandLine parseCommandLine(const QStringList &arguments);

QString usage();

}  // namespace nivlo::app
