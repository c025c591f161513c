// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/interchange/XlsxWriter.h"

#include "nivlo/ledger/interchange/LibraryColumns.h"

#include "nivlo/ledger/storage/BulkRows.h"
#include "nivlo/os/FileNames.h"

#include <QCoreApplication>

#include <xlsxwriter.h>

#include <algorithm>
#include <utility>

namespace nivlo::ledger::interchange {

namespace {

// Produces XLSX workbooks through libxlsxwriter in two ways: writeXlsx streams the stored rows of
// a library in one call, while XlsxTableWriter takes rows one at a time from its caller. Both keep
// their book in a Workbook that runs the library in constant-memory mode, so rows have to be
// written from top to bottom, the header first. Cell texts are passed on as UTF-8, and an empty
// text writes no cell. The file itself is put together when the workbook is closed, so failures to
// write it come back as text from that last step.
constexpr double kMinimumWidth = 8;
constexpr double kMaximumWidth = 80;

// East Asian wide and full-width characters take two columns of a sheet.
bool isWide(char32_t c)
{
    // For example 摘 (U+6458) lies within 0x2E80 to 0xA4CF and counts two, while a Latin letter
    // matches no range and counts one.
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

// The width of a text in UTF-8, read character by character.
double displayWidth(QByteArrayView utf8)
{
    double width = 0;
    for (qsizetype i = 0; i < utf8.size();) {
        const auto lead = uchar(utf8[i]);
        // The lead byte alone gives the length, so the text has to be well-formed UTF-8. For 摘 (E6
        // 91 98) the length is 3, the mask 0x7F >> 3 keeps 6, and the two following bytes add six
        // bits each: 0x191, then 0x6458.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        // The second condition keeps a sequence cut off at the end from being read past the view.
        for (int next = 1; next < length && i + next < utf8.size(); ++next)
            c = (c << 6) | (uchar(utf8[i + next]) & 0x3F);
        width += isWide(c) ? 2 : 1;
        i += length;
    }
    return width;
}

class ColumnWidths
{
public:
    explicit ColumnWidths(std::size_t columns) : m_widths(columns, kMinimumWidth) {}

    void fit(std::size_t column, QByteArrayView utf8)
    {
        // The present width is the lower bound, so a column only grows, up to the maximum. With 2
        // added as margin, 摘要 needs 4 + 2 = 6 and stays at 8, while ten such characters need 22.
        // The column is not checked and must be below the count given to the constructor.
        m_widths[column] = std::clamp(displayWidth(utf8) + 2, m_widths[column], kMaximumWidth);
    }
    // The widths, and the format of the text columns (before the flag's).
    void apply(lxw_worksheet *sheet, lxw_format *text, lxw_col_t firstNumber) const
    {
        for (std::size_t i = 0; i < m_widths.size(); ++i)
            worksheet_set_column(sheet, lxw_col_t(i), lxw_col_t(i), m_widths[i],
                                 lxw_col_t(i) < firstNumber ? text : nullptr);
    }

private:
    std::vector<double> m_widths;
};

// A workbook in constant memory: every row is written out to the temporary
// folder once the next one begins, its texts in the row itself, so that
// neither the rows nor a table of every text shared among them are kept
// whole, and nothing has to look a text up in such a table.
class Workbook
{
public:
    Workbook(const QString &path, const QString &temporaryFolder)
        : m_temporaryFolder(os::fileNameToBytes(temporaryFolder))
    {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        // The option is a bare pointer, so the bytes live in a member, which is destroyed only
        // after the destructor has closed the workbook.
        options.tmpdir = m_temporaryFolder.data();
        m_book = workbook_new_opt(os::fileNameToBytes(path).constData(), &options);
    }
    ~Workbook()
    {
        // Reached with a book when close() was not called, as when an exception leaves writeXlsx
        // midway. workbook_close also frees the workbook, so it is needed even where its result is
        // of no use.
        if (m_book)
            workbook_close(m_book);
    }
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    lxw_workbook *get() const { return m_book; }
    // The pointer is cleared before the call because workbook_close frees the book whether or not
    // it succeeds; the destructor then finds nothing to close again.
    lxw_error close() { return workbook_close(std::exchange(m_book, nullptr)); }

private:
    QByteArray m_temporaryFolder;
    lxw_workbook *m_book = nullptr;
};

void writeRow(lxw_worksheet *sheet, lxw_row_t row, const QStringList &cells, lxw_format *format)
{
    for (qsizetype column = 0; column < cells.size(); ++column)
        if (!cells[column].isEmpty())
            worksheet_write_string(sheet, row, lxw_col_t(column),
                                   cells[column].toUtf8().constData(), format);
}

}  // namespace

// Keeps the types of libxlsxwriter out of the header. The sheet and the format belong to the book
// and are freed with it, so no row may be written after the book is closed.
struct XlsxTableWriter::Sheet
{
    Sheet(const QString &path, const QString &temporaryFolder, std::vector<Column> columns)
        : book(path, temporaryFolder), columns(std::move(columns))
    {}

