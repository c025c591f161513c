// SPDX-License-Identifier: Apache-2.0
// Another client writing to a library: adds one explanation, with the code
// and text given, to the library's first group and prints its id.
#include "nivlo/ledger/storage/Libraries.h"

#include <QCoreApplication>

#include <iostream>

using namespace nivlo;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::cerr << "usage: nivlo_library_writer LIBRARY CODE TEXT\n";
        return 2;
    }
    const ledger::storage::StoragePtr library =
        ledger::storage::openLibrary(QString::fromLocal8Bit(argv[1]));
    const qint32 id = library->createExplanation({0, QString::fromLocal8Bit(argv[2]),
                                                  QString::fromLocal8Bit(argv[3]),
                                                  library->groups().at(0).id, qint16(0)});
    std::cout << id << std::endl;
    ledger::storage::closeLibraries();
    return 0;
}
