// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/shell/Language.h"

#include "nivlo/ledger/props/PropertyString.h"
#include "nivlo/automation/Registry.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/os/ProcessId.h"

namespace nivlo::ledger::shell {

using automation::Arg;
using automation::Variant;

// Reduces codes, locale names and the login's published property string to one of three languages.
// Only languageOfCode can answer nothing; installationLanguage and loginLanguage build on it and
// end in a fallback, so their callers get a language in any case.
std::optional<Language> languageOfCode(const QString &code)
{
    const QString upper = code.trimmed().toUpper();
    if (upper == u"CHS")
        return Language::SimplifiedChinese;
    if (upper == u"CHT")
        return Language::TraditionalChinese;
    if (upper == u"EN")
        return Language::English;
    return std::nullopt;
}

QString codeOf(Language language)
{
    switch (language) {
        case Language::SimplifiedChinese:
            return QStringLiteral("CHS");
        case Language::TraditionalChinese:
            return QStringLiteral("CHT");
        case Language::English:
            break;
    }
    // English leaves the switch to end here, so a value outside the enum also yields "EN".
    return QStringLiteral("EN");
}

Language languageOfLocale(const QLocale &locale)
{
    if (locale.language() != QLocale::Chinese)
        return Language::English;
    const QLocale::Territory territory = locale.territory();
    // One sign is enough, so a Chinese locale for Hong Kong counts as traditional even when its
    // script is simplified.
    const bool traditional = locale.script() == QLocale::TraditionalChineseScript ||
                             territory == QLocale::Taiwan || territory == QLocale::HongKong ||
                             territory == QLocale::Macao;
    return traditional ? Language::TraditionalChinese : Language::SimplifiedChinese;
}

Language installationLanguage()
{
    const QString setting = qEnvironmentVariable("NIVLO_LANG");
    if (setting.trimmed().isEmpty())
        return languageOfLocale(QLocale::system());
    // A code is tried before a locale name: " cht " matches here, while "zh_TW" goes on to
    // QLocale. A name QLocale cannot read becomes the C locale, which gives English.
    if (const auto language = languageOfCode(setting))
        return *language;
    return languageOfLocale(QLocale(setting.trimmed()));
}

Language loginLanguage()
{
    try {
        auto store = automation::createObject(framework::HostNames::kShareProps);
        Variant processId = os::currentProcessId();
        Variant name = framework::HostNames::kPropsStringProperty;
        const Variant published =
            store->call(QStringLiteral("GetProperty"), {Arg::ref(processId), Arg::ref(name)});
        // An object in place of the string is read as an empty property string.
        const QString code =
            props::PropertyString::value(published.isObject() ? QString() : published.toString(),
                                         props::PropertyString::kLanguage);
        return languageOfCode(code).value_or(installationLanguage());
    } catch (const std::exception &) {
        // No store, or no login published: the installation's language serves.
        return installationLanguage();
    }
}

}  // namespace nivlo::ledger::shell
