// SPDX-License-Identifier: Apache-2.0
// Translation of a source text: whatever the text, the language and the
// loader's answer, TranslateText never raises, gives the blanks and the
// enclosing apostrophes back around the loaded text, asks the loader for
// the trimmed text with its apostrophes blanked, falls back to the source
// when the loader fails, answers the second call from its cache, and leaves
// the caller's pending error as it was.
#include "fuzz/support/FuzzHost.h"
#include "fuzz/support/FuzzInput.h"
#include "nivlo/login/MMTS.h"
#include "nivlo/automation/Error.h"
#include "nivlo/framework/HostNames.h"

using namespace nivlo;
using automation::Args;
using automation::Variant;

namespace {

struct Host
{
    QString props;
    QString loaded;
    bool loaderFails = false;
    int loads = 0;
    QString askedKey;
    fuzzing::FuzzComponent store{framework::HostNames::kShareProps};
    fuzzing::FuzzComponent langInfo{framework::HostNames::kLangInfo};
    fuzzing::FuzzComponent resLoader{framework::HostNames::kResLoader};

    Host()
    {
        store.object().handlers[QStringLiteral("GetProperty")] = [this](Args &) {
            return Variant(props);
        };
        resLoader.object().handlers[QStringLiteral("LoadString")] = [this](Args &args) {
            ++loads;
            askedKey = args[0].value().toString();
            if (loaderFails)
                throw automation::Error(440, QStringLiteral("Loader.LoadString"),
                                        QStringLiteral("no resources"));
            return Variant(loaded);
        };
    }
};

qsizetype edgeBlanks(QStringView text, bool leading)
{
    qsizetype count = 0;
    while (count < text.size() && text[leading ? count : text.size() - 1 - count] == u' ')
        ++count;
    return count;
}

struct Expected
{
    QString key;
    QString result;
};

Expected expectedTranslation(const QString &source, const QString &loaded)
{
    const qsizetype leading = edgeBlanks(source, true);
    const qsizetype trailing = edgeBlanks(QStringView(source).mid(leading), false);
    const QString core = source.mid(leading, source.size() - leading - trailing);
    const QString prefix = core.startsWith(u'\'') ? QStringLiteral("'") : QString();
    const QString suffix = core.endsWith(u'\'') ? QStringLiteral("'") : QString();
    QString key = QString(core).replace(u'\'', u' ');
    key = key.mid(edgeBlanks(key, true));
    key.chop(edgeBlanks(key, false));
    return {key, QString(leading, u' ') + prefix + loaded + suffix + QString(trailing, u' ')};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Host host;
    fuzzing::FuzzInput input(data, size);
    const uint8_t flags = input.byte();
    host.loaderFails = flags & 1;
    const bool errorPending = flags & 2;
    host.props = QStringLiteral("Language=") + input.text();
    host.loaded = input.text();
    const QString source = input.text();
    host.loads = 0;

    login::MMTS::Unload();
    const automation::Error pending(errorPending ? 91 : 0, QStringLiteral("Caller.Step"),
                                    QStringLiteral("pending"), QStringLiteral("help.chm"), 7);
    automation::CurrentError::set(pending);

    const QString first = login::MMTS::TranslateText(source);
    NIVLO_FUZZ_CHECK(automation::CurrentError::get() == pending);

    const QString language = host.props.mid(host.props.indexOf(u'=') + 1).section(u';', 0, 0);
    const bool blanksOnly = source.count(u' ') == source.size();
    if (blanksOnly || language.compare(u"CHS", Qt::CaseInsensitive) == 0) {
        NIVLO_FUZZ_CHECK(first == source);
        NIVLO_FUZZ_CHECK(host.loads == 0);
        return 0;
    }
    NIVLO_FUZZ_CHECK(host.loads == 1);
    const Expected expected = expectedTranslation(source, host.loaded);
    NIVLO_FUZZ_CHECK(host.askedKey == expected.key);
    NIVLO_FUZZ_CHECK(first == (host.loaderFails ? source : expected.result));

    // A non-empty result is answered from the cache; an empty one is asked again.
    const QString second = login::MMTS::TranslateText(source);
    NIVLO_FUZZ_CHECK(second == first);
    NIVLO_FUZZ_CHECK(host.loads == (first.isEmpty() ? 2 : 1));
    NIVLO_FUZZ_CHECK(automation::CurrentError::get() == pending);
    return 0;
}
