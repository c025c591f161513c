// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/shell/FontLoader.h"
#include "nivlo/automation/Error.h"
#include "nivlo/framework/RecordFields.h"
#include "nivlo/ui/WidgetObject.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRawFont>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace nivlo;
using automation::Arg;
using automation::Variant;

namespace {

// Calls the font loader by name, with arguments by reference, and checks the face and charset it
// picks for a language and what it does to a form. fontProps() reads the choice back from the
// returned record; the form test takes that face as its expected value, so no font name is written
// down here. writesChinese() judges a family by its glyphs, not its name.
struct FontProps
{
    QString name;
    qint32 charset;
};

FontProps fontProps(const QString &language)
{
    Variant byRef = language;
    const auto props = std::make_shared<ledger::shell::FontLoader>()
                           ->call(QStringLiteral("GetQ7FontProps"), {Arg::ref(byRef)})
                           .toObjectOf<framework::RecordFields>();
    // The fallback charset is -1 because 0 is a valid answer, the one expected for EN; a missing
    // field must not pass for it.
    return {props->GetValue(QStringLiteral("Font.Name"), QString()).toString(),
            props->GetValue(QStringLiteral("Font.Charset"), qint32(-1)).toInt32()};
}

bool writesChinese(const QString &family)
{
    // QRawFont looks into one physical font, without the substitution from other families that
    // drawing text would bring in.
    return QRawFont::fromFont(QFont(family)).supportsCharacter(QChar(0x51ED));  // 凭
}

TEST(FontLoader, givesEachLanguageAnInstalledFaceAndItsCharset)
{
    // Lower case must work too, and an empty or unknown language is expected to get the same
    // charset as CHS, 134.
    const struct
    {
        QString language;
        qint32 charset;
        bool chineseFace;
    } cases[] = {{QStringLiteral("CHS"), 134, true},
                 {QStringLiteral("cht"), 136, true},
                 {QStringLiteral("EN"), 0, false},
                 {QString(), 134, true},
                 {QStringLiteral("xx"), 134, true}};
    const QStringList installed = QFontDatabase::families();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language.toStdString());
        const FontProps props = fontProps(c.language);
        EXPECT_EQ(props.charset, c.charset);
        EXPECT_TRUE(installed.contains(props.name, Qt::CaseInsensitive))
            << props.name.toStdString();
        // Nothing is asserted for EN, whose face may or may not have Chinese glyphs.
        if (c.chineseFace) {
            EXPECT_TRUE(writesChinese(props.name)) << props.name.toStdString();
        }
    }
}

TEST(FontLoader, setsTheFaceOnTheFormAndEveryControlKeepingTheirSizes)
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *label = new QLabel(QStringLiteral("代码："));
    auto *group = new QGroupBox(QStringLiteral("摘要类别"));
    // Nested in the group, so the face must reach a grandchild of the form and not just its direct
    // children.
    auto *edit = new QLineEdit(group);
    QFont small = edit->font();
    // A size set on the control itself, which the change of face must leave at 9 points.
    small.setPointSizeF(9);
    edit->setFont(small);
    layout->addWidget(label);
    layout->addWidget(group);

    // Both passes use the same form, so the second has to replace the face that the first one set.
    for (const QString &language : {QStringLiteral("CHT"), QStringLiteral("EN")}) {
        SCOPED_TRACE(language.toStdString());
        Variant formRef = ui::widgetToVariant(&form);
        Variant languageRef = language;
        std::make_shared<ledger::shell::FontLoader>()->call(
            QStringLiteral("SetFrmFont"), {Arg::ref(formRef), Arg::ref(languageRef)});
        const QString face = fontProps(language).name;
        for (QWidget *widget : {&form, static_cast<QWidget *>(label), static_cast<QWidget *>(group),
                                static_cast<QWidget *>(edit)})
            EXPECT_EQ(widget->font().family(), face) << widget->metaObject()->className();
        EXPECT_EQ(edit->font().pointSizeF(), 9.0);
        // Every language's windows can show the Chinese data they list.
        const QStringList families = label->font().families();
        // One family of the list is enough: a face without Chinese glyphs passes if a later family
        // in the list has them.
        EXPECT_TRUE(std::any_of(families.begin(), families.end(), writesChinese));
    }
}

TEST(FontLoader, refusesAFormThatIsGone)
{
    auto *widget = new QWidget;
    Variant formRef = ui::widgetToVariant(widget);
    // formRef is made while the widget lives and used after its deletion, which is the state the
    // loader has to detect.
    delete widget;
    Variant languageRef = QStringLiteral("CHS");
    try {
        std::make_shared<ledger::shell::FontLoader>()->call(
            QStringLiteral("SetFrmFont"), {Arg::ref(formRef), Arg::ref(languageRef)});
        FAIL() << "no error raised";
    } catch (const automation::Error &error) {
        EXPECT_EQ(error.number(), automation::ErrorCode::ObjectRequired);
    }
}

}  // namespace
