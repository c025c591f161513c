// SPDX-License-Identifier: Apache-2.0
// The shared property store and the ledger data object, created by name as
// the component creates them.
#include "nivlo/ledger/HostComponents.h"
#include "nivlo/ledger/props/PropertyStore.h"
#include "nivlo/ledger/props/PropertyString.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/ledger/tasks/LoginObject.h"
#include "nivlo/framework/HostNames.h"
#include "tests/ledger/LibraryFixture.h"

#include <QCoreApplication>
#include <QDate>

using namespace nivlo;
using namespace nivlo::automation;
using namespace nivlo::ledger;
using namespace nivlo::ledger::props;
using namespace nivlo::ledger::storage;
using namespace nivlo::ledger::tasks;

namespace {

// Reaches the store and the ledger data object through calls by name, against the library of the
// base fixture. SetUp registers the components and publishes the property string before a test
// body runs; TearDown withdraws both properties, because the store is shared by the whole process
// and would carry them into the next test. The tests then change what is published or stored and
// check whether an object sees it at once or only after Refresh.
class HostObjects : public nivlo::testing::LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        registerHostComponents(Registry::global());
        PropertyStore::instance().publish(framework::HostNames::kPropsStringProperty, m_props);
    }
    void TearDown() override
    {
        PropertyStore::instance().withdraw(framework::HostNames::kPropsStringProperty);
        PropertyStore::instance().withdraw(framework::HostNames::kLoginProperty);
        LibraryTest::TearDown();
    }

    // Arg::ref needs variables to refer to, so pid is taken by value and the name is put into a
    // Variant of its own. Each call creates a new object, so a value set earlier can only be found
    // if it is kept outside that object.
    static Variant shared(Variant pid, const QString &name)
    {
        Variant nameVariable(name);
        return createObject(framework::HostNames::kShareProps)
            ->call(QStringLiteral("GetProperty"), {Arg::ref(pid), Arg::ref(nameVariable)});
    }

    void setProfile(qint32 year, qint32 period)
    {
        openLibrary(m_location)->setSystemProfile({year, period});
    }
};

TEST_P(HostObjects, theStoreGivesEachProcessWhatWasPublishedForIt)
{
    const auto login =
        std::make_shared<LoginObject>(QStringLiteral("wang"), openLibrary(m_location));
    PropertyStore::instance().publish(framework::HostNames::kLoginProperty, Variant(login));
    const Variant pid{qint32(QCoreApplication::applicationPid())};

    EXPECT_EQ(shared(pid, QStringLiteral("PropsString")).toString(), m_props);
    // Property names are matched without regard to case, and so are the keys inside the string:
    // LIBRARY below and library in the round trip test find the same entry.
    EXPECT_EQ(shared(pid, QStringLiteral("propsstring")).toString(), m_props);
    EXPECT_EQ(shared(pid, QStringLiteral("OVLogin")).toObject(), login);
    // Another process number gives an empty Variant rather than an error, and so does an unknown
    // name under the right number.
    EXPECT_TRUE(shared(qint32(pid.toInt32() + 1), QStringLiteral("PropsString")).isEmpty());
    EXPECT_TRUE(shared(pid, QStringLiteral("Unknown")).isEmpty());
    EXPECT_EQ(PropertyString::value(shared(pid, QStringLiteral("PropsString")).toString(),
                                    QStringLiteral("LIBRARY")),
              m_location);
}

TEST_P(HostObjects, theSystemProfileReadsTheLibraryAtEveryCall)
{
    const ObjectPtr data = createObject(QStringLiteral("ROROREDID.GLData"));
    auto year = [&] {
        return data->get(QStringLiteral("SystemProfile"))
            .toObject()
            ->call(QStringLiteral("GLGetCurrentYear"))
            .toInt32();
    };
    auto period = [&] {
        return data->get(QStringLiteral("SystemProfile"))
            .toObject()
            ->call(QStringLiteral("GLGetCurrentPeriod"))
            .toInt32();
    };
    EXPECT_EQ(year(), QDate::currentDate().year()) << "a new library starts in this month";
    EXPECT_EQ(period(), QDate::currentDate().month());
    // The profile is written after data was created and Refresh is not called, so the object must
    // not answer from values it read earlier.
    setProfile(2031, 7);
    EXPECT_EQ(year(), 2031);
    EXPECT_EQ(period(), 7);
}

TEST_P(HostObjects, refreshFollowsTheLibraryOfANewLogin)
{
    const ObjectPtr data = createObject(framework::HostNames::kGLData);
    auto year = [&] {
        return data->get(QStringLiteral("SystemProfile"))
            .toObject()
            ->call(QStringLiteral("GLGetCurrentYear"))
            .toInt32();
    };
    // The year 2030 marks the first library. The second keeps the profile it was created with, so
    // the year read shows which of the two the object is using.
    setProfile(2030, 1);
    EXPECT_EQ(year(), 2030);

    QTemporaryDir other;
    const QString otherLibrary = other.filePath(QStringLiteral("other.sqlite"));
    createLibrary(otherLibrary, Opening::NewStandard);
    PropertyStore::instance().publish(
        framework::HostNames::kPropsStringProperty,
        PropertyString::build({{PropertyString::kLibrary, otherLibrary}}));
    EXPECT_EQ(year(), 2030) << "the library is kept until Refresh";
    data->call(QStringLiteral("Refresh"));
    EXPECT_EQ(year(), QDate::currentDate().year());
}

NIVLO_ON_EVERY_BACKEND(HostObjects);

}  // namespace

TEST(PropertyString, valuesWithSeparatorsSurviveTheRoundTrip)
{
    // The second path already looks escaped: if percent signs were written unchanged, decoding
    // would turn 100%3B into 100; and name another file. The third mixes nested escapes, a lone
    // percent sign and repeated separators.
    for (const QString &library : {QStringLiteral("/home/wang/账套;100%/ledger=1.sqlite"),
                                  QStringLiteral("/home/wang/100%3B.sqlite"),
                                  QStringLiteral("/home/wang/%253d%25%;;==.sqlite")}) {
        // The user name is shaped like an entry. Unescaped, it would raise the counts below from 2
        // and 3 to 3 and 4, and a lookup of Language could find EN before the real CHT.
        const QString props =
            PropertyString::build({{PropertyString::kUser, QStringLiteral("Language=EN;x")},
                                   {PropertyString::kLanguage, QStringLiteral("CHT")},
                                   {PropertyString::kLibrary, library}});
        SCOPED_TRACE(props.toStdString());
        EXPECT_EQ(props.count(QLatin1Char(';')), 2);
        EXPECT_EQ(props.count(QLatin1Char('=')), 3) << "no value forges an entry";
        EXPECT_EQ(PropertyString::value(props, QStringLiteral("library")), library);
        EXPECT_EQ(PropertyString::value(props, QStringLiteral("user")),
                  QStringLiteral("Language=EN;x"));
        EXPECT_EQ(PropertyString::value(props, QStringLiteral("Language")), QStringLiteral("CHT"));
    }
    const QString props = PropertyString::build({{PropertyString::kLanguage, QStringLiteral("CHT")}});
    // A key that is not in the string gives an empty value, not an error.
    EXPECT_EQ(PropertyString::value(props, QStringLiteral("Password")), QString());
    EXPECT_EQ(
        PropertyString::value(QStringLiteral("User=li;Language=EN"), QStringLiteral("Language")),
        QStringLiteral("EN"));
}
