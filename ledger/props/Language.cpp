/*
 * Picks one of the three language codes from a locale name, from the environment or from a name
 * typed by a user. The environment lookup hands the first non-empty variable to the locale rules,
 * which give a code for every input; matching a typed name can fail and then returns an empty
 * string.
 */
#include "ledger/props/Language.h"

namespace nivlo::ledger {

QString languageOfLocale(const QString &localeName)
{
    // "zh_TW.UTF-8@euro" -> "zh_tw"
    const QString name = localeName.section(QLatin1Char('.'), 0, 0)
                             .section(QLatin1Char('@'), 0, 0)
                             .replace(QLatin1Char('-'), QLatin1Char('_'))
                             .toLower();
    if (name.isEmpty() || name == QLatin1String("c") || name == QLatin1String("posix"))
        return LanguageCode::Simplified;
    if (!name.startsWith(QLatin1String("zh")))
        return LanguageCode::English;
    // The search covers the whole name, so a script in the middle counts too: "zh-Hant-SG" has
    // become "zh_hant_sg" and matches "_hant". Plain "zh" and "zh_cn" fall through to simplified.
    for (const char *traditional : {"_tw", "_hk", "_mo", "_hant"})
        if (name.contains(QLatin1String(traditional)))
            return LanguageCode::Traditional;
    return LanguageCode::Simplified;
}

QString installationLanguage()
{
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // An empty variable counts as unset. The first one with a value decides alone: LC_ALL=C
        // with LANG=en_US gives CHS.
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return languageOfLocale(value);
    }
    return LanguageCode::Simplified;
}

QString normalizedLanguage(const QString &name)
{
    for (const QString &code :
         {LanguageCode::Simplified, LanguageCode::Traditional, LanguageCode::English})
        if (name.compare(code, Qt::CaseInsensitive) == 0)
            return code;
    return {};
}

}  // namespace nivlo::ledger
