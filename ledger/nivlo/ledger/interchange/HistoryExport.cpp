// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/interchange/HistoryExport.h"

#include "nivlo/ledger/HostLogin.h"
#include "nivlo/ledger/history/HistoryRows.h"
#include "nivlo/ledger/interchange/CsvWriter.h"
#include "nivlo/ledger/interchange/ExportFile.h"
#include "nivlo/ledger/interchange/OutputDevice.h"
#include "nivlo/ledger/interchange/XlsxWriter.h"
#include "nivlo/ledger/storage/Storage.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>

namespace nivlo::ledger::interchange {

using storage::HistoryEntry;

namespace {

// The columns of an exported history, with their widths in a workbook.
std::vector<XlsxTableWriter::Column> historyColumns()
{
    // The order here is the order of cellsOf(): nine columns for the change itself, then four for
    // the state before and four for the state after. A column added or moved in one place has to
    // be added or moved in the other.
    const auto column = [](const QString &header, double width, bool number = false) {
        return XlsxTableWriter::Column{header, width, number};
    };
    return {
        column(QCoreApplication::translate("ledger", "变更"), 10, true),
        column(QCoreApplication::translate("ledger", "批次"), 10, true),
        column(QCoreApplication::translate("ledger", "时间"), 26),
        column(QCoreApplication::translate("ledger", "用户"), 14),
        column(QCoreApplication::translate("ledger", "计算机"), 14),
        column(QCoreApplication::translate("ledger", "命令"), 30),
        column(QCoreApplication::translate("ledger", "窗口"), 14),
        column(QCoreApplication::translate("ledger", "操作"), 14),
        column(QCoreApplication::translate("ledger", "编号"), 10, true),
        column(QCoreApplication::translate("ledger", "之前的代码"), 14),
        column(QCoreApplication::translate("ledger", "之前的内容"), 40),
        column(QCoreApplication::translate("ledger", "之前的类别编号"), 10, true),
        column(QCoreApplication::translate("ledger", "之前不参与多栏账汇总"), 10, true),
        column(QCoreApplication::translate("ledger", "之后的代码"), 14),
        column(QCoreApplication::translate("ledger", "之后的内容"), 40),
        column(QCoreApplication::translate("ledger", "之后的类别编号"), 10, true),
        column(QCoreApplication::translate("ledger", "之后不参与多栏账汇总"), 10, true),
    };
}

// The CSV header is taken from the workbook's columns, so both formats show the same titles.
QStringList headerOf(const std::vector<XlsxTableWriter::Column> &columns)
{
    QStringList header;
    for (const XlsxTableWriter::Column &column : columns)
        header << column.header;
    return header;
}

// An explanation's code, text, group and flag, or a group's name as its text.
QStringList stateCells(const std::optional<storage::Explanation> &explanation,
                       const std::optional<storage::ExplanationGroup> &group)
{
    // An explanation takes precedence over a group. Each way out gives exactly four cells, even
    // when neither is present, as fewer would shift the cells of the state after into the wrong
    // columns.
    if (explanation)
        return {explanation->code, explanation->text, QString::number(explanation->groupId),
                QString::number(explanation->collect)};
    return {QString(), group ? group->name : QString(), QString(), QString()};
}

QStringList cellsOf(const HistoryEntry &entry)
{
    const QDateTime time = QDateTime::fromSecsSinceEpoch(entry.writtenAt);
    const storage::RecordChange &change = entry.record;
    // A local time is printed in ISO form without its offset. Converting it to a fixed offset, the
    // one in force at that moment, makes toString() append it, as in +08:00.
    return QStringList{QString::number(entry.change),
                       QString::number(entry.batch),
                       time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate),
                       entry.author.user,
                       entry.author.computer,
                       entry.author.command,
                       entry.author.dialog,
                       history::actionLabel(change),
                       QString::number(change.id)} +
           stateCells(change.explanationBefore, change.groupBefore) +
           stateCells(change.explanationAfter, change.groupAfter);
}

// Carries one export from the history query to the chosen format. The three write functions draw
// their entries through each(), which keeps the count in m_written. That count starts at zero and
// is never reset, so an object serves a single export.
class HistoryWriting
{
public:
    HistoryWriting(storage::Storage &library, const storage::HistoryQuery &query)
        : m_library(library), m_query(query)
    {}

