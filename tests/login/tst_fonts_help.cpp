// SPDX-License-Identifier: Apache-2.0
#include "tests/login/FakeLoginHost.h"

#include "nivlo/framework/RecordFields.h"
#include "nivlo/ui/WidgetObject.h"

#include <QWidget>

using namespace nivlo;
using namespace nivlo::testing;
using automation::Error;

namespace {

// Drives the font and help-key functions of login::MMTS and checks them through the call log that
// the fakes share. The fixture lets the font loader answer with one record that a test can fill,
// and languagesGiven() reads back which language reached the loader. MMTS keeps its loader and a
// known language between calls, so the counts below hold only because the base fixture unloads it
// around each test. The help-key tests need no font answers and use the plain fake host.
class Fonts : public FakeLoginHost
{
protected:
    Fonts()
    {
        fontLoader.on(QStringLiteral("GetQ7FontProps"),
                      [this](Args &) { return Variant(fontProps); });
    }

    // The handler hands out this same record at each call, so a value set in mid-test shows in the
    // next read; while it is empty, the defaults apply.
    std::shared_ptr<framework::RecordFields> fontProps =
        std::make_shared<framework::RecordFields>();

    // Relies on the language being the last argument of both SetFrmFont and GetQ7FontProps, which
    // lets one list cover the two kinds of call in order.
    std::vector<QString> languagesGiven() const
    {
        std::vector<QString> languages;
        for (const RecordedCall &call : log->calls)
            if (call.object == framework::HostNames::kFontLoader)
                languages.push_back(call.args.back().toString());
        return languages;
    }
};

TEST_F(Fonts, handsTheFormAndTheLanguageToTheFontLoaderByReference)
{
    QWidget form;
    login::MMTS::SetFormFont(&form);

    const auto calls = log->of(QStringLiteral("SetFrmFont"));
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].argCount(), 2);
    // The form arrives wrapped in an automation object, so identity is checked on the widget
    // inside.
    const auto formObject = calls[0].args[0].toObjectOf<ui::WidgetObject>();
    EXPECT_EQ(formObject->widget(), &form);
    EXPECT_EQ(calls[0].args[1].toString(), QStringLiteral("en"));
    EXPECT_EQ(calls[0].byRef, (std::vector<bool>{true, true}));
}

TEST_F(Fonts, readsTheFontPropertiesOfTheLanguageWithDefaults)
{
    EXPECT_EQ(login::MMTS::GetFontName(), QStringLiteral("宋体"));
    EXPECT_EQ(login::MMTS::GetFontCharset(), 0);

    fontProps->SetValue(QStringLiteral("Font.Name"), QStringLiteral("Tahoma"));
    // Stored as text but returned as a number: "136" becomes 136.
    fontProps->SetValue(QStringLiteral("Font.Charset"), QStringLiteral("136"));
    EXPECT_EQ(login::MMTS::GetFontName(), QStringLiteral("Tahoma"));
    EXPECT_EQ(login::MMTS::GetFontCharset(), 136);

    // Two getters called twice give four reads, so the font properties are not cached, unlike the
    // language.
    const auto reads = log->of(QStringLiteral("GetQ7FontProps"));
    ASSERT_EQ(reads.size(), 4u);
    EXPECT_EQ(reads[0].argCount(), 1);
    EXPECT_TRUE(reads[0].byRef[0]);
}

TEST_F(Fonts, readTheLanguageOnceKnownWithOneLoader)
{
    QWidget form;
    login::MMTS::SetFormFont(&form);
    login::MMTS::GetFontCharset();
    // Comes too late: "en" was kept at the first call, so all three loader calls still get it.
    propsString = QStringLiteral("Language=cht");
    login::MMTS::GetFontName();

    EXPECT_EQ(log->count(QStringLiteral("GetProperty")), 1);
    EXPECT_EQ(log->createdCount(framework::HostNames::kFontLoader), 1);
    EXPECT_EQ(languagesGiven(), (std::vector<QString>(3, QStringLiteral("en"))));
}

TEST_F(Fonts, rereadAnEmptyLanguageAtEveryOperation)
{
    propsString = QStringLiteral("UserID=16");
    QWidget form;
    login::MMTS::SetFormFont(&form);
    login::MMTS::GetFontName();
    EXPECT_EQ(log->count(QStringLiteral("GetProperty")), 2);
    EXPECT_EQ(languagesGiven(), (std::vector<QString>(2, QString())));

    // An empty language is not kept, so the third operation reads the store again and finds "cht".
    // The fourth uses that value, which leaves the count at 3.
    propsString = QStringLiteral("UserID=16;Language=cht");
    login::MMTS::GetFontCharset();
    login::MMTS::GetFontCharset();
    EXPECT_EQ(log->count(QStringLiteral("GetProperty")), 3);
    EXPECT_EQ(languagesGiven().back(), QStringLiteral("cht"));
}

TEST_F(Fonts, passErrorsOn)
{
    // Text in place of a property record raises instead of falling back to the default font name.
    fontLoader.returns(QStringLiteral("GetQ7FontProps"), QStringLiteral("Tahoma"));
    EXPECT_THROW(login::MMTS::GetFontName(), Error);

    fontLoader.failCreation();
    // Drops the loader made above; otherwise it would be reused and the failing creation never
    // tried.
    login::MMTS::Unload();
    QWidget form;
    EXPECT_THROW(login::MMTS::SetFormFont(&form), Error);
}

using HelpKey = FakeLoginHost;

TEST_F(HelpKey, onlyF1ShowsHelpThroughOneHelpTool)
{
    for (qint32 key : {113, 27, 13, 0})
        EXPECT_FALSE(login::MMTS::HandleHelpKey(key, 120062, {}, 0, {}, 0)) << key;
    EXPECT_TRUE(log->calls.empty());
    EXPECT_EQ(log->createdCount(framework::HostNames::kHelpTool), 0);

    EXPECT_TRUE(login::MMTS::HandleHelpKey(112, 120062, QString(), 0, QString(), 0));
    EXPECT_TRUE(
        login::MMTS::HandleHelpKey(112, 120062, QStringLiteral("a"), 1, QStringLiteral("b"), 2));
    EXPECT_EQ(log->createdCount(framework::HostNames::kHelpTool), 1);

    const auto shows = log->of(QStringLiteral("ShowHELP"));
    ASSERT_EQ(shows.size(), 2u);
    const RecordedCall &show = shows[1];
    ASSERT_EQ(show.argCount(), 6);
    EXPECT_EQ(show.args[0].toInt32(), 120062);
    // The second argument is a 16-bit zero that the caller does not supply. It alone goes by
    // value, hence the single false in byRef; the caller's five values fill the other places in
    // order.
    EXPECT_EQ(show.args[1].type(), Variant::Type::Int16);
    EXPECT_EQ(show.args[1].toInt32(), 0);
    EXPECT_EQ(show.args[2].toString(), QStringLiteral("a"));
    EXPECT_EQ(show.args[3].toInt32(), 1);
    EXPECT_EQ(show.args[4].toString(), QStringLiteral("b"));
    EXPECT_EQ(show.args[5].toInt32(), 2);
    EXPECT_EQ(show.byRef, (std::vector<bool>{true, false, true, true, true, true}));
}

}  // namespace
