#include "app/Program.h"

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "app/Login.h"
#include "platform/automation/Error.h"

#include <QApplication>
#include <QTextStream>

#include <memory>

namespace nivlo::app {

namespace {

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

}  // namespace

int runProgram(int argc, char *argv[])
{
    QTextStream err(stderr);
    const ParsedCommandLine parsed = parseCommandLine(argumentsOf(argc, argv));
    if (parsed.helpRequested) {
        QTextStream(stdout) << usage();
        return 0;
    }
    const Command *command = findCommand(parsed.options.command);
    if (!parsed.error.isEmpty() || !command) {
        err << (parsed.error.isEmpty()
                    ? QStringLiteral("unknown command: %1").arg(parsed.options.command)
                    : parsed.error)
            << "\n\n"
            << usage();
        return 2;
    }
    // The application object is made before anything reads paths or translations.
    const std::unique_ptr<QCoreApplication> application =
        command->needsWindows ? std::make_unique<QApplication>(argc, argv)
                              : std::make_unique<QCoreApplication>(argc, argv);
    registerComponents(parsed.options.language);
    try {
        Login login(parsed.options);
        return command->run(login, parsed.options.commandArguments);
    } catch (const automation::Error &error) {
        err << error.description() << "\n";
        return 1;
    }
}

}  // namespace nivlo::app
