// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/automation/Object.h"

#include <QString>

class QWidget;

// Login context and localization: the login's property string and language,
// translation of the component's Chinese source texts, the language's fonts,
// F1 help and the host's login object. Module state (language information,
// resource loader, translation cache, font language, font loader, help tool)
// comes into being at first use and lives while the component is loaded.
namespace nivlo::login::MMTS {

automation::Variant GetShareProp(const QString &name);
QString GetPropsString();
QString GetPropsValue(const QString &name);
QString TranslateText(const QString &source, bool reload = false);
qint32 CountEdgeBlanks(QString &text, bool leading);
void SetFormFont(QWidget *form);
qint32 GetFontCharset();
QString GetFontName();
bool HandleHelpKey(qint32 keyCode,
                   qint32 helpId,
                   const QString &firstText,
                   qint32 firstNumber,
                   const QString &secondText,
                   qint32 secondNumber);
automation::ObjectPtr GetLoginObject();

// Drops the module state, as unloading the component from the process does.
void Unload();

}  // namespace nivlo::login::MMTS
