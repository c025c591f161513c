// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/interchange/LibraryFileReader.h"

#include "nivlo/ledger/interchange/CsvReader.h"
#include "nivlo/ledger/interchange/XlsxReader.h"
#include "nivlo/ledger/storage/LedgerErrors.h"

#include <QCoreApplication>

#include <algorithm>

namespace nivlo::ledger::interchange {

namespace {

bool isZipArchive(QByteArrayView bytes)
{
    return bytes.startsWith("PK\x03\x04");
}

// Text that is UTF-8 beyond doubt: a byte-order mark, or valid UTF-8 with
// characters beyond ASCII, which GB18030 text of any length almost never is.
bool isSurelyUtf8(QByteArrayView bytes)
{
    const bool beyondAscii = std::any_of(bytes.begin(), bytes.end(),
                                         [](char byte) { return (byte & 0x80) != 0; });
    return bytes.startsWith("\xEF\xBB\xBF") || (beyondAscii && bytes.isValidUtf8());
}

}  // namespace

LibraryRows readLibraryFile(QByteArrayView bytes, std::optional<TextEncoding> encoding)
{
    LibraryRowsReader reader;
    if (isZipArchive(bytes)) {
        readXlsx(bytes, reader);
        return reader.finish();
    }
    if (encoding == TextEncoding::Gb18030 && isSurelyUtf8(bytes))
        storage::raiseLedgerError(
            storage::LedgerError::kUnreadableFile,
            QCoreApplication::translate(
                "ledger",
                "文件是UTF-8编码的，按GB18030读取只会得到乱码；请按UTF-8导入（不指定编码，或指定UTF-8）"));
    readCsv(bytes, encoding.value_or(detectEncoding(bytes)), reader);
    return reader.finish();
}

}  // namespace nivlo::ledger::interchange
