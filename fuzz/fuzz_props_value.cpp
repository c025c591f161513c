// SPDX-License-Identifier: Apache-2.0
// The login property reader: GetPropsValue over any property string, any
// entry name and any installation language. It must never raise and must
// agree with a plain reading of the rule: the text after the first
// "name=" (the whole name matched without regard to case, at the start of
// the string or after a ";") up to the next ";", or the installation
// language when the property string is empty.
#include "fuzz/support/FuzzHost.h"
#include "fuzz/support/FuzzInput.h"
#include "nivlo/login/MMTS.h"
#include "nivlo/framework/HostNames.h"

using namespace nivlo;
using automation::Args;
using automation::Variant;

namespace {

struct Host
{
    QString props;
    QString installationLanguage;
    fuzzing::FuzzComponent store{framework::HostNames::kShareProps};
    fuzzing::FuzzComponent langInfo{framework::HostNames::kLangInfo};

    Host()
    {
        store.object().handlers[QStringLiteral("GetProperty")] = [this](Args &) {
            return Variant(props);
        };
        langInfo.object().handlers[QStringLiteral("CurrentLanguage")] = [this](Args &) {
            return Variant(installationLanguage);
        };
    }
};

QString expectedValue(QString props, const QString &name, const QString &installationLanguage)
{
    if (props.isEmpty())
        return installationLanguage;
    if (!props.endsWith(u';'))
        props.append(u';');
    const QString wanted = name + u'=';
    for (qsizetype i = 0; i + wanted.size() <= props.size(); ++i) {
        const bool entryStarts = i == 0 || props[i - 1] == u';';
        if (entryStarts &&
            QStringView(props).mid(i, wanted.size()).compare(wanted, Qt::CaseInsensitive) == 0) {
            const qsizetype start = i + wanted.size();
            return props.mid(start, props.indexOf(u';', start) - start);
        }
    }
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Host host;
    fuzzing::FuzzInput input(data, size);
    const QString name = input.text();
    host.installationLanguage = input.text();
    host.props = input.text();

    login::MMTS::Unload();
    const QString value = login::MMTS::GetPropsValue(name);
    NIVLO_FUZZ_CHECK(value == expectedValue(host.props, name, host.installationLanguage));
    return 0;
}
