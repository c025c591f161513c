#include "nivlo/ledger/props/PropertyString.h"

#include <QStringList>

namespace nivlo::ledger::props::PropertyString {

namespace {

QString encoded(QString value)
{
    return value.replace(QLatin1Char('%'), QLatin1String("%25"))
        .replace(QLatin1Char(';'), QLatin1String("%3B"));
}

QString decoded(QString value)
{
    return value.replace(QLatin1String("%3B"), QLatin1String(";"), Qt::CaseInsensitive)
        .replace(QLatin1String("%25"), QLatin1String("%"));
}

}  // namespace

QString build(const Entries &entries)
{
    QStringList parts;
    for (const auto &[name, value] : entries)
        parts.append(name + QLatin1Char('=') + encoded(value));
    return parts.join(QLatin1Char(';'));
}

QString value(const QString &propertyString, const QString &name)
{
    for (const QStringView entry : QStringView(propertyString).split(QLatin1Char(';'))) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        if (equals >= 0 && entry.left(equals).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return decoded(entry.mid(equals + 1).toString());
    }
    return {};
}

}  // namespace nivlo::ledger::props::PropertyString
