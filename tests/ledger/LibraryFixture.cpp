#include "tests/ledger/LibraryFixture.h"

#include "ledger/props/PropertyString.h"
#include "ledger/service/DataService.h"
#include "ledger/storage/Libraries.h"
#include "platform/automation/Registry.h"

namespace nivlo::testing {

using namespace nivlo::ledger;

std::vector<std::string> libraryBackends()
{
    return {"sqlite"};
}

void LibraryTest::SetUp()
{
    ASSERT_EQ(GetParam(), "sqlite") << "no such back end";
    ASSERT_TRUE(m_folder.isValid());
    m_location = m_folder.filePath(QStringLiteral("ledger.sqlite"));
    m_props = PropertyString::build({{PropertyString::User, QStringLiteral("wang")},
                                     {PropertyString::Language, QStringLiteral("CHS")},
                                     {PropertyString::Library, m_location}});
    registerDataService(automation::Registry::global());
}

void LibraryTest::TearDown()
{
    closeLibraries();
}

automation::Variant LibraryTest::call(const QString &component,
                                      const QString &member,
                                      automation::Args args)
{
    return automation::CreateObject(component)->call(member, std::move(args));
}

void expectRefused(const std::function<void()> &call,
                   qint32 number,
                   const QString &source,
                   const QString &description)
{
    try {
        call();
        ADD_FAILURE() << "no error raised";
    } catch (const automation::Error &error) {
        EXPECT_EQ(error.number(), number) << error.what();
        EXPECT_EQ(error.source(), source);
        EXPECT_EQ(error.description(), description) << error.description().toStdString();
    }
}

}  // namespace nivlo::testing
