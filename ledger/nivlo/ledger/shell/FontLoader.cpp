// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/shell/FontLoader.h"

#include "nivlo/ledger/shell/Fonts.h"
#include "nivlo/automation/Error.h"
#include "nivlo/framework/RecordFields.h"
#include "nivlo/ui/WidgetObject.h"

namespace nivlo::ledger::shell {

using automation::Args;
using automation::Variant;

namespace {

// Gives hosts the fonts that suit a language code, either applied to a whole form or described as
// a record of properties. Both members resolve the code here, so they agree on the language,
// including the fallback for a code that languageOfCode does not know.
LanguageFont fontOfCode(const Variant &code)
{
    return fontOfLanguage(languageOfCode(code.toString()).value_or(Language::SimplifiedChinese));
}

QWidget &formOf(const Variant &form)
{
    // The host's object can outlive its widget, so the pointer is tested before it becomes a
    // reference.
    QWidget *widget = form.toObjectOf<ui::WidgetObject>()->widget();
    if (!widget)
        throw automation::Error(automation::ErrorCode::ObjectRequired,
                                QStringLiteral("FrmResLoader.SetFrmFont"),
                                QStringLiteral("The form no longer exists"));
    return *widget;
}

}  // namespace

const automation::MemberTable<FontLoader> &FontLoader::members()
{
    static const auto kTable =
        automation::MemberTable<FontLoader>()
            .method(QStringLiteral("SetFrmFont"), 2, 2,
                    [](FontLoader &, Args &args) {
                        // Both arguments are evaluated before applyFontFamilies starts, so a form
                        // that is gone raises before any font has changed.
                        applyFontFamilies(&formOf(args[0].value()),
                                          fontOfCode(args[1].value()).families);
                        return Variant();
                    })
            .method(QStringLiteral("GetQ7FontProps"), 1, 1, [](FontLoader &, Args &args) {
                const LanguageFont font = fontOfCode(args[0].value());
                auto props = std::make_shared<framework::RecordFields>();
                props->SetValue(QStringLiteral("Font.Name"), font.face());
                props->SetValue(QStringLiteral("Font.Charset"), font.charset);
                return Variant(props);
            });
    return kTable;
}

}  // namespace nivlo::ledger::shell