    Workbook book;
    std::vector<Column> columns;
    // Stays null when the workbook could not be created; writeRow() and close() test it for that.
    lxw_worksheet *sheet = nullptr;
    lxw_format *text = nullptr;
    // Zero-based row to be written next; the header takes row 0.
    lxw_row_t next = 0;
};

XlsxTableWriter::XlsxTableWriter(const QString &path,
                                 const QString &temporaryFolder,
                                 const QString &sheetName,
                                 std::vector<Column> columns)
    : m_sheet(std::make_unique<Sheet>(path, temporaryFolder, std::move(columns)))
{
    lxw_workbook *book = m_sheet->book.get();
    // A constructor has no result to give, so the failure is left for close() to report.
    if (!book)
        return;
    m_sheet->sheet = workbook_add_worksheet(book, sheetName.toUtf8().constData());
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    m_sheet->text = workbook_add_format(book);
    format_set_num_format(m_sheet->text, "@");
    QStringList header;
    for (std::size_t i = 0; i < m_sheet->columns.size(); ++i) {
        // Read from the member, since the parameter of the same name has been moved from.
        const Column &column = m_sheet->columns[i];
        worksheet_set_column(m_sheet->sheet, lxw_col_t(i), lxw_col_t(i), column.width,
                             column.number ? nullptr : m_sheet->text);
        header << column.header;
    }
    worksheet_freeze_panes(m_sheet->sheet, 1, 0);
    // Qualified because the member writeRow hides the function of that name here.
    interchange::writeRow(m_sheet->sheet, 0, header, bold);
    m_sheet->next = 1;
}

XlsxTableWriter::~XlsxTableWriter() = default;

bool XlsxTableWriter::writeRow(const QStringList &cells)
{
    // Rows are counted from 0 and the header has row 0, so the last row that fits is number
    // kMaxRows itself.
    if (m_sheet->next > kMaxRows)
        return false;
    if (!m_sheet->sheet)
        return true;  // close() says why there is no workbook
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (cells[i].isEmpty())
            continue;
        const auto column = lxw_col_t(i);
        if (std::size_t(i) < m_sheet->columns.size() && m_sheet->columns[std::size_t(i)].number)
            worksheet_write_number(m_sheet->sheet, m_sheet->next, column, cells[i].toDouble(),
                                   nullptr);
        else
            worksheet_write_string(m_sheet->sheet, m_sheet->next, column,
                                   cells[i].toUtf8().constData(), m_sheet->text);
    }
    // A row whose cells are all empty still takes its place in the sheet.
    ++m_sheet->next;
    return true;
}

std::optional<QString> XlsxTableWriter::close()
{
    if (!m_sheet->sheet)
        return QCoreApplication::translate("ledger", "无法新建工作簿");
    const lxw_error closed = m_sheet->book.close();
    if (closed != LXW_NO_ERROR)
        return QString::fromUtf8(lxw_strerror(closed));
    return std::nullopt;
}

std::optional<QString> writeXlsx(storage::Storage &library, const QString &path,
                                 const QString &temporaryFolder)
{
    Workbook book(path, temporaryFolder);
    if (!book.get())
        return QCoreApplication::translate("ledger", "无法新建工作簿");
    lxw_worksheet *sheet = workbook_add_worksheet(
        book.get(), QCoreApplication::translate("ledger", "摘要库").toUtf8().constData());
    lxw_format *bold = workbook_add_format(book.get());
    format_set_bold(bold);
    // Cells formatted as text: a spreadsheet program keeps the leading zeros
    // of a code such as 0101, in a cell typed anew as well.
    lxw_format *text = workbook_add_format(book.get());
    format_set_num_format(text, "@");

    const QStringList header = translatedHeaders();
    // One width for each header cell. The header has to cover the three text columns filled below,
    // since fit() does not check its index.
    ColumnWidths widths(std::size_t(header.size()));
    for (qsizetype column = 0; column < header.size(); ++column)
        widths.fit(std::size_t(column), header[column].toUtf8());
    writeRow(sheet, 0, header, bold);
    lxw_row_t row = 1;
    // Serves twice: as the column of the flag, and in apply() as the border before which columns
    // are formatted as text.
    const auto collectColumn = lxw_col_t(LibraryColumn::Collect);
    storage::readRows(library, [&](const storage::StoredRow &stored) {
        // The position in this array is the sheet column, so the order has to match that of the
        // headers.
        const QByteArrayView cells[] = {stored.group, stored.code, stored.text};
        for (std::size_t column = 0; column < std::size(cells); ++column) {
            if (cells[column].isEmpty())
                continue;
            widths.fit(column, cells[column]);
            // The library takes a C string, so the view has to point at null-terminated text.
            worksheet_write_string(sheet, row, lxw_col_t(column), cells[column].data(), text);
        }
        // The flag as a number, so that a spreadsheet can sum and filter it;
        // a group alone has none.
        if (!stored.code.isEmpty())
            worksheet_write_number(sheet, row, collectColumn, stored.collect, nullptr);
        ++row;
    });
    // Set after the rows because the longest texts are known only now; libxlsxwriter writes the
    // column settings when the workbook is closed.
    widths.apply(sheet, text, collectColumn);
    worksheet_freeze_panes(sheet, 1, 0);
    const lxw_error closed = book.close();
    if (closed != LXW_NO_ERROR)
        return QString::fromUtf8(lxw_strerror(closed));
    return std::nullopt;
}

}  // namespace nivlo::ledger::interchange
