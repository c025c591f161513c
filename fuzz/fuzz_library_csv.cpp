// SPDX-License-Identifier: Apache-2.0
// A library file read as CSV: any bytes, in either encoding, through the
// rows of the file and the plan of an import. It must never raise, every
// row and problem names a line of the file, rows come in the order of their
// lines, and a row the plan takes passes the library's own checks.
#include "fuzz/support/FuzzHost.h"
#include "nivlo/ledger/interchange/CsvReader.h"
#include "nivlo/ledger/interchange/ImportPlan.h"
#include "nivlo/ledger/storage/Storage.h"

using namespace nivlo::ledger::storage;
using namespace nivlo::ledger::interchange;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (bytes.startsWith("PK\x03\x04"))
        return 0;  // a workbook: fuzz_library_xlsx
    qsizetype lines = 1;
    for (QByteArrayView rest(bytes); !rest.isEmpty(); ++lines)
        rest = rest.sliced(lineLength(rest));
    for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Gb18030}) {
        LibraryRowsReader reader;
        readCsv(bytes, encoding, reader);
        const LibraryRows rows = reader.finish();
        qsizetype previous = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const LibraryRow row = rows.at(i);
            NIVLO_FUZZ_CHECK(row.line > previous && row.line <= lines);
            previous = row.line;
        }
        const ImportPlan plan = planImport(rows, {}, true);
        for (const RowProblem &problem : rows.problems.listed())
            NIVLO_FUZZ_CHECK(problem.line >= 1 && problem.line <= lines && !problem.message.isEmpty());
        for (const PlacedExplanation &added : plan.changes.explanationsToAdd)
            Storage::checkCodeAndText(added.explanation.code, added.explanation.text);
        for (const QString &group : plan.changes.groupsToCreate)
            Storage::checkGroupName(group);
    }
    return 0;
}
