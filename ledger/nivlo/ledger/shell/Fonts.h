// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/shell/Language.h"

#include <QFont>
#include <QString>
#include <QStringList>

class QWidget;

namespace nivlo::ledger::shell {

// Character set numbers of the usual font charsets.
namespace Charset {
inline constexpr qint32 kAnsi = 0;
inline constexpr qint32 kGb2312 = 134;
inline constexpr qint32 kBig5 = 136;
}  // namespace Charset

// The font a language's windows use: face names in order of preference, all
// installed on this machine, the first being the face, the others fallbacks
// for Chinese glyphs; and the charset number that goes with the language.
struct LanguageFont
{
    QStringList families;
    qint32 charset = Charset::kGb2312;

    QString face() const { return families.value(0); }
};

LanguageFont fontOfLanguage(Language language);

// A fixed-pitch font that shows Chinese text, for listings.
QFont listingFont();

// Gives a window and every control in it the families of the font, each
// control keeping its own size and style.
void applyFontFamilies(QWidget *window, const QStringList &families);

}  // namespace nivlo::ledger::shell
