// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace nivlo::testing {

// One part of a ZIP archive, deflated or stored as it is.
struct ArchivePart
{
    QString name;
    QByteArray bytes;
    bool stored = false;
};

// The bytes of a ZIP archive of the parts, made by minizip, so that a test
// can build a workbook no spreadsheet program would write.
QByteArray zipArchive(const std::vector<ArchivePart> &parts);

// An XLSX workbook whose first sheet holds the rows (the XML of its <row>
// elements) and, where there are any, the shared strings part.
QByteArray workbook(const QByteArray &sheetRows, const ArchivePart &sharedStrings = {});

// The XML of a row of inline strings, one cell a text, from column A.
QByteArray inlineRow(int number, const QStringList &texts);

}  // namespace nivlo::testing
