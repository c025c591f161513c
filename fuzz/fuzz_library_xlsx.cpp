// SPDX-License-Identifier: Apache-2.0
// A library file read as an XLSX workbook: bytes that begin as a ZIP archive
// are the whole workbook; any others are its shared strings and first sheet,
// split at the first NUL byte, put in a workbook around them. Reading
// raises nothing but a refusal of the file (unreadable, or over a limit);
// every row and problem is told by a row number within the sheet's bounds,
// rows come in the order of their numbers, and a row the plan takes passes
// the library's own checks. Rows past the sheet's last are refused, told
// by the number after the last.
#include "fuzz/support/FuzzHost.h"
#include "fuzz/support/StoredZip.h"
#include "nivlo/automation/Error.h"
#include "nivlo/ledger/interchange/ImportPlan.h"
#include "nivlo/ledger/interchange/LibraryFileReader.h"
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/storage/Storage.h"

#include <optional>

using namespace nivlo::ledger::storage;
using namespace nivlo::ledger::interchange;

namespace {

constexpr qsizetype kLastRow = 1048576;

// A workbook of the sheet, with shared strings where there are any.
QByteArray workbookAround(const std::optional<QByteArray> &strings, const QByteArray &sheet)
{
    const QByteArray relations =
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    std::vector<std::pair<QByteArray, QByteArray>> parts = {
        {"xl/workbook.xml", "<workbook xmlns:r=\"" + relations +
                                "\"><sheets><sheet r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>" +
             (strings ? "<Relationship Id=\"rId2\" Type=\"" + relations +
                            "/sharedStrings\" Target=\"sharedStrings.xml\"/>"
                      : QByteArray()) +
             "</Relationships>"},
        {"xl/worksheets/sheet1.xml", sheet},
    };
    if (strings)
        parts.push_back({"xl/sharedStrings.xml", *strings});
    return nivlo::fuzzing::storedZip(parts);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype split = input.indexOf('\0');
    const QByteArray bytes =
        input.startsWith("PK\x03\x04")
            ? input
            : workbookAround(split < 0 ? std::nullopt : std::optional(input.first(split)),
                             input.sliced(split + 1));
    try {
        const LibraryRows rows = readLibraryFile(bytes, std::nullopt);
        qsizetype previous = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const qsizetype line = rows.lineAt(i);
            NIVLO_FUZZ_CHECK(line > previous && line <= kLastRow);
            previous = line;
        }
        for (const RowProblem &problem : rows.problems.listed())
            NIVLO_FUZZ_CHECK(problem.line >= 1 && !problem.message.isEmpty());
        const ImportPlan plan = planImport(rows, {}, true);
        for (const PlacedExplanation &added : plan.changes.explanationsToAdd)
            Storage::checkCodeAndText(added.explanation.code, added.explanation.text);
        for (const QString &group : plan.changes.groupsToCreate)
            Storage::checkGroupName(group);
    } catch (const nivlo::automation::Error &error) {
        NIVLO_FUZZ_CHECK(error.number() == LedgerError::kUnreadableFile ||
                error.number() == LedgerError::kFileTooLarge);
    }
    return 0;
}
