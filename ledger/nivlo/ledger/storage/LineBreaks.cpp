#include "nivlo/ledger/storage/LineBreaks.h"

#include <algorithm>

namespace nivlo::ledger::storage {

bool breaksLine(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph;
}

bool holdsLineBreak(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), breaksLine);
}

}  // namespace nivlo::ledger::storage
