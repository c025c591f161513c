// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QSize>
#include <QString>

#include <optional>

// What the component remembers on this machine for each user of the ledger,
// in QSettings under kOrganization and kApplication: the size the user last
// gave a window, and whether the user searches with fuzzy pinyin (the window
// and the completer alike). The user is the login's "User" entry of the
// property string, else its "UserID" or "UserName"; without any of them
// nothing is remembered.
namespace nivlo::dialogs::UserSettings {

inline const QString kOrganization = QStringLiteral("Nivlo");
inline const QString kApplication = QStringLiteral("ExpView");

std::optional<QSize> windowSize(const QString &window);
void setWindowSize(const QString &window, const QSize &size);

// False until the user turns it on.
bool fuzzyPinyin();
void setFuzzyPinyin(bool on);

}  // namespace nivlo::dialogs::UserSettings
