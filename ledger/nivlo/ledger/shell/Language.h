// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/HostExport.h"

#include <QLocale>
#include <QString>

#include <optional>

namespace nivlo::ledger::shell {

// The languages of the installation and of a login, by their codes "CHS"
// (simplified Chinese, the language every source text is written in), "CHT"
// (traditional Chinese) and "EN" (English).
enum class Language { SimplifiedChinese, TraditionalChinese, English };

// The language of a code, without regard to case; nothing for an unknown code.
NIVLO_HOST_EXPORT std::optional<Language> languageOfCode(const QString &code);
NIVLO_HOST_EXPORT QString codeOf(Language language);

// zh_TW, zh_HK, zh_MO and traditional script: CHT; other Chinese: CHS; else EN.
NIVLO_HOST_EXPORT Language languageOfLocale(const QLocale &locale);

// The installation's language: the environment variable NIVLO_LANG (a code
// such as "CHT", or a locale name such as "zh_TW"), else the system locale.
NIVLO_HOST_EXPORT Language installationLanguage();

// The language of the login of this process: the "Language" entry of the
// property string published in the shared property store; the installation's
// language where no store answers or the entry names no known language.
NIVLO_HOST_EXPORT Language loginLanguage();

}  // namespace nivlo::ledger::shell