    ExportWriter writer()
    {
        // The functions capture this object, so it must outlive the ExportWriter; exportHistory()
        // keeps it on the stack until writeExport() returns. A workbook goes through the second
        // function, which leaves JSON and CSV for the first.
        return {[this](ExportFormat format, QIODevice &out) {
                    format == ExportFormat::Json ? writeJson(out) : writeCsv(out);
                },
                [this](const QString &path, const QString &temporaryFolder) {
                    return writeWorkbook(path, temporaryFolder);
                }};
    }
    std::size_t written() const { return m_written; }

private:
    // Hands the selected entries to the write function one by one. When that returns false, the
    // entry is not counted and the false is passed on to history().
    void each(const std::function<bool(const HistoryEntry &)> &write)
    {
        m_library.history(m_query, [&](const HistoryEntry &entry) {
            if (!write(entry))
                return false;
            // Counted after the write, so that writeJson() still sees zero at the first entry.
            ++m_written;
            return true;
        });
    }

    void writeCsv(QIODevice &out)
    {
        CsvWriter csv(out);
        csv.writeRow(headerOf(historyColumns()));
        each([&](const HistoryEntry &entry) {
            csv.writeRow(cellsOf(entry));
            return true;
        });
        csv.finish();
    }

    void writeJson(QIODevice &out)
    {
        // The separator goes before each entry, as the last one is not known in advance. Two
        // entries give "[", the first, ",", the second, then "]"; with none, no bracket has been
        // opened and "[]" is written whole.
        each([&](const HistoryEntry &entry) {
            writeAll(out,
                     (m_written == 0 ? QByteArray("[\n") : QByteArray(",\n")) +
                         QJsonDocument(history::historyJson(entry)).toJson(QJsonDocument::Compact));
            return true;
        });
        writeAll(out, m_written == 0 ? "[]\n" : "\n]\n");
    }

    std::optional<QString> writeWorkbook(const QString &path, const QString &temporaryFolder)
    {
        XlsxTableWriter table(path, temporaryFolder,
                              QCoreApplication::translate("ledger", "摘要库历史"),
                              historyColumns());
        bool full = false;
        each([&](const HistoryEntry &entry) {
            // A refused row means that the sheet is full. The table is then not closed, and the
            // returned message makes writeExport() raise before it commits or copies anything.
            full = !table.writeRow(cellsOf(entry));
            return !full;
        });
        if (full)
            return QCoreApplication::translate("ledger",
                                               "一个工作簿最多放%1条变更，请导出为CSV或JSON")
                .arg(XlsxTableWriter::kMaxRows);
        return table.close();
    }

    storage::Storage &m_library;
    storage::HistoryQuery m_query;
    std::size_t m_written = 0;
};

}  // namespace

std::size_t exportHistory(HostLogin &login,
                          ExportFormat format,
                          const QString &file,
                          const storage::HistoryQuery &query)
{
    // The location goes along so that the library's own files are refused as a target. The count
    // is returned only after the new file is in place.
    HistoryWriting writing(*login.library(), query);
    writeExport(file, login.location(), format, writing.writer());
    return writing.written();
}

std::size_t exportHistory(HostLogin &login,
                          ExportFormat format,
                          QIODevice &out,
                          const storage::HistoryQuery &query)
{
    // Unlike a file, a device has no replacement to discard: CSV or JSON already sent when a later
    // write fails is not taken back.
    HistoryWriting writing(*login.library(), query);
    writeExport(out, format, writing.writer());
    return writing.written();
}

}  // namespace nivlo::ledger::interchange
