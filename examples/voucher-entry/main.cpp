// SPDX-License-Identifier: Apache-2.0
// voucher-entry: the voucher window of a small ledger client that picks the
// explanation of each line from Nivlo's explanation library.
//
//   voucher-entry [--db LIBRARY] [--user NAME] [--lang CHS|CHT|EN] [--own-pick-service]
#include "VoucherEntry.h"

#include "nivlo/automation/Error.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>

// Turns the command line into an Options value, builds a VoucherEntry from it and runs the event
// loop on its window. The loop's result is the exit code; an automation error that reaches here
// gives 1.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption library(QStringLiteral("db"),
                                     QStringLiteral("The library: a SQLite file or a PostgreSQL "
                                                    "location (default: the user's library)."),
                                     QStringLiteral("LIBRARY"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Who logs in."),
                                  QStringLiteral("NAME"), qEnvironmentVariable("USER"));
    const QCommandLineOption language(QStringLiteral("lang"),
                                      QStringLiteral("CHS, CHT or EN (default: the system's)."),
                                      QStringLiteral("CODE"));
    const QCommandLineOption ownPickService(
        QStringLiteral("own-pick-service"),
        QStringLiteral("Keep the pick history in this program's own service."));
    parser.addOptions({library, user, language, ownPickService});
    // Ends the process itself on --help or an unknown option, so no login is attempted then.
    parser.process(application);

    // Filled by position: the first three are all QString, so a swapped pair would still compile.
    // Without --lang or --db the value is empty, which selects the default.
    const voucherentry::Options options{parser.value(user), parser.value(language),
                                        parser.value(library), parser.isSet(ownPickService)};
    try {
        // Scoped inside the try so that it is destroyed before the application object, and before
        // the handler shows its message.
        voucherentry::VoucherEntry entry(options);
        entry.window().show();
        return application.exec();
    } catch (const nivlo::automation::Error &error) {
        QMessageBox::critical(nullptr, QStringLiteral("voucher-entry"), error.description());
        return 1;
    }
}
