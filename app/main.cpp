#include <QCoreApplication>
#include <QTextStream>

// The nivlo program: a small ledger client around the explanation library.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream(stdout) << "usage: nivlo [--db FILE|URL] [--user NAME] [--lang CHS|CHT|EN]\n";
    return 0;
}
