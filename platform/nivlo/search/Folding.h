// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

namespace nivlo::search {

// The form in which queries and library texts are compared: case folded,
// full-width forms made half-width, traditional characters made simplified.
// Every character folds on its own and keeps its length in UTF-16 units, so
// a position in the folded text is the same position in the original.
QString foldForSearch(QStringView text);
// The same into out, which has room for text.size() units.
void foldInto(QStringView text, char16_t *out);

}  // namespace nivlo::search
