// A library file read as CSV: any bytes, in either encoding, through the
// rows of the sheet and the plan of an import. It must never raise, every
// row and problem names a line of the file, rows come in the order of their
// lines, and a row the plan takes passes the library's own checks.
#include "nivlo/ledger/interchange/CsvReader.h"
#include "nivlo/ledger/interchange/ImportPlan.h"
#include "nivlo/ledger/storage/Storage.h"

#include <cstdlib>

using namespace nivlo::ledger::storage;
using namespace nivlo::ledger::interchange;

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    qsizetype lines = 1;
    for (QByteArrayView rest(bytes); !rest.isEmpty(); ++lines)
        rest = rest.sliced(lineLength(rest));
    for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Gb18030}) {
        const Sheet sheet = readCsv(bytes, encoding);
        qsizetype previous = 0;
        for (const SheetRow &row : sheet.rows) {
            require(row.line > previous && row.line <= lines);
            previous = row.line;
        }
        const LibraryRows rows = rowsOfSheet(sheet);
        const ImportPlan plan = planImport(rows.rows, {}, true);
        for (const RowProblem &problem : rows.problems)
            require(problem.line >= 1 && problem.line <= lines && !problem.message.isEmpty());
        for (const PlacedExplanation &added : plan.changes.explanationsToAdd)
            Storage::checkCodeAndText(added.explanation.code, added.explanation.text);
        for (const QString &group : plan.changes.groupsToCreate)
            Storage::checkGroupName(group);
    }
    return 0;
}
