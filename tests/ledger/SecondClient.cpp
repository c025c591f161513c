// A second client of a library for the tests of task control: logs in as the
// given user and claims or commits on command, one command a line on stdin
// ("claim Gl0704", "commit 5"), answering each with one line on stdout.
#include "ledger/storage/Libraries.h"
#include "ledger/tasks/LoginObject.h"

#include <QCoreApplication>
#include <QTextStream>

#include <iostream>
#include <string>

using namespace nivlo;
using namespace nivlo::automation;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::cerr << "usage: nivlo_second_client LIBRARY USER\n";
        return 2;
    }
    auto login = std::make_shared<ledger::LoginObject>(
        QString::fromLocal8Bit(argv[2]), ledger::openLibrary(QString::fromLocal8Bit(argv[1])));
    std::cout << "ready" << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
        const QStringList words = QString::fromStdString(line).split(QLatin1Char(' '));
        Variant answer;
        if (words.value(0) == QLatin1String("claim")) {
            Variant first(qint32(0)), function(words.value(1)), year(qint32(2026)),
                period(qint32(12));
            answer = login->call(QStringLiteral("taskexec"),
                                 {Arg::ref(first), Arg::ref(function), QStringLiteral("PC-02"),
                                  qint16(3), Arg::ref(year), Arg::ref(period)});
        } else if (words.value(0) == QLatin1String("commit")) {
            Variant handle(words.value(1).toInt());
            answer = login->call(QStringLiteral("CommitTask"), {Arg::ref(handle)});
        } else {
            break;
        }
        std::cout << answer.toString().toStdString() << std::endl;
    }
    return 0;
}
