#pragma once

#include <QString>

namespace nivlo::ledger {

// The login languages of the ledger client: simplified Chinese (the language
// of every source text), traditional Chinese and English.
namespace LanguageCode {
inline const QString Simplified = QStringLiteral("CHS");
inline const QString Traditional = QStringLiteral("CHT");
inline const QString English = QStringLiteral("EN");
}  // namespace LanguageCode

// The installation's language from the locale of the environment (LC_ALL,
// LC_MESSAGES, LANG, the first that is set): Chinese of Taiwan, Hong Kong,
// Macao or in traditional script is CHT, other Chinese is CHS, any other
// language EN; no locale, or the C locale, is CHS.
QString installationLanguage();
QString languageOfLocale(const QString &localeName);

// The language code for a name given by the user (any case), or empty when
// it names none of the three.
QString normalizedLanguage(const QString &name);

}  // namespace nivlo::ledger
