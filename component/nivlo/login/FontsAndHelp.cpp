// SPDX-License-Identifier: Apache-2.0
// The fonts that the host assigns to the login language, and F1 help.
#include "nivlo/login/MMTS.h"

#include "nivlo/login/ModuleState.h"
#include "nivlo/framework/RecordFields.h"
#include "nivlo/ui/WidgetObject.h"

namespace nivlo::login::MMTS {

using automation::Arg;
using automation::Variant;

namespace {

// Passes font and help requests to the host's font loader and help tool, both held in the module
// state. The font calls first settle the login language, which is remembered there after the first
// non-empty read, and hand it to the loader. MMTS::Unload resets that state, so the next font call
// reads the language again.
constexpr qint32 kF1 = 112;

// The login language for fonts, read while it is still unknown (empty).
QString fontLanguage(const QString &entryName)
{
    // The first non-empty answer serves both callers, whichever entry name they pass. Their
    // spellings "LANGUAGE" and "Language" find the same entry, since GetPropsValue matches names
    // without regard to case.
    QString &language = moduleState().fontLanguage;
    if (language.isEmpty())
        language = GetPropsValue(entryName);
    return language;
}

std::shared_ptr<framework::RecordFields> fontProperties()
{
    Variant language(fontLanguage(QStringLiteral("LANGUAGE")));
    return moduleState()
        .fontLoader.get()
        ->call(QStringLiteral("GetQ7FontProps"), {Arg::ref(language)})
        .toObjectOf<framework::RecordFields>();
}

}  // namespace

void SetFormFont(QWidget *form)
{
    Variant language(fontLanguage(QStringLiteral("Language")));
    Variant formObject = ui::widgetToVariant(form);
    moduleState().fontLoader.get()->call(QStringLiteral("SetFrmFont"),
                                         {Arg::ref(formObject), Arg::ref(language)});
}

qint32 GetFontCharset()
{
    // The second argument is the fallback value, here charset 0.
    return fontProperties()->GetValue(QStringLiteral("Font.Charset"), qint32(0)).toInt32();
}

QString GetFontName()
{
    return fontProperties()
        ->GetValue(QStringLiteral("Font.Name"), QStringLiteral("宋体"))
        .toString();
}

bool HandleHelpKey(qint32 keyCode,
                   qint32 helpId,
                   const QString &firstText,
                   qint32 firstNumber,
                   const QString &secondText,
                   qint32 secondNumber)
{
    // Any other key returns false before the help tool is touched, so the caller can handle it
    // itself.
    if (keyCode != kF1)
        return false;
    Variant id(helpId), text1(firstText), number1(firstNumber), text2(secondText),
        number2(secondNumber);
    moduleState().helpTool.get()->call(QStringLiteral("ShowHELP"),
                                       {Arg::ref(id), qint16(0), Arg::ref(text1), Arg::ref(number1),
                                        Arg::ref(text2), Arg::ref(number2)});
    return true;
}

}  // namespace nivlo::login::MMTS
