// SPDX-License-Identifier: Apache-2.0
// The login of the reference host that the program and every ledger client
// use: what it registers and publishes, and what it leaves when it fails.
#include "nivlo/automation/Error.h"
#include "nivlo/automation/Registry.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/ledger/HostLogin.h"
#include "nivlo/ledger/props/PropertyStore.h"
#include "nivlo/ledger/props/PropertyString.h"
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/ledger/tasks/LoginObject.h"
#include "tests/support/ScopedEnvironment.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nivlo;
using namespace nivlo::ledger;
using namespace nivlo::ledger::props;
using namespace nivlo::ledger::storage;

namespace {

// Logs in by constructing a HostLogin inside a block and reads the effect back from the
// PropertyStore that the whole process shares. Leaving the block destroys the login, so the checks
// inside it describe a live login and those after it what remains. The tests make their library in
// a temporary folder first, because a login opens a library that must already exist, and call
// closeLibraries before that folder is removed at the end of the scope.
QString published(const QString &property)
{
    return PropertyStore::instance().own(property).toString();
}

TEST(HostLogin, registersTheHostAndPublishesTheLoginForThisProcessUntilItEnds)
{
    QTemporaryDir folder;
    // The semicolon also separates the entries of the published string, so this path comes back
    // whole only if it is escaped on writing and unescaped on reading.
    const QString location = folder.filePath(QStringLiteral("a;b.sqlite"));
    createLibrary(location, Opening::NewStandard);
    registerReferenceHost(QStringLiteral("EN"));
    PropertyStore &store = PropertyStore::instance();
    {
        HostLogin login(QStringLiteral("wang"), QStringLiteral("EN"), location);
        const QString props = published(framework::HostNames::kPropsStringProperty);
        EXPECT_EQ(PropertyString::value(props, PropertyString::kUser), QStringLiteral("wang"));
        EXPECT_EQ(PropertyString::value(props, PropertyString::kLanguage), QStringLiteral("EN"));
        EXPECT_EQ(PropertyString::value(props, PropertyString::kLibrary), location);
        // User, language and library give one equals sign each. A fourth would mean an extra entry
        // or an unescaped sign inside a value.
        EXPECT_EQ(props.count(QLatin1Char('=')), 3) << "user, language and library only";
        EXPECT_EQ(store.own(framework::HostNames::kLoginProperty).toObject(), login.loginObject());
        // This compares pointers: opening the same location again must hand back the storage the
        // login already holds, not a second one.
        EXPECT_EQ(login.library(), openLibrary(location));
        for (const QString &name :
             {framework::HostNames::kExpInfo, framework::HostNames::kExpGroupInfo,
              framework::HostNames::kExpUpdate, framework::HostNames::kExpGroupUpdate,
              framework::HostNames::kExpPicks, framework::HostNames::kGLData,
              framework::HostNames::kShareProps, framework::HostNames::kLangInfo,
              framework::HostNames::kResLoader, framework::HostNames::kFontLoader,
              framework::HostNames::kHelpTool, framework::HostNames::kNotation})
            EXPECT_TRUE(automation::Registry::global().contains(name)) << name.toStdString();
    }
    // The store outlives the login, so a value left in it would still name a library and an object
    // that are no longer logged in.
    EXPECT_TRUE(store.own(framework::HostNames::kPropsStringProperty).isEmpty());
    EXPECT_TRUE(store.own(framework::HostNames::kLoginProperty).isEmpty());
    closeLibraries();
}

TEST(HostLogin, aRelativeLocationIsPublishedAsTheLibraryItOpened)
{
    QTemporaryDir folder;
    createLibrary(folder.filePath(QStringLiteral("books.sqlite")), Opening::NewEmpty);
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    {
        // There is no folder named sub, so the path has to be reduced by its text:
        // ./sub/../books.sqlite becomes books.sqlite in the current folder.
        HostLogin login(QStringLiteral("wang"), QStringLiteral("CHS"),
                        QStringLiteral("./sub/../books.sqlite"));
        // Another folder later must not make the component open another library.
        ASSERT_TRUE(QDir::setCurrent(before));
        const QString shown = PropertyString::value(
            published(framework::HostNames::kPropsStringProperty), PropertyString::kLibrary);
        // The path of a temporary folder may contain symbolic links, which canonicalPath resolves;
        // without it the same file could compare as two different paths.
        EXPECT_EQ(shown, QDir(folder.path()).canonicalPath() + QStringLiteral("/books.sqlite"));
        EXPECT_EQ(login.location(), shown);
        EXPECT_EQ(openLibrary(shown), login.library());
    }
    QDir::setCurrent(before);
    closeLibraries();
}

TEST(HostLogin, theLanguageIsPublishedByItsCodeAndTheInstallationsStandsInForNone)
{
    QTemporaryDir folder;
    const QString library = folder.filePath(QStringLiteral("books.sqlite"));
    createLibrary(library, Opening::NewEmpty);
    const nivlo::testing::ScopedEnvironment installation("NIVLO_LANG", "CHT");
    // The rows cover a known code in the wrong case, no language and an unknown one: en becomes
    // EN, while the null string and klingon both fall back to CHT from the environment set above.
    const struct
    {
        QString given;
        QString published;
    } languages[] = {
        {QStringLiteral("en"), QStringLiteral("EN")},
        {QString(), QStringLiteral("CHT")},
        {QStringLiteral("klingon"), QStringLiteral("CHT")},
    };
    for (const auto &[given, code] : languages) {
        HostLogin login(QStringLiteral("wang"), given, library);
        EXPECT_EQ(login.language(), code) << given.toStdString();
        EXPECT_EQ(PropertyString::value(published(framework::HostNames::kPropsStringProperty),
                                        PropertyString::kLanguage),
                  code)
            << given.toStdString();
    }
    closeLibraries();
}

TEST(HostLogin, aLoginThatFailsPublishesNothing)
{
    QTemporaryDir folder;
    const QString library = folder.filePath(QStringLiteral("books.sqlite"));
    createLibrary(library, Opening::NewEmpty);
    // The first row pairs a good user name with a missing file, the other two pair a bad name with
    // an existing library, so the expected number points to the one thing wrong in each.
    const struct
    {
        const char *why;
        QString user;
        QString location;
        qint32 number;
    } failures[] = {
        {"no library there", QStringLiteral("wang"), folder.filePath(QStringLiteral("none.sqlite")),
         LedgerError::kNoLibrary},
        {"a blank user name", QStringLiteral(" "), library, LedgerError::kNameInvalid},
        {"a user name the claims cannot hold", QStringLiteral("wang\nli"), library,
         LedgerError::kNameInvalid},
    };
    for (const auto &failure : failures) {
        try {
            HostLogin login(failure.user, QStringLiteral("CHS"), failure.location);
            ADD_FAILURE() << failure.why << ": logged in";
        } catch (const automation::Error &error) {
            EXPECT_EQ(error.number(), failure.number) << failure.why;
            EXPECT_EQ(error.source(), QStringLiteral("Library")) << failure.why;
        }
        // After the throw there is no login object left that could withdraw anything later, so the
        // failed constructor itself must leave both properties unset.
        EXPECT_TRUE(
            PropertyStore::instance().own(framework::HostNames::kPropsStringProperty).isEmpty())
            << failure.why;
        EXPECT_TRUE(PropertyStore::instance().own(framework::HostNames::kLoginProperty).isEmpty())
            << failure.why;
    }
    closeLibraries();
}

}  // namespace
