// SPDX-License-Identifier: Apache-2.0
#include "app/OutputText.h"

#include "nivlo/ledger/storage/LineBreaks.h"
#include "nivlo/ledger/storage/Storage.h"

#include <QTextStream>

namespace nivlo::app {

// Replaces one unit by one, so the length stays the same: a line feed, 0x0A, becomes U+240A. DEL
// has its own branch because its picture, U+2421, does not follow from adding 0x7F to 0x2400.
QString outputLine(const QString &text)
{
    QString line = text;
    for (QChar &c : line) {
        const char16_t unit = c.unicode();
        if (unit < 0x20)
            c = QChar(char16_t(0x2400 + unit));
        else if (unit == 0x7F)
            c = QChar(char16_t(0x2421));
        else if (ledger::storage::breaksLine(c))
            c = QChar::ReplacementCharacter;
    }
    return line;
}

void reportOpeningNotice(const ledger::storage::Storage &library)
{
    if (const QString notice = library.openingNotice(); !notice.isEmpty())
        QTextStream(stderr) << "nivlo: " << notice << "\n";
}

}  // namespace nivlo::app
