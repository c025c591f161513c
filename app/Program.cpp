// SPDX-License-Identifier: Apache-2.0
#include "app/Program.h"

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "app/ExitCodes.h"
#include "app/OutputText.h"
#include "nivlo/automation/Error.h"
#include "nivlo/ledger/HostLogin.h"
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/tasks/LoginObject.h"
#include "nivlo/ledger/storage/LineBreaks.h"
#include "nivlo/os/FileNames.h"
#include "nivlo/ui/MessageBox.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTextStream>

#include <csignal>
#include <memory>

namespace nivlo::app {

namespace {

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(os::fileNameFromBytes(QByteArray(argv[i])));
    return arguments;
}

// The text as bash's $'...' names it, byte for byte: control characters and
// bytes of a file name that are not text as escapes.
QString escapedShellWord(const QString &text)
{
    QString word = QStringLiteral("$'");
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit >= 0xDC80 && unit <= 0xDCFF) {
            word += QStringLiteral("\\x%1").arg(uint(unit - 0xDC00), 2, 16, QChar(u'0'));
        } else if (ledger::storage::breaksLine(c)) {
            for (const char byte : QString(c).toUtf8())
                word += QStringLiteral("\\x%1").arg(uint(quint8(byte)), 2, 16, QChar(u'0'));
        } else {
            if (unit == u'\\' || unit == u'\'')
                word += u'\\';
            word += c;
        }
    }
    return word + u'\'';
}

// The location as a shell word that names exactly that location.
QString shellWord(const QString &location)
{
    static const QRegularExpression kPlain(QStringLiteral("^[A-Za-z0-9/._+:@%,-]+$"));
    if (kPlain.match(location).hasMatch())
        return location;
    if (ledger::storage::holdsLineBreak(location) || !QStringView(location).isValidUtf16())
        return escapedShellWord(location);
    return u'\'' + QString(location).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

// The error's message, and for a library that is not there how to create one.
QString messageOf(const automation::Error &error, const Options &options)
{
    QString message = error.description();
    if (error.number() == ledger::storage::LedgerError::kNoLibrary)
        message +=
            u'\n' + QCoreApplication::translate("ledger", "要新建摘要库，请运行：nivlo init %1")
                        .arg(shellWord(options.library));
    return message;
}

// On standard error, and where a person sees the program's windows, in a
// message box as well.
void report(const QString &message, bool windows)
{
    QTextStream(stderr) << "nivlo: " << message << "\n";
    const bool displayed = windows && QGuiApplication::platformName() != u"offscreen" &&
                           QGuiApplication::platformName() != u"minimal";
    if (!displayed)
        return;
    ui::MessageRequest failure;
    failure.text = message;
    failure.title = QCoreApplication::translate("ledger", "凭证摘要库");
    failure.icon = ui::MessageIcon::Critical;
    ui::MessageBox::ask(nullptr, failure);
}

// The command as the history of the library names it: the program, the
// subcommand and its arguments, as a shell would take them.
QString commandText(const Options &options)
{
    constexpr qsizetype kLongest = 400;
    QStringList words = {QStringLiteral("nivlo")};
    if (!options.command.isEmpty())
        words.append(shellWord(options.command));
    for (const QString &argument : options.commandArguments)
        words.append(shellWord(argument));
    return words.join(u' ').left(kLongest);
}

}  // namespace

int runProgram(int argc, char *argv[])
{
    // Past the file size limit a write fails, and is reported, as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    QTextStream err(stderr);
    const ParsedCommandLine parsed = parseCommandLine(argumentsOf(argc, argv));
    if (parsed.helpRequested || parsed.versionRequested) {
        QTextStream(stdout) << (parsed.helpRequested ? usage() : versionText());
        return ExitCode::kDone;
    }
    const Command *command = findCommand(parsed.options.command);
    if (!parsed.error.isEmpty() || !command) {
        err << "nivlo: "
            << ledger::storage::shownText(
                   parsed.error.isEmpty()
                       ? QStringLiteral("unknown command: %1").arg(parsed.options.command)
                       : parsed.error)
            << "\nTry 'nivlo --help' for more information.\n";
        return ExitCode::kUsageError;
    }
    // The application object is made before anything reads paths or translations.
    const std::unique_ptr<QCoreApplication> application =
        command->needsWindows ? std::make_unique<QApplication>(argc, argv)
                              : std::make_unique<QCoreApplication>(argc, argv);
    ledger::registerReferenceHost(parsed.options.language);
    const Options &options = parsed.options;
    try {
        if (command->runWithoutLogin)
            return command->runWithoutLogin(options);
    } catch (const automation::Error &error) {
        report(error.description(), false);
        return exitCodeOf(error);
    }
    std::unique_ptr<ledger::HostLogin> login;
    try {
        login =
            std::make_unique<ledger::HostLogin>(options.user, options.language, options.library);
    } catch (const automation::Error &error) {
        report(messageOf(error, options), command->needsWindows);
        return ExitCode::kLibraryUnavailable;
    }
    login->loginObject()->setCommand(commandText(options));
    reportOpeningNotice(*login->library());
    try {
        return command->run(*login, options.commandArguments);
    } catch (const automation::Error &error) {
        report(messageOf(error, options), command->needsWindows);
        return exitCodeOf(error);
    }
}

}  // namespace nivlo::app
