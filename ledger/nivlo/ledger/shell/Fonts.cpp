// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/shell/Fonts.h"

#include <QFontDatabase>
#include <QWidget>

namespace nivlo::ledger::shell {

namespace {

// The first of the candidates that is installed, else the first family that
// can write the script, else the system's font of that kind.
QString installedFamily(const QStringList &candidates,
                        QFontDatabase::WritingSystem script,
                        QFontDatabase::SystemFont kind)
{
    // Only families that Qt reports for the script are considered. An installed candidate that is
    // not reported for it is passed over; Any lists every family.
    const QStringList installed = QFontDatabase::families(script);
    for (const QString &candidate : candidates) {
        if (installed.contains(candidate, Qt::CaseInsensitive))
            return candidate;
    }
    // With Any, the first family would be an arbitrary one, perhaps a symbol font, so that case
    // goes on to the system font.
    if (script != QFontDatabase::Any && !installed.isEmpty())
        return installed.first();
    return QFontDatabase::systemFont(kind).family();
}

QString chineseFamily(QFontDatabase::WritingSystem script)
{
    // Every script other than TraditionalChinese gets the simplified candidates. The order is the
    // preference: with both SimSun and Noto Sans CJK SC installed, SimSun is taken.
    const QStringList candidates =
        script == QFontDatabase::TraditionalChinese
            ? QStringList{QStringLiteral("PMingLiU"), QStringLiteral("Noto Sans CJK TC"),
                          QStringLiteral("AR PL UMing TW"), QStringLiteral("WenQuanYi Micro Hei")}
            : QStringList{QStringLiteral("SimSun"), QStringLiteral("Noto Sans CJK SC"),
                          QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Micro Hei")};
    return installedFamily(candidates, script, QFontDatabase::GeneralFont);
}

}  // namespace

LanguageFont fontOfLanguage(Language language)
{
    switch (language) {
        case Language::SimplifiedChinese:
            return {{chineseFamily(QFontDatabase::SimplifiedChinese)}, Charset::kGb2312};
        case Language::TraditionalChinese:
            return {{chineseFamily(QFontDatabase::TraditionalChinese)}, Charset::kBig5};
        case Language::English:
            break;
    }
    // English windows still show Chinese data: a Chinese face stands behind.
    const QString latin =
        installedFamily({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                         QStringLiteral("Noto Sans")},
                        QFontDatabase::Any, QFontDatabase::GeneralFont);
    // The order matters: Qt takes a glyph from the first family that has it, so Latin text uses
    // the Latin face and Chinese characters fall through to the second.
    return {{latin, chineseFamily(QFontDatabase::SimplifiedChinese)}, Charset::kAnsi};
}

QFont listingFont()
{
    QFont font(installedFamily(
        {QStringLiteral("WenQuanYi Micro Hei Mono"), QStringLiteral("Noto Sans Mono CJK SC"),
         QStringLiteral("DejaVu Sans Mono")},
        QFontDatabase::Any, QFontDatabase::FixedFont));
    // The fixed-width family stays first and the Chinese one only fills in missing glyphs, as when
    // DejaVu Sans Mono was chosen.
    font.setFamilies({font.family(), chineseFamily(QFontDatabase::SimplifiedChinese)});
    // The hint steers Qt to another fixed-width font should the named families not be available.
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(10);
    return font;
}

void applyFontFamilies(QWidget *window, const QStringList &families)
{
    // findChildren searches all levels but leaves out the window itself, which is why it is added.
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *widget : widgets) {
        // Starting from the widget's own font keeps its size, weight and style; only the families
        // are replaced.
        QFont font = widget->font();
        font.setFamilies(families);
        widget->setFont(font);
    }
}

}  // namespace nivlo::ledger::shell
