// SPDX-License-Identifier: Apache-2.0
// The login's shared properties: the property string with its entries, and
// the host's login object.
#include "nivlo/login/MMTS.h"

#include "nivlo/login/ModuleState.h"
#include "nivlo/automation/NameMatch.h"
#include "nivlo/automation/Registry.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/os/ProcessId.h"

namespace nivlo::login::MMTS {

using automation::Arg;
using automation::Variant;

namespace {

// Where the first entry of that name begins: the whole name, matched without
// regard to case, at the start of the string or after a ";", followed by "=".
// A name inside another entry ("UILanguage=", or a value "User=Language=EN")
// is not that entry.
qsizetype entryStart(QStringView props, QStringView name)
{
    const qsizetype last = props.size() - name.size() - 1;
    for (qsizetype i = 0; i <= last;) {
        if (props[i + name.size()] == u'=' && automation::sameName(props.mid(i, name.size()), name))
            return i;
        const qsizetype separator = props.indexOf(u';', i);
        if (separator < 0)
            break;
        i = separator + 1;
    }
    return -1;
}

// The value of the first "name=" entry, up to the next ";" or the end.
QString entryValue(const QString &props, const QString &name)
{
    const qsizetype found = entryStart(props, name);
    if (found < 0)
        return {};
    const qsizetype start = found + name.size() + 1;
    const qsizetype end = props.indexOf(u';', start);
    return props.mid(start, end < 0 ? -1 : end - start);
}

QString installationLanguage()
{
    return moduleState().langInfo.get()->get(QStringLiteral("CurrentLanguage")).toString();
}

}  // namespace

Variant GetShareProp(const QString &name)
{
    Variant processId(os::currentProcessId());
    Variant propertyName(name);
    const automation::ObjectPtr store = automation::createObject(framework::HostNames::kShareProps);
    return store->call(QStringLiteral("GetProperty"),
                       {Arg::ref(processId), Arg::ref(propertyName)});
}

QString GetPropsString()
{
    return GetShareProp(framework::HostNames::kPropsStringProperty).toString();
}

QString GetPropsValue(const QString &name)
{
    QString props;
    try {
        props = GetPropsString();
    } catch (...) {
        // An unreadable property string counts as none.
    }
    try {
        return props.isEmpty() ? installationLanguage() : entryValue(props, name);
    } catch (...) {
        return {};
    }
}

automation::ObjectPtr GetLoginObject()
{
    return GetShareProp(framework::HostNames::kLoginProperty).toObject();
}

}  // namespace nivlo::login::MMTS
