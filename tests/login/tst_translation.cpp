// SPDX-License-Identifier: Apache-2.0
#include "tests/login/FakeLoginHost.h"

using namespace nivlo;
using namespace nivlo::testing;
using automation::CallKind;
using automation::CurrentError;
using automation::Error;

namespace {

using Translation = FakeLoginHost;

// Checks how login::MMTS translates a text: blank texts return at once, then the login language is
// read, then the cache is consulted, and only then is the resource loader asked. The loader sees
// the text without its outer blanks and apostrophes, which are put back around the answer. If
// loading fails, the source text stands as its own translation. loadedKeys() lists the keys the
// loader was asked for, in call order, so that tests can tell a load from a cached answer. The
// last test covers the blank-cutting helper by itself.
QStringList loadedKeys(const CallLog &log)
{
    QStringList keys;
    for (const RecordedCall &call : log.of(QStringLiteral("LoadString")))
        keys << call.args[0].toString();
    return keys;
}

TEST_F(Translation, leavesEmptyAndBlankTextsAloneWithoutReadingTheLanguage)
{
    for (const QString &text : {QString(), QStringLiteral(" "), QStringLiteral("   ")})
        EXPECT_EQ(login::MMTS::TranslateText(text), text);
    EXPECT_TRUE(log->calls.empty());
    EXPECT_TRUE(log->created.empty());
}

TEST_F(Translation, leavesEveryTextAloneInSimplifiedChinese)
{
    // The language code is compared without regard to case.
    for (const char16_t *language : {u"CHS", u"chs", u"cHs"}) {
        propsString = QStringLiteral("UserID=16;Language=") + QString::fromUtf16(language);
        EXPECT_EQ(login::MMTS::TranslateText(QStringLiteral("保存")), QStringLiteral("保存"));
    }
    EXPECT_EQ(log->createdCount(framework::HostNames::kResLoader), 0);
    // Nothing was cached: in another language the text is loaded.
    propsString = QStringLiteral("Language=en");
    EXPECT_EQ(login::MMTS::TranslateText(QStringLiteral("保存")), QStringLiteral("EN(保存)"));
}

TEST_F(Translation, asksForTheBareTextAndPutsBlanksAndEnclosingApostrophesBack)
{
    struct Row
    {
        const char16_t *source;
        const char16_t *key;
        const char16_t *result;
    };
    // Row four traced: one leading and two trailing blanks come off, then both apostrophes, 保存 is
    // loaded, and all of it goes back around EN(保存). Blanks inside the apostrophes are lost, as
    // the last row shows, and an apostrophe within the text reaches the loader as a space.
    const Row rows[] = {
        {u"保存", u"保存", u"EN(保存)"},
        {u"  保存  ", u"保存", u"  EN(保存)  "},
        {u"'保存'", u"保存", u"'EN(保存)'"},
        {u" '保存'  ", u"保存", u" 'EN(保存)'  "},
        {u"'保存", u"保存", u"'EN(保存)"},
        {u"保'存", u"保 存", u"EN(保 存)"},  // an inner apostrophe is no quote
        {u"'", u"", u"'EN()'"},              // prefix and suffix both
        {u"' 保存 '", u"保存", u"'EN(保存)'"},
    };
    for (const Row &row : rows) {
        const QString source = QString::fromUtf16(row.source);
        SCOPED_TRACE(source.toStdString());
        // Leaves only this row's load in the log. Most rows share the key 保存 and still load once
        // each, so the cache must go by the source text as given, not by the bare key.
        log->calls.clear();
        EXPECT_EQ(login::MMTS::TranslateText(source), QString::fromUtf16(row.result));
        EXPECT_EQ(loadedKeys(*log), QStringList{QString::fromUtf16(row.key)});
    }
    // The log was last cleared for the final row, so this is that row's load.
    const RecordedCall load = log->of(QStringLiteral("LoadString")).front();
    EXPECT_EQ(load.argCount(), 1);
    EXPECT_TRUE(load.byRef[0]);
}

TEST_F(Translation, configuresOneLoaderWithTheFirstLanguageForGood)
{
    login::MMTS::TranslateText(QStringLiteral("保存"));
    // The loader was set up with "en" by the first call and is not set up again. The fake answers
    // alike in any language, so the recorded property writes below are what prove it.
    propsString = QStringLiteral("Language=cht");
    EXPECT_EQ(login::MMTS::TranslateText(QStringLiteral("删除")), QStringLiteral("EN(删除)"));

    EXPECT_EQ(log->createdCount(framework::HostNames::kResLoader), 1);
    std::vector<std::pair<QString, QString>> puts;
    // Keeps the order of the writes: the base name is set before the language.
    for (const RecordedCall &call : log->calls)
        if (call.kind == CallKind::PropertyPut)
            puts.emplace_back(call.member, call.args[0].toString());
    EXPECT_EQ(puts, (std::vector<std::pair<QString, QString>>{
                        {QStringLiteral("ResFileBaseName"), QStringLiteral("ebo")},
                        {QStringLiteral("LanguageID"), QStringLiteral("en")}}));
}

TEST_F(Translation, withoutLanguageEntryTranslatesWithAnEmptyLanguage)
{
    propsString = QStringLiteral("UserID=16;AcctDB=demo");
    EXPECT_EQ(login::MMTS::TranslateText(QStringLiteral("保存")), QStringLiteral("EN(保存)"));
    // The empty language is still written to the loader, not skipped, and it does not count as
    // simplified Chinese.
    ASSERT_EQ(log->count(QStringLiteral("LanguageID")), 1);
    EXPECT_EQ(log->of(QStringLiteral("LanguageID"))[0].args[0].toString(), QString());
}

TEST_F(Translation, answersFromTheCacheButReadsTheLanguageEveryTime)
{
    login::MMTS::TranslateText(QStringLiteral("保存"));
    EXPECT_EQ(login::MMTS::TranslateText(QStringLiteral("保存")), QStringLiteral("EN(保存)"));
    EXPECT_EQ(log->count(QStringLiteral("LoadString")), 1);
    // The second call is answered from the cache, yet it has read the language first.
    EXPECT_EQ(log->count(QStringLiteral("GetProperty")), 2);
}

TEST_F(Translation, reloadAsksAgainAndReplacesTheCachedResult)
{
    int loads = 0;
    resLoader.on(QStringLiteral("LoadString"),
                 [&loads](Args &) { return Variant(QStringLiteral("Save %1").arg(++loads)); });
    // Caches "Save 1". The forced reload then gets "Save 2" and overwrites it, so the third call
    // returns "Save 2" without a third load.
    login::MMTS::TranslateText(QStringLiteral("保存"));
    EXPECT_EQ(login::MMTS::TranslateText(QStringLiteral("保存"), true), QStringLiteral("Save 2"));
    EXPECT_EQ(login::MMTS::TranslateText(QStringLiteral("保存")), QStringLiteral("Save 2"));
    EXPECT_EQ(loads, 2);
}

TEST_F(Translation, anEmptyTranslationCountsAsNotCached)
{
    // One answer per expected load; takeFirst() needs a non-empty list, so a third load has
    // nothing to take.
    QStringList answers{QString(), QStringLiteral("Save")};
    resLoader.on(QStringLiteral("LoadString"),
                 [&answers](Args &) { return Variant(answers.takeFirst()); });
    EXPECT_EQ(login::MMTS::TranslateText(QStringLiteral("保存")), QString());
    EXPECT_EQ(login::MMTS::TranslateText(QStringLiteral("保存")), QStringLiteral("Save"));
    EXPECT_EQ(log->count(QStringLiteral("LoadString")), 2);
}

TEST_F(Translation, aLoaderThatCannotBeCreatedLeavesTextsAsTheirOwnTranslation)
{
    resLoader.failCreation();
    EXPECT_EQ(login::MMTS::TranslateText(QStringLiteral("保存")), QStringLiteral("保存"));
    EXPECT_EQ(login::MMTS::TranslateText(QStringLiteral(" 删除 ")), QStringLiteral(" 删除 "));

    // The loader can be created from here on, but both texts were cached as their own translation
    // and do not try again; the creation count stays 0. Only a text not seen before, 退出, creates
    // the loader and is translated, so the failure sticks to the texts and not to the loader.
    resLoader.failCreation(false);
    EXPECT_EQ(login::MMTS::TranslateText(QStringLiteral("保存")), QStringLiteral("保存"));
    EXPECT_EQ(login::MMTS::TranslateText(QStringLiteral(" 删除 ")), QStringLiteral(" 删除 "));
    EXPECT_EQ(log->createdCount(framework::HostNames::kResLoader), 0);
    EXPECT_EQ(login::MMTS::TranslateText(QStringLiteral("退出")), QStringLiteral("EN(退出)"));
}

TEST_F(Translation, aFailingOrUnusableAnswerGivesTheSourceOnce)
{
    // Three answers that cannot serve as text: a raised error, a null and an object.
    const std::vector<std::pair<const char *, RecordingObject::Handler>> loaders = {
        {"raises", [](Args &) -> Variant { throw Error(5, QStringLiteral("Loader"), {}); }},
        {"null", [](Args &) { return Variant::null(); }},
        {"object", [](Args &) { return Variant(automation::createObject(kLoginName)); }},
    };
    for (const auto &[name, loader] : loaders) {
        SCOPED_TRACE(name);
        // Empties the cache; otherwise the source text cached for the first loader would answer
        // for the next ones and LoadString would not be called.
        fresh();
        log->calls.clear();
        resLoader.on(QStringLiteral("LoadString"), loader);
        EXPECT_EQ(login::MMTS::TranslateText(QStringLiteral("保存")), QStringLiteral("保存"));
        EXPECT_EQ(login::MMTS::TranslateText(QStringLiteral("保存")), QStringLiteral("保存"));
        // The second call found the source text in the cache, so a failed load is not repeated.
        EXPECT_EQ(log->count(QStringLiteral("LoadString")), 1);
    }
}

TEST_F(Translation, keepsTheCallersPendingError)
{
    const Error pending(3021, QStringLiteral("frmNivlo.cmdSave"), QStringLiteral("记录不存在"),
                        QStringLiteral("gl.chm"), 4711);
    // Loads 保存 normally and fails for any other text. It both sets the current error and throws,
    // so the caller's error has to survive being overwritten as well as the exception.
    resLoader.on(QStringLiteral("LoadString"), [](Args &args) -> Variant {
        if (args[0].value().toString() == QStringLiteral("保存"))
            return QStringLiteral("Save");
        CurrentError::set(Error(7, QStringLiteral("Loader"), QStringLiteral("out of memory")));
        throw Error(7, QStringLiteral("Loader"), QStringLiteral("out of memory"));
    });
    // The rounds cover a load, a cached answer and a failing load.
    for (const QString &text :
         {QStringLiteral("保存"), QStringLiteral("保存"), QStringLiteral("删除")}) {
        // Set anew in each round, so that a loss in one round does not spoil the next.
        CurrentError::set(pending);
        login::MMTS::TranslateText(text);
        EXPECT_EQ(CurrentError::get(), pending) << text.toStdString();
    }
    // The reverse case: with no error pending, a failing load must not leave its own behind.
    CurrentError::clear();
    login::MMTS::TranslateText(QStringLiteral("退出"));
    EXPECT_FALSE(CurrentError::get().isSet());
}

TEST(CountEdgeBlanks, countsAndCutsTheBlanksOfOneEdge)
{
    struct Row
    {
        const char16_t *text;
        bool leading;
        qint32 count;
        const char16_t *rest;
    };
    // A text of blanks only is cut away whole from either edge. Otherwise one edge is cut and the
    // rest stays: "  保 存 " loses two blanks in front but keeps the inner and the trailing one.
    const Row rows[] = {
        {u"保存", true, 0, u"保存"},
        {u"保存", false, 0, u"保存"},
        {u"   ", true, 3, u""},
        {u"   ", false, 3, u""},
        {u"  保 存 ", true, 2, u"保 存 "},
        {u"  保 存 ", false, 1, u"  保 存"},
        {u"\t保存", true, 0, u"\t保存"},  // only the space is a blank
        {u"", true, 0, u""},
    };
    for (const Row &row : rows) {
        QString text = QString::fromUtf16(row.text);
        SCOPED_TRACE(text.toStdString() + (row.leading ? " leading" : " trailing"));
        EXPECT_EQ(login::MMTS::CountEdgeBlanks(text, row.leading), row.count);
        // The text is passed by reference and shortened in place; the return value says how many
        // blanks to put back.
        EXPECT_EQ(text, QString::fromUtf16(row.rest));
    }
}

}  // namespace
