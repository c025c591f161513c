// SPDX-License-Identifier: Apache-2.0
#include "nivlo/automation/Error.h"
#include "nivlo/automation/ErrorObject.h"
#include "nivlo/framework/ErrorReporter.h"
#include "nivlo/framework/PackedRows.h"
#include "nivlo/framework/RecordFields.h"
#include "nivlo/framework/RecordList.h"
#include "nivlo/framework/Recordset.h"
#include "nivlo/framework/ReturnCollection.h"
#include "tests/support/RecordingPresenter.h"

#include <gtest/gtest.h>

using namespace nivlo::automation;
using namespace nivlo::framework;

namespace {

// Pins down how the record containers, the recordset, the returned choice and the error reporter
// behave for their callers. Objects are used both by direct C++ calls and by member name through
// call, get and put, and the two ways have to agree. Rows enter a list as ready objects or as
// packed values and are read back as whole rows or field by field. Positions in a list count from
// 1, while the fields of a recordset are counted from 0.
TEST(RecordFields, matchesKeysWithoutRegardToCase)
{
    RecordFields row;
    row.SetValue(QStringLiteral("FGroupID"), qint32(7));
    EXPECT_EQ(row.Value(QStringLiteral("FgroupID")).toInt32(), 7);
    row.SetValue(QStringLiteral("fgroupid"), qint32(8));
    // The second SetValue differs from the first only in case, so it has to overwrite the entry:
    // the count stays 1 and the value goes from 7 to 8.
    EXPECT_EQ(row.count(), 1);
    EXPECT_EQ(row.GetValue(QStringLiteral("FGROUPID"), qint32(0)).toInt32(), 8);
}

TEST(RecordFields, keepsKeysWithBlanksAndApostrophesApart)
{
    RecordFields cache;
    cache.SetValue(QStringLiteral("  保存  "), QStringLiteral("  Save  "));
    cache.SetValue(QStringLiteral("'保存'"), QStringLiteral("'Save'"));
    cache.SetValue(QStringLiteral("保存"), QStringLiteral("Save"));
    // Keys are compared whole apart from case: blanks and apostrophes count, so these are three
    // entries and not one.
    EXPECT_EQ(cache.count(), 3);
    EXPECT_EQ(cache.GetValue(QStringLiteral("'保存'"), QString()).toString(),
              QStringLiteral("'Save'"));
    EXPECT_EQ(cache.GetValue(QStringLiteral("  保存  "), QString()).toString(),
              QStringLiteral("  Save  "));
    // One leading blank matches neither the key with two blanks on each side nor the bare one, so
    // the default has to come back.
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
    // Member names ignore case as well: "setvalue" reaches SetValue, and what it stores under
    // FName is found again as "fname".
    row->call(QStringLiteral("setvalue"), {QStringLiteral("FName"), QStringLiteral("差旅")});
    EXPECT_EQ(row->call(QStringLiteral("Value"), {QStringLiteral("fname")}).toString(),
              QStringLiteral("差旅"));
}

TEST(RecordFields, manyKeysStayDistinctBeyondTheSharedWidth)
{
    RecordFields wide;
    for (int i = 0; i < 100; ++i)
        wide.SetValue(QStringLiteral("text %1").arg(i), qint32(i));
    // The copy has to be independent in both directions of the count: the key added to it makes
    // 101 there, while the original stays at 100 and does not know "extra".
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
    // With two rows the valid positions are 1 and 2, so 0 and 3 are the nearest ones outside on
    // either side.
    for (qint32 bad : {0, 3}) {
        try {
            list.Item(bad);
            // FAIL leaves the test at once, so an Item that returns instead of throwing cannot
            // pass unnoticed.
            FAIL();
        } catch (const Error &e) {
            EXPECT_EQ(e.number(), ErrorCode::SubscriptOutOfRange);
        }
    }
    EXPECT_THROW(list.Add(Variant(QStringLiteral("not a row"))), Error);
}

// A list of packed rows reads as the rows it was given, each value of its
// own type, whichever way it is read; a column that changes type on the
// way keeps every value.
TEST(RecordList, ofPackedRowsGivesBackEveryValueAsItWasAppended)
{
    const QStringList names{QStringLiteral("FId"), QStringLiteral("FText"),
                            QStringLiteral("FMixed")};
    // The third column holds a 16-bit integer, a null, a string and a double in turn, so its type
    // changes with every row.
    const std::vector<std::vector<Variant>> rows{
        {qint32(1), QStringLiteral("甲"), qint16(5)},
        {qint32(2), QString(), Variant::null()},
        {qint32(3), QStringLiteral("long text 长"), QStringLiteral("x")},
        {qint32(4), QStringLiteral("丁"), 2.5},
    };
    auto packed = std::make_shared<PackedRows>(names);
    for (const std::vector<Variant> &row : rows)
        packed->append(row);
    RecordList list(packed);
    auto appended = std::make_shared<RecordFields>();
    appended->SetValue(QStringLiteral("FText"), QStringLiteral("added"));
    // An ordinary row follows the four packed ones and becomes position 5, so the reads below go
    // through a list that holds both kinds.
    list.append(appended);
    ASSERT_EQ(list.Count(), 5);
    for (qint32 position = 1; position <= 4; ++position) {
        // Positions count from 1 and the vector from 0: position 3 is compared with rows[2].
        const std::vector<Variant> &row = rows[std::size_t(position - 1)];
        for (qsizetype field = 0; field < names.size(); ++field) {
            const Variant &expected = row[std::size_t(field)];
            // The values are read by field before Item is called for any row, and the lowercased
            // name shows that columns are found without regard to case.
            const Variant viaField = list.field(names[field].toLower()).value(position);
            EXPECT_EQ(viaField.type(), expected.type()) << position << names[field].toStdString();
            // For a null the type comparison above is the whole check; equality is not asked of
            // it.
            EXPECT_TRUE(viaField.equals(expected) || expected.isNull())
                << position << names[field].toStdString();
            QString scratch;
            EXPECT_EQ(list.field(names[field]).text(position, scratch).toString(),
                      textOfValue(expected));
        }
    }
    EXPECT_EQ(list.Item(5), appended);
    QString scratch;
    EXPECT_EQ(list.field(QStringLiteral("FText")).text(5, scratch), QStringLiteral("added"));
    // An unknown column reads as Empty, whereas a position past the end throws, as the last line
    // of this test expects.
    EXPECT_EQ(list.field(QStringLiteral("FNone")).value(1).type(), Variant::Type::Empty);
    // A row made once is the same row from then on, and a change to it shows.
    const RecordFieldsPtr third = list.Item(3);
    EXPECT_EQ(list.Item(3), third);
    EXPECT_EQ(third->Value(QStringLiteral("FText")).toString(), QStringLiteral("long text 长"));
    third->SetValue(QStringLiteral("FText"), QStringLiteral("changed"));
    // Once Item has handed out a row, reading by field has to show that row's present value and no
    // longer the one that was packed.
    EXPECT_EQ(list.field(QStringLiteral("FText")).text(3, scratch), QStringLiteral("changed"));
    EXPECT_THROW(list.field(QStringLiteral("FText")).value(6), Error);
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
    // What was put by name, in whatever case, has to be seen by the typed getters, and
    // ReturnObject has to give back the same object and not an equal one.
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
    // A filled recordset stands on its first row without any call to move there, and EOF turns
    // true only after MoveNext has left the last row.
    while (!rs->get(QStringLiteral("EOF")).toBool()) {
        const ObjectPtr fields = rs->get(QStringLiteral("Fields")).toObject();
        const qint32 n = fields->get(QStringLiteral("Count")).toInt32();
        // Item takes an index from 0 here, unlike RecordList::Item.
        for (qint32 i = 0; i < n; ++i) {
            const ObjectPtr field = fields->call(QStringLiteral("Item"), {i}).toObject();
            seen << field->get(QStringLiteral("Name")).toString() + u'=' +
                        field->get(QStringLiteral("Value")).toString();
        }
        rs->call(QStringLiteral("MoveNext"));
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("FVoucherExpID=1"), QStringLiteral("FNumber=01"),
                                 QStringLiteral("FVoucherExpID=2"), QStringLiteral("FNumber=02")}));
    // The loop has left the cursor past the last row, so one more MoveNext is an error and not a
    // silent no-op.
    EXPECT_THROW(rs->MoveNext(), Error);
}

TEST(ErrorReporter, presentsTheReportedErrorAndMessages)
{
    nivlo::testing::ReporterRecording recording;
    try {
        throw Error(16390, QStringLiteral("MNetControl.ExecFunc"), QStringLiteral("conflict"));
    } catch (...) {
        // The function takes no argument, so it has to be called inside the catch block, while the
        // exception is still being handled.
        reportCurrentException();
    }
    ErrorReporter::instance().ShowMessage(QStringLiteral("必需输入代码!"));
    ASSERT_EQ(recording->errors.size(), 1u);
    EXPECT_EQ(recording->errors[0].number(), 16390);
    EXPECT_EQ(CurrentError::get().number(), 16390);
    EXPECT_EQ(recording->messages, QStringList{QStringLiteral("必需输入代码!")});
    // The reported error stays in CurrentError after it was presented; clearing it keeps 16390
    // from showing up in a later test.
    CurrentError::clear();
}

}  // namespace
