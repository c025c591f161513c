// SPDX-License-Identifier: Apache-2.0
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
    // Where the library's location came from ("--db", "NIVLO_DB"); empty for
    // the default library.
    QString librarySource;
    QString command;  // empty: open the explanation library
    QStringList commandArguments;
};

struct ParsedCommandLine
{
    Options options;
    QString error;  // why the command line was refused; empty when it was not
    bool helpRequested = false;
    bool versionRequested = false;
};

// Reads the arguments (the program's name first; file names as
// os::fileNameFromBytes gives them). Defaults: the account's name, the
// installation's language (NIVLO_LANG, else the locale of LANG), the library
// of NIVLO_DB or else the default library. A library file is named by its
// absolute path; a server location by a libpq URL or keyword/value string,
// which must not carry a password (it belongs in the database client's own
// files).
ParsedCommandLine parseCommandLine(const QStringList &arguments);

// Why a library location cannot be used, naming where it came from (empty
// when it can): a server location that libpq cannot read or that carries a
// password.
QString locationError(const QString &location, const QString &source);

QString usage();
QString versionText();

}  // namespace nivlo::app
