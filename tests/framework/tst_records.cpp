#include "nivlo/automation/Error.h"
#include "nivlo/automation/ErrorObject.h"
#include "nivlo/framework/ErrorReporter.h"
#include "nivlo/framework/RecordFields.h"
#include "nivlo/framework/RecordList.h"
#include "nivlo/framework/Recordset.h"
#include "nivlo/framework/ReturnCollection.h"
#include "tests/support/RecordingPresenter.h"

#include <gtest/gtest.h>

using namespace nivlo::automation;
using namespace nivlo::framework;

namespace {

TEST(RecordFields, matchesKeysWithoutRegardToCase)
{
    RecordFields row;
    row.SetValue(QStringLiteral("FGroupID"), qint32(7));
    EXPECT_EQ(row.Value(QStringLiteral("FgroupID")).toInt32(), 7);
    row.SetValue(QStringLiteral("fgroupid"), qint32(8));
    EXPECT_EQ(row.count(), 1);
    EXPECT_EQ(row.GetValue(QStringLiteral("FGROUPID"), qint32(0)).toInt32(), 8);
}

TEST(RecordFields, keepsKeysWithBlanksAndApostrophesApart)
{
    RecordFields cache;
    cache.SetValue(QStringLiteral("  保存  "), QStringLiteral("  Save  "));
    cache.SetValue(QStringLiteral("'保存'"), QStringLiteral("'Save'"));
    cache.SetValue(QStringLiteral("保存"), QStringLiteral("Save"));
    EXPECT_EQ(cache.count(), 3);
    EXPECT_EQ(cache.GetValue(QStringLiteral("'保存'"), QString()).toString(),
              QStringLiteral("'Save'"));
    EXPECT_EQ(cache.GetValue(QStringLiteral("  保存  "), QString()).toString(),
              QStringLiteral("  Save  "));
    EXPECT_EQ(cache.GetValue(QStringLiteral(" 保存"), QStringLiteral("none")).toString(),
              QStringLiteral("none"));
}

TEST(RecordFields, givesTheDefaultForAbsentKeysAndThroughLateBinding)
{
    auto row = std::make_shared<RecordFields>();
    EXPECT_EQ(row->GetValue(QStringLiteral("Font.Name"), QStringLiteral("宋体")).toString(),
              QStringLiteral("宋体"));
    EXPECT_EQ(row->call(QStringLiteral("GetValue"), {QStringLiteral("Font.Charset"), qint32(0)})
                  .toInt32(),
              0);
    row->call(QStringLiteral("setvalue"), {QStringLiteral("FName"), QStringLiteral("差旅")});
    EXPECT_EQ(row->call(QStringLiteral("Value"), {QStringLiteral("fname")}).toString(),
              QStringLiteral("差旅"));
}

TEST(RecordFields, manyKeysStayDistinctBeyondTheSharedWidth)
{
    RecordFields wide;
    for (int i = 0; i < 100; ++i)
        wide.SetValue(QStringLiteral("text %1").arg(i), qint32(i));
    RecordFields copy = wide;
    copy.SetValue(QStringLiteral("extra"), qint32(1));
    EXPECT_EQ(wide.count(), 100);
    EXPECT_EQ(copy.count(), 101);
    EXPECT_EQ(wide.Value(QStringLiteral("TEXT 57")).toInt32(), 57);
    EXPECT_FALSE(wide.contains(QStringLiteral("extra")));
}

TEST(RecordList, isNumberedFromOne)
{
    RecordList list;
    EXPECT_EQ(list.Count(), 0);
    auto first = std::make_shared<RecordFields>();
    auto second = std::make_shared<RecordFields>();
    list.Add(Variant(first));
    list.call(QStringLiteral("Add"), {Variant(second)});
    EXPECT_EQ(list.call(QStringLiteral("count")).toInt32(), 2);
    EXPECT_EQ(list.Item(1), first);
    EXPECT_EQ(list.call(QStringLiteral("Item"), {qint32(2)}).toObject(), second);
    for (qint32 bad : {0, 3}) {
        try {
            list.Item(bad);
            FAIL();
        } catch (const Error &e) {
            EXPECT_EQ(e.number(), ErrorCode::SubscriptOutOfRange);
        }
    }
    EXPECT_THROW(list.Add(Variant(QStringLiteral("not a row"))), Error);
}

TEST(ReturnCollection, startsUnconfirmedAndCarriesTheChoice)
{
    auto ret = std::make_shared<ReturnCollection>();
    EXPECT_FALSE(ret->get(QStringLiteral("Returned")).toBool());
    EXPECT_TRUE(ret->get(QStringLiteral("ReturnValue")).isEmpty());
    auto row = std::make_shared<RecordFields>();
    ret->put(QStringLiteral("returned"), true);
    ret->put(QStringLiteral("ReturnValue"), QStringLiteral("支付差旅费"));
    ret->put(QStringLiteral("ReturnObject"), Variant(row));
    EXPECT_TRUE(ret->Returned());
    EXPECT_EQ(ret->ReturnValue().toString(), QStringLiteral("支付差旅费"));
    EXPECT_EQ(ret->ReturnObject(), row);
}

TEST(Recordset, walksRowsByLateBoundMembers)
{
    auto rs = std::make_shared<MemoryRecordset>(
        QStringList{QStringLiteral("FVoucherExpID"), QStringLiteral("FNumber")});
    rs->addRow({qint32(1), QStringLiteral("01")});
    rs->addRow({qint32(2), QStringLiteral("02")});
    QStringList seen;
    while (!rs->get(QStringLiteral("EOF")).toBool()) {
        const ObjectPtr fields = rs->get(QStringLiteral("Fields")).toObject();
        const qint32 n = fields->get(QStringLiteral("Count")).toInt32();
        for (qint32 i = 0; i < n; ++i) {
            const ObjectPtr field = fields->call(QStringLiteral("Item"), {i}).toObject();
            seen << field->get(QStringLiteral("Name")).toString() + u'=' +
                        field->get(QStringLiteral("Value")).toString();
        }
        rs->call(QStringLiteral("MoveNext"));
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("FVoucherExpID=1"), QStringLiteral("FNumber=01"),
                                 QStringLiteral("FVoucherExpID=2"), QStringLiteral("FNumber=02")}));
    EXPECT_THROW(rs->MoveNext(), Error);
}

TEST(ErrorReporter, presentsTheReportedErrorAndMessages)
{
    nivlo::testing::ReporterRecording recording;
    try {
        throw Error(16390, QStringLiteral("MNetControl.ExecFunc"), QStringLiteral("conflict"));
    } catch (...) {
        reportCurrentException();
    }
    ErrorReporter::instance().ShowMessage(QStringLiteral("必需输入代码!"));
    ASSERT_EQ(recording->errors.size(), 1u);
    EXPECT_EQ(recording->errors[0].number(), 16390);
    EXPECT_EQ(CurrentError::get().number(), 16390);
    EXPECT_EQ(recording->messages, QStringList{QStringLiteral("必需输入代码!")});
    CurrentError::clear();
}

}  // namespace
