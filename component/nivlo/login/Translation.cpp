// SPDX-License-Identifier: Apache-2.0
// Translation of the component's Chinese source texts into the login
// language through the host's resource strings, with a cache of every result.
#include "nivlo/login/MMTS.h"

#include "nivlo/login/ModuleState.h"
#include "nivlo/automation/Error.h"
#include "nivlo/automation/Registry.h"
#include "nivlo/framework/HostNames.h"

namespace nivlo::login::MMTS {

using automation::Arg;
using automation::ObjectPtr;
using automation::Variant;

namespace {

constexpr QChar kBlank = u' ';
constexpr QChar kApostrophe = u'\'';

bool isBlanksOnly(const QString &text)
{
    for (QChar c : text)
        if (c != kBlank)
            return false;
    return true;
}

QString withoutEdgeBlanks(QString text)
{
    CountEdgeBlanks(text, true);
    CountEdgeBlanks(text, false);
    return text;
}

// The text as the resource strings know it: edge blanks and enclosing
// apostrophes are put back around the loaded text afterwards.
struct Decomposition
{
    QString quotePrefix;
    QString quoteSuffix;
    qint32 leadingBlanks = 0;
    qint32 trailingBlanks = 0;
    QString lookupKey;

    explicit Decomposition(const QString &source)
    {
        QString working = source;
        leadingBlanks = CountEdgeBlanks(working, true);
        trailingBlanks = CountEdgeBlanks(working, false);
        if (working.startsWith(kApostrophe))
            quotePrefix = kApostrophe;
        if (working.endsWith(kApostrophe))
            quoteSuffix = kApostrophe;
        lookupKey = withoutEdgeBlanks(working.replace(kApostrophe, kBlank));
    }

    QString around(const QString &loaded) const
    {
        return QString(leadingBlanks, kBlank) + quotePrefix + loaded + quoteSuffix +
               QString(trailingBlanks, kBlank);
    }
};

const ObjectPtr &resourceLoader(const QString &language)
{
    ObjectPtr &held = moduleState().resLoader;
    if (!held) {
        ObjectPtr loader = automation::createObject(framework::HostNames::kResLoader);
        loader->put(QStringLiteral("ResFileBaseName"), QStringLiteral("ebo"));
        loader->put(QStringLiteral("LanguageID"), language);
        held = std::move(loader);
    }
    return held;
}

QString loadString(const QString &language, const Decomposition &parts)
{
    Variant key(parts.lookupKey);
    return resourceLoader(language)->call(QStringLiteral("LoadString"), {Arg::ref(key)}).toString();
}

// Steps that may fail; the caller turns any failure into the source text.
QString translated(const QString &source, bool reload)
{
    const QString language = GetPropsValue(QStringLiteral("Language"));
    if (language.compare(u"CHS", Qt::CaseInsensitive) == 0)
        return source;

    auto &cache = moduleState().translationCache;
    if (!cache)
        cache = std::make_shared<framework::RecordFields>();
    if (!reload) {
        const QString cached = cache->GetValue(source, QString()).toString();
        if (!cached.isEmpty())
            return cached;
    }

    const Decomposition parts(source);
    const QString result = parts.around(loadString(language, parts));
    cache->SetValue(source, result);
    return result;
}

}  // namespace

QString TranslateText(const QString &source, bool reload)
{
    const automation::PendingErrorGuard keepCallersError;
    if (isBlanksOnly(source))
        return source;
    try {
        return translated(source, reload);
    } catch (...) {
        // A text that cannot be translated stands for itself from now on.
        if (const auto &cache = moduleState().translationCache)
            cache->SetValue(source, source);
        return source;
    }
}

qint32 CountEdgeBlanks(QString &text, bool leading)
{
    qsizetype count = 0;
    const qsizetype size = text.size();
    if (leading) {
        while (count < size && text.at(count) == kBlank)
            ++count;
        text.remove(0, count);
    } else {
        while (count < size && text.at(size - 1 - count) == kBlank)
            ++count;
        text.chop(count);
    }
    return qint32(count);
}

}  // namespace nivlo::login::MMTS
