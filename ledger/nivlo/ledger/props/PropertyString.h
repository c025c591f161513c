// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace nivlo::ledger::props {

// The login's property string: ";"-separated name=value entries such as
// "User=wang;Language=CHS;Library=/home/wang/ledger.sqlite". A value that
// holds ";", "=" or "%" has them written as %3B, %3D and %25, so that any
// path fits, a reader that splits at ";" never cuts a value short, and no
// value (a user name "Language=EN") reads as an entry of its own.
namespace PropertyString {

inline const QString kUser = QStringLiteral("User");
inline const QString kLanguage = QStringLiteral("Language");
inline const QString kLibrary = QStringLiteral("Library");

using Entries = std::vector<std::pair<QString, QString>>;

QString build(const Entries &entries);
// The value of the first entry of that name (matched without regard to
// case), decoded; empty when there is none.
QString value(const QString &propertyString, const QString &name);

}  // namespace PropertyString

}  // namespace nivlo::ledger::props
