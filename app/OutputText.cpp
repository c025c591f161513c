#include "app/OutputText.h"

#include "nivlo/ledger/storage/LineBreaks.h"

namespace nivlo::app {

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

}  // namespace nivlo::app
