// The login's shared properties: the property string with its entries, and
// the host's login object.
#include "login/MMTS.h"

#include "login/ModuleState.h"
#include "platform/automation/Registry.h"
#include "platform/framework/HostNames.h"
#include "platform/os/ProcessId.h"

namespace nivlo::MMTS {

using automation::Arg;
using automation::Variant;

namespace {

// The value of the first "name=" in the property string, up to the next ";"
// or the end. The name may begin anywhere, also inside another entry.
QString entryValue(const QString &props, const QString &name)
{
    const QString marker = name + u'=';
    const qsizetype found = props.indexOf(marker, 0, Qt::CaseInsensitive);
    if (found < 0)
        return {};
    const qsizetype start = found + marker.size();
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
    const automation::ObjectPtr store = automation::CreateObject(HostNames::ShareProps);
    return store->call(QStringLiteral("GetProperty"),
                       {Arg::ref(processId), Arg::ref(propertyName)});
}

QString GetPropsString()
{
    return GetShareProp(HostNames::PropsStringProperty).toString();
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
    return GetShareProp(HostNames::LoginProperty).toObject();
}

}  // namespace nivlo::MMTS
