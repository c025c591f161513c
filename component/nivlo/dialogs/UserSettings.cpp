// SPDX-License-Identifier: Apache-2.0
#include "nivlo/dialogs/UserSettings.h"

#include "nivlo/login/MMTS.h"

#include <QSettings>
#include <QUrl>

namespace nivlo::dialogs::UserSettings {

using namespace Qt::StringLiterals;

namespace {

// The user that the login's property string names; empty when it names
// none or cannot be read.
QString currentUser()
{
    QString props;
    try {
        props = login::MMTS::GetPropsString();
    } catch (...) {
        return {};
    }
    const QStringList entries = props.split(u';');
    for (const QLatin1StringView name : {"User"_L1, "UserID"_L1, "UserName"_L1}) {
        for (const QString &entry : entries) {
            const qsizetype equals = entry.indexOf(u'=');
            if (equals > 0 && entry.left(equals).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return entry.mid(equals + 1).trimmed();
        }
    }
    return {};
}

// The group of a user's settings of the search, beside those of each window.
const QString kSearch = QStringLiteral("search");

// The key of a user's setting; the user's name is encoded, so that a "/" in
// it opens no group of its own.
QString userKey(const QString &user, const QString &group, const char *setting)
{
    return QStringLiteral("users/%1/%2/%3")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(user)), group,
             QString::fromLatin1(setting));
}

}  // namespace

std::optional<QSize> windowSize(const QString &window)
{
    const QString user = currentUser();
    if (user.isEmpty())
        return std::nullopt;
    const QSize size =
        QSettings(kOrganization, kApplication).value(userKey(user, window, "size")).toSize();
    if (!size.isValid())
        return std::nullopt;
    return size;
}

void setWindowSize(const QString &window, const QSize &size)
{
    const QString user = currentUser();
    if (!user.isEmpty())
        QSettings(kOrganization, kApplication).setValue(userKey(user, window, "size"), size);
}

bool fuzzyPinyin()
{
    const QString user = currentUser();
    return !user.isEmpty() && QSettings(kOrganization, kApplication)
                                  .value(userKey(user, kSearch, "fuzzyPinyin"), false)
                                  .toBool();
}

void setFuzzyPinyin(bool on)
{
    const QString user = currentUser();
    if (!user.isEmpty())
        QSettings(kOrganization, kApplication).setValue(userKey(user, kSearch, "fuzzyPinyin"), on);
}

}  // namespace nivlo::dialogs::UserSettings
