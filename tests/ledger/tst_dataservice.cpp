// SPDX-License-Identifier: Apache-2.0
// The explanation data service as the component calls it: late-bound through
// createObject, on a real library.
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/framework/RecordFields.h"
#include "nivlo/framework/RecordList.h"
#include "nivlo/framework/Recordset.h"
#include "tests/ledger/LibraryFixture.h"

#include <QStringList>

using namespace nivlo;
using namespace nivlo::automation;
using namespace nivlo::framework;
using namespace nivlo::ledger::storage;
using nivlo::testing::expectRefused;

namespace {

struct Row
{
    qint32 id;
    QString code;
    QString text;
    qint32 groupId;
    qint16 collect;
    friend bool operator==(const Row &, const Row &) = default;
};

Variant recordOf(std::initializer_list<std::pair<const char16_t *, Variant>> fields)
{
    auto record = std::make_shared<RecordFields>();
    for (const auto &[key, value] : fields)
        record->SetValue(QString::fromUtf16(key), value);
    return Variant(std::move(record));
}

class DataService : public nivlo::testing::LibraryTest
{
protected:
    // The explanation list walked as the component walks it: EOF, Fields, MoveNext.
    std::vector<Row> explanations(Variant filter = Variant::missing(),
                                  const QString &order = QStringLiteral("FGroupID,FNumber"))
    {
        const ObjectPtr recordset = call(framework::HostNames::kExpInfo, QStringLiteral("GetList"),
                                         {m_props, filter, order})
                                        .toObject();
        std::vector<Row> rows;
        while (!recordset->get(QStringLiteral("EOF")).toBool()) {
            const ObjectPtr fields = recordset->get(QStringLiteral("Fields")).toObject();
            // The five fields of the contract, then the version the row was read at.
            EXPECT_EQ(fields->get(QStringLiteral("Count")).toInt32(), 6);
            auto value = [&](qint32 index) {
                return fields->call(QStringLiteral("Item"), {index})
                    .toObject()
                    ->get(QStringLiteral("Value"));
            };
            EXPECT_EQ(value(4).type(), Variant::Type::Int16);
            rows.push_back({value(0).toInt32(), value(1).toString(), value(2).toString(),
                            value(3).toInt32(), value(4).toInt16()});
            recordset->call(QStringLiteral("MoveNext"));
        }
        return rows;
    }

    std::vector<std::pair<qint32, QString>> groups()
    {
        const auto list =
            call(framework::HostNames::kExpGroupInfo, QStringLiteral("GetList"), {m_props})
                .toObjectOf<RecordList>();
        std::vector<std::pair<qint32, QString>> rows;
        for (qint32 i = 1; i <= list->Count(); ++i)
            rows.emplace_back(list->Item(i)->Value(QStringLiteral("FGroupID")).toInt32(),
                              list->Item(i)->Value(QStringLiteral("FName")).toString());
        return rows;
    }

    qint32 createGroup(const QString &name)
    {
        Variant record = recordOf({{u"FName", name}});
        return call(framework::HostNames::kExpGroupUpdate, QStringLiteral("Create"),
                    {m_props, Arg::ref(record)})
            .toInt32();
    }

    qint32 createExplanation(const QString &code,
                             const QString &text,
                             qint32 group,
                             Variant collect = qint16(0))
    {
        Variant record = recordOf({{u"FNumber", code},
                                   {u"FExplanation", text},
                                   {u"FGroupID", group},
                                   {u"FIsCollect", collect}});
        return call(framework::HostNames::kExpUpdate, QStringLiteral("Create"),
                    {m_props, Arg::ref(record)})
            .toInt32();
    }

    Variant updateRecord(qint32 id, const QString &code, const QString &text, qint32 group)
    {
        return recordOf({{u"FVoucherExpID", id},
                         {u"FNumber", code},
                         {u"FExplanation", text},
                         {u"FGroupID", group},
                         {u"FIsCollect", qint16(1)}});
    }
};

TEST_P(DataService, newLibraryHoldsTheStandardExplanationsByGroupThenCode)
{
    const auto groupList = groups();
    ASSERT_GE(groupList.size(), 6u);
    QStringList names;
    for (const auto &[id, name] : groupList)
        names << name;
    for (const char16_t *expected :
         {u"收款类", u"付款类", u"费用报销类", u"工资类", u"税费类", u"转账类", u"采购类"})
        EXPECT_TRUE(names.contains(QString::fromUtf16(expected)))
            << QString::fromUtf16(expected).toStdString();

    const std::vector<Row> rows = explanations();
    EXPECT_GE(rows.size(), 45u);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const bool ordered =
            rows[i - 1].groupId < rows[i].groupId ||
            (rows[i - 1].groupId == rows[i].groupId && rows[i - 1].code < rows[i].code);
        EXPECT_TRUE(ordered) << rows[i].code.toStdString();
    }
}

TEST_P(DataService, explanationRoundTripReturnsIdsAndWritesTheIdBack)
{
    const qint32 group = createGroup(QStringLiteral("测试类"));
    EXPECT_GT(group, 0);
    const qint32 id = createExplanation(QStringLiteral("T01"), QStringLiteral("测试摘要"), group);
    EXPECT_GT(id, 0);
    EXPECT_EQ(
        explanations(group),
        (std::vector<Row>{{id, QStringLiteral("T01"), QStringLiteral("测试摘要"), group, 0}}));

    Variant idVariable{double(id)};  // any numeric form of the id is accepted
    Variant record = updateRecord(id, QStringLiteral("T02"), QStringLiteral("改过的摘要"), group);
    const Variant result = call(framework::HostNames::kExpUpdate, QStringLiteral("Update"),
                                {m_props, Arg::ref(idVariable), Arg::ref(record)});
    EXPECT_EQ(result.toInt32(), id);
    EXPECT_EQ(idVariable.type(), Variant::Type::Int32);
    EXPECT_EQ(idVariable.toInt32(), id);
    EXPECT_EQ(
        explanations(group),
        (std::vector<Row>{{id, QStringLiteral("T02"), QStringLiteral("改过的摘要"), group, 1}}));

    Variant deleteId(id);
    call(framework::HostNames::kExpUpdate, QStringLiteral("Delete"), {m_props, Arg::ref(deleteId)});
    EXPECT_TRUE(explanations(group).empty());
    EXPECT_GT(createExplanation(QStringLiteral("T02"), QStringLiteral("代码可以再用"), group), id)
        << "ids are never reused";
}

TEST_P(DataService, listIsOrderedAndFilteredAsAsked)
{
    const qint32 first = createGroup(QStringLiteral("甲"));
    const qint32 second = createGroup(QStringLiteral("乙"));
    const qint32 b = createExplanation(QStringLiteral("B"), QStringLiteral("二"), first);
    const qint32 a = createExplanation(QStringLiteral("A"), QStringLiteral("一"), second);
    const qint32 c = createExplanation(QStringLiteral("C"), QStringLiteral("三"), first);

    auto ids = [](const std::vector<Row> &rows) {
        std::vector<qint32> result;
        for (const Row &row : rows)
            if (row.code.size() == 1)
                result.push_back(row.id);
        return result;
    };
    EXPECT_EQ(ids(explanations()), (std::vector<qint32>{b, c, a}));
    EXPECT_EQ(ids(explanations(Variant::missing(), QStringLiteral("fnumber"))),
              (std::vector<qint32>{a, b, c}));
    EXPECT_EQ(
        ids(explanations(Variant::missing(), QStringLiteral(" FGroupID DESC , FNumber desc"))),
        (std::vector<qint32>{a, c, b}));
    EXPECT_EQ(ids(explanations(Variant::missing(), QString())), (std::vector<qint32>{b, c, a}));
    EXPECT_EQ(ids(explanations(QString::number(first))), (std::vector<qint32>{b, c}));
    EXPECT_EQ(ids(explanations(second)), (std::vector<qint32>{a}));
}

// Codes order by code point on both back ends, characters beyond the basic
// plane after every other; the text and the flag order the same way.
TEST_P(DataService, listOrdersCodesAndTextsByCodePoint)
{
    const qint32 group = createGroup(QStringLiteral("码序"));
    const QStringList byCodePoint{QStringLiteral("A"),
                                  QStringLiteral("ABCDEFGH"),
                                  QStringLiteral("ABCDEFGH10"),
                                  QStringLiteral("ABCDEFGH2"),
                                  QStringLiteral("ABCDEFGH\uE000"),
                                  QStringLiteral("ABCDEFGH") + QString::fromUcs4(U"\U00020000"),
                                  QStringLiteral("a"),
                                  QStringLiteral("ab"),
                                  QStringLiteral("b"),
                                  QStringLiteral("\u00E9"),
                                  QStringLiteral("\uE000"),
                                  QStringLiteral("\uFF04"),
                                  QString::fromUcs4(U"\U00020000")};
    // Added out of order: every fifth of them in turn.
    const qsizetype count = byCodePoint.size();
    std::vector<qint32> ids(static_cast<std::size_t>(count));
    for (qsizetype added = 0; added < count; ++added) {
        const qsizetype i = added * 5 % count;
        ids[std::size_t(i)] = createExplanation(byCodePoint[i], byCodePoint[i], group);
    }
    auto idsOf = [](const std::vector<Row> &rows) {
        std::vector<qint32> result;
        for (const Row &row : rows)
            result.push_back(row.id);
        return result;
    };
    EXPECT_EQ(idsOf(explanations(group)), ids);
    const std::vector<qint32> reversed(ids.rbegin(), ids.rend());
    EXPECT_EQ(idsOf(explanations(group, QStringLiteral("FNumber DESC"))), reversed);
    EXPECT_EQ(idsOf(explanations(group, QStringLiteral("FExplanation DESC"))), reversed);
    // Rows that tie on every key follow their ids.
    std::vector<qint32> byId = ids;
    std::sort(byId.begin(), byId.end());
    EXPECT_EQ(idsOf(explanations(group, QStringLiteral("FIsCollect"))), byId);
}

// A list long enough to be sorted in parts keeps the order of a short one:
// codes that share their first eight characters and differ in one beyond
// the basic plane, in three groups, added in no order.
TEST_P(DataService, aLongListIsInTheSameOrderAsAShortOne)
{
    const qint32 first = createGroup(QStringLiteral("长甲"));
    createGroup(QStringLiteral("长乙"));
    createGroup(QStringLiteral("长丙"));
    constexpr int kRows = 40000;
    // Group ids follow each other; 7919 is prime to 100003, so codes are unique.
    executeOnLibrary(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO explanations (code, text, group_id) SELECT "
            "char(65 + i * 7919 % 26) || 'ABCDEFG' || "
            "CASE WHEN i % 5 = 0 THEN char(131072) ELSE char(65370) END || (i * 7919 % 100003), "
            "'t' || i, %2 + i % 3 FROM n")
            .arg(kRows)
            .arg(first),
        QStringLiteral(
            "INSERT INTO explanations (code, text, group_id) SELECT "
            "chr(65 + i * 7919 % 26) || 'ABCDEFG' || "
            "CASE WHEN i % 5 = 0 THEN chr(131072) ELSE chr(65370) END || (i::bigint * 7919 % 100003), "
            "'t' || i, %2 + i % 3 FROM generate_series(1, %1) AS i")
            .arg(kRows)
            .arg(first));
    auto inCodePointOrder = [](const QString &a, const QString &b) {
        const QList<uint> x = a.toUcs4();
        const QList<uint> y = b.toUcs4();
        return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end());
    };
    const std::vector<Row> byGroup = explanations();
    ASSERT_GE(byGroup.size(), std::size_t(kRows));
    for (std::size_t i = 1; i < byGroup.size(); ++i) {
        const Row &a = byGroup[i - 1];
        const Row &b = byGroup[i];
        ASSERT_TRUE(a.groupId < b.groupId ||
                    (a.groupId == b.groupId && inCodePointOrder(a.code, b.code)))
            << i << " " << a.code.toStdString() << " " << b.code.toStdString();
    }
    const std::vector<Row> byCode = explanations(Variant::missing(), QStringLiteral("FNumber DESC"));
    ASSERT_EQ(byCode.size(), byGroup.size());
    for (std::size_t i = 1; i < byCode.size(); ++i)
        ASSERT_TRUE(inCodePointOrder(byCode[i].code, byCode[i - 1].code))
            << i << " " << byCode[i - 1].code.toStdString() << " " << byCode[i].code.toStdString();
}

TEST_P(DataService, unknownOrderOrFilterIsRefusedAndNeverReachesTheDatabase)
{
    const std::size_t before = explanations().size();
    for (const QString &order :
         {QStringLiteral("FNumber; DROP TABLE explanations"), QStringLiteral("code"),
          QStringLiteral("FNumber,"), QStringLiteral("FNumber UP"), QStringLiteral("(SELECT 1)")}) {
        try {
            explanations(Variant::missing(), order);
            ADD_FAILURE() << order.toStdString();
        } catch (const Error &error) {
            EXPECT_EQ(error.number(), LedgerError::kBadSortField);
            EXPECT_EQ(error.source(), QStringLiteral("VoucherExpInfo.GetList"));
        }
    }
    expectRefused([&] { explanations(QStringLiteral("1 OR 1=1")); }, LedgerError::kBadFilter,
                  QStringLiteral("VoucherExpInfo.GetList"),
                  QStringLiteral("无法按“1 OR 1=1”筛选摘要"));
    EXPECT_EQ(explanations().size(), before);
}

struct RefusedExplanation
{
    const char *name;
    QString code;
    QString text;
    qint32 group;  // 0: no group; -1: a group that does not exist; 1: the test's group
    qint32 number;
    QString message;
};

TEST_P(DataService, everyCheckOfAnExplanationRefusesWithItsMessageAndWritesNothing)
{
    const qint32 group = createGroup(QStringLiteral("检查类"));
    createExplanation(QStringLiteral("DUP"), QStringLiteral("已有的摘要"), group);
    const std::vector<RefusedExplanation> cases = {
        {"emptyCode", QString(), QStringLiteral("摘要"), 1, LedgerError::kCodeMissing,
         QStringLiteral("摘要代码不能为空")},
        {"blankCode", QStringLiteral("   "), QStringLiteral("摘要"), 1, LedgerError::kCodeMissing,
         QStringLiteral("摘要代码不能为空")},
        {"codeOf41", QString(41, u'码'), QStringLiteral("摘要"), 1, LedgerError::kCodeTooLong,
         QStringLiteral("摘要代码不能超过40个字符")},
        {"emptyText", QStringLiteral("X1"), QString(), 1, LedgerError::kTextMissing,
         QStringLiteral("摘要内容不能为空")},
        {"textOf81", QStringLiteral("X1"), QString(81, u'文'), 1, LedgerError::kTextTooLong,
         QStringLiteral("摘要内容不能超过80个字符")},
        {"noGroup", QStringLiteral("X1"), QStringLiteral("摘要"), 0, LedgerError::kGroupMissing,
         QStringLiteral("摘要类别不能为空")},
        {"groupGone", QStringLiteral("X1"), QStringLiteral("摘要"), -1, LedgerError::kNoSuchGroup,
         QStringLiteral("摘要类别（编号999999）不存在")},
        {"duplicateCode", QStringLiteral("DUP"), QStringLiteral("摘要"), 1,
         LedgerError::kDuplicateCode,
         QStringLiteral("代码“DUP”已被摘要“DUP - 已有的摘要”使用，请换一个代码")},
    };
    const std::vector<Row> before = explanations();
    for (const RefusedExplanation &c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 groupId = c.group == 1 ? group : c.group == -1 ? 999999 : 0;
        expectRefused([&] { createExplanation(c.code, c.text, groupId); }, c.number,
                      QStringLiteral("VoucherExpUpdate.Create"), c.message);
        const qint32 existing = before.front().id;
        Variant id(existing);
        Variant record = updateRecord(existing, c.code, c.text, groupId);
        expectRefused(
            [&] {
                call(framework::HostNames::kExpUpdate, QStringLiteral("Update"),
                     {m_props, Arg::ref(id), Arg::ref(record)});
            },
            c.number, QStringLiteral("VoucherExpUpdate.Update"), c.message);
    }
    EXPECT_EQ(explanations(), before);
}

TEST_P(DataService, changingOrDeletingAGoneExplanationIsRefused)
{
    const qint32 group = createGroup(QStringLiteral("消失类"));
    const qint32 id = createExplanation(QStringLiteral("G1"), QStringLiteral("将被删除"), group);
    Variant idVariable(id);
    call(framework::HostNames::kExpUpdate, QStringLiteral("Delete"),
         {m_props, Arg::ref(idVariable)});
    const QString message = QStringLiteral("摘要（编号%1）已不存在，可能已被其他用户删除").arg(id);
    expectRefused(
        [&] {
            call(framework::HostNames::kExpUpdate, QStringLiteral("Delete"),
                 {m_props, Arg::ref(idVariable)});
        },
        LedgerError::kExplanationGone, QStringLiteral("VoucherExpUpdate.Delete"), message);
    Variant record = updateRecord(id, QStringLiteral("G1"), QStringLiteral("复活"), group);
    expectRefused(
        [&] {
            call(framework::HostNames::kExpUpdate, QStringLiteral("Update"),
                 {m_props, Arg::ref(idVariable), Arg::ref(record)});
        },
        LedgerError::kExplanationGone, QStringLiteral("VoucherExpUpdate.Update"), message);
    EXPECT_TRUE(explanations(group).empty());
}

TEST_P(DataService, anExplanationKeepsItsOwnCodeOnUpdate)
{
    const qint32 group = createGroup(QStringLiteral("自身类"));
    const qint32 id = createExplanation(QStringLiteral("S1"), QStringLiteral("原文"), group);
    Variant idVariable(id);
    Variant record = updateRecord(id, QStringLiteral("S1"), QStringLiteral("新文"), group);
    call(framework::HostNames::kExpUpdate, QStringLiteral("Update"),
         {m_props, Arg::ref(idVariable), Arg::ref(record)});
    EXPECT_EQ(explanations(group).front().text, QStringLiteral("新文"));
}

TEST_P(DataService, textsAreStoredVerbatimUpToTheirLimits)
{
    const qint32 group = createGroup(QStringLiteral("原样类"));
    const std::vector<std::pair<QString, QString>> texts = {
        {QStringLiteral("Q'1"), QStringLiteral("It's \"quoted\"")},
        {QStringLiteral("S;1"), QStringLiteral("a;b;Library=/etc/passwd;")},
        {QStringLiteral("X'); DROP TABLE explanations; --"), QStringLiteral("' OR '1'='1")},
        {QStringLiteral("%25%3B"), QStringLiteral("  带空格的摘要  ")},
        {QString(40, u'码'), QString(80, u'文')},
    };
    std::vector<Row> expected;
    for (const auto &[code, text] : texts)
        expected.push_back({createExplanation(code, text, group), code, text, group, 0});
    std::sort(expected.begin(), expected.end(),
              [](const Row &a, const Row &b) { return a.code < b.code; });
    EXPECT_EQ(explanations(group), expected);
}

TEST_P(DataService, collectFlagIsZeroOrOne)
{
    const qint32 group = createGroup(QStringLiteral("汇总类"));
    createExplanation(QStringLiteral("C0"), QStringLiteral("参与"), group, qint16(0));
    createExplanation(QStringLiteral("C1"), QStringLiteral("不参与"), group, qint16(1));
    createExplanation(QStringLiteral("C2"), QStringLiteral("真值"), group, true);
    createExplanation(QStringLiteral("C3"), QStringLiteral("缺省"), group, Variant());
    std::vector<qint16> flags;
    for (const Row &row : explanations(group))
        flags.push_back(row.collect);
    EXPECT_EQ(flags, (std::vector<qint16>{0, 1, 1, 0}));
}

TEST_P(DataService, groupRoundTripAndItsChecks)
{
    const qint32 id = createGroup(QStringLiteral("新类别"));
    createGroup(QStringLiteral("另一类别"));
    Variant idVariable(id);
    Variant rename = recordOf({{u"FName", QStringLiteral("改名类别")}, {u"FgroupID", id}});
    EXPECT_EQ(call(framework::HostNames::kExpGroupUpdate, QStringLiteral("Update"),
                   {m_props, Arg::ref(idVariable), Arg::ref(rename)})
                  .toInt32(),
              id);
    const auto before = groups();
    EXPECT_EQ(before.back().second, QStringLiteral("另一类别")) << "groups come by id";
    EXPECT_EQ(std::count(before.begin(), before.end(),
                         std::pair<qint32, QString>(id, QStringLiteral("改名类别"))),
              1);

    const QString update = QStringLiteral("VoucherExpGroupUpdate.Update");
    for (const QString &blank : {QString(), QStringLiteral("  ")}) {
        expectRefused([&] { createGroup(blank); }, LedgerError::kGroupNameMissing,
                      QStringLiteral("VoucherExpGroupUpdate.Create"),
                      QStringLiteral("类别名称不能为空"));
    }
    expectRefused([&] { createGroup(QStringLiteral("另一类别")); },
                  LedgerError::kDuplicateGroupName, QStringLiteral("VoucherExpGroupUpdate.Create"),
                  QStringLiteral("类别名称“另一类别”已经存在"));
    Variant clash = recordOf({{u"FName", QStringLiteral("另一类别")}, {u"FgroupID", id}});
    expectRefused(
        [&] {
            call(framework::HostNames::kExpGroupUpdate, QStringLiteral("Update"),
                 {m_props, Arg::ref(idVariable), Arg::ref(clash)});
        },
        LedgerError::kDuplicateGroupName, update, QStringLiteral("类别名称“另一类别”已经存在"));
    EXPECT_EQ(groups(), before);

    Variant same = recordOf({{u"FName", QStringLiteral("改名类别")}, {u"FgroupID", id}});
    call(framework::HostNames::kExpGroupUpdate, QStringLiteral("Update"),
         {m_props, Arg::ref(idVariable), Arg::ref(same)});
    call(framework::HostNames::kExpGroupUpdate, QStringLiteral("Delete"),
         {m_props, Arg::ref(idVariable)});
    const QString gone = QStringLiteral("摘要类别（编号%1）已不存在，可能已被其他用户删除").arg(id);
    expectRefused(
        [&] {
            call(framework::HostNames::kExpGroupUpdate, QStringLiteral("Delete"),
                 {m_props, Arg::ref(idVariable)});
        },
        LedgerError::kGroupGone, QStringLiteral("VoucherExpGroupUpdate.Delete"), gone);
    expectRefused(
        [&] {
            call(framework::HostNames::kExpGroupUpdate, QStringLiteral("Update"),
                 {m_props, Arg::ref(idVariable), Arg::ref(same)});
        },
        LedgerError::kGroupGone, update, gone);
}

TEST_P(DataService, aGroupThatHoldsExplanationsIsNotDeleted)
{
    const qint32 id = createGroup(QStringLiteral("有摘要的类别"));
    const qint32 explanation = createExplanation(QStringLiteral("H1"), QStringLiteral("在用"), id);
    Variant idVariable(id);
    expectRefused(
        [&] {
            call(framework::HostNames::kExpGroupUpdate, QStringLiteral("Delete"),
                 {m_props, Arg::ref(idVariable)});
        },
        LedgerError::kGroupInUse, QStringLiteral("VoucherExpGroupUpdate.Delete"),
        QStringLiteral("类别“有摘要的类别”下还有摘要，不能删除"));
    EXPECT_EQ(explanations(id).size(), 1u);

    Variant explanationId(explanation);
    call(framework::HostNames::kExpUpdate, QStringLiteral("Delete"),
         {m_props, Arg::ref(explanationId)});
    call(framework::HostNames::kExpGroupUpdate, QStringLiteral("Delete"),
         {m_props, Arg::ref(idVariable)});
    for (const auto &[groupId, name] : groups())
        EXPECT_NE(groupId, id);
}

// A write that fails inside its transaction is rolled back whole, and the
// library goes on working afterwards.
TEST_P(DataService, aWriteThatFailsInsideTheDatabaseLeavesNothingBehind)
{
    const qint32 group = createGroup(QStringLiteral("失败类"));
    executeOnLibrary(
        QStringLiteral("CREATE TRIGGER refuse AFTER INSERT ON explanations WHEN NEW.code = 'FAIL' "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END"),
        QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                       "IF NEW.code = 'FAIL' THEN RAISE EXCEPTION 'disk full'; END IF; "
                       "RETURN NEW; END $$; CREATE TRIGGER refuse AFTER INSERT ON explanations "
                       "FOR EACH ROW EXECUTE FUNCTION refuse()"));
    try {
        createExplanation(QStringLiteral("FAIL"), QStringLiteral("写不进去"), group);
        ADD_FAILURE() << "the write went through";
    } catch (const Error &error) {
        EXPECT_EQ(error.number(), LedgerError::kDatabaseFailure);
        EXPECT_EQ(error.source(), QStringLiteral("VoucherExpUpdate.Create"));
        EXPECT_TRUE(error.description().contains(QStringLiteral("disk full")));
    }
    EXPECT_TRUE(explanations(group).empty());
    EXPECT_GT(createExplanation(QStringLiteral("OK"), QStringLiteral("照常"), group), 0);
}

TEST_P(DataService, onAServerAWriteWhoseConnectionDropsLeavesNothingAndTheNextCallReconnects)
{
    if (!onServer())
        GTEST_SKIP() << "a library file has no connection to drop";
    const qint32 group = createGroup(QStringLiteral("断线类"));
    executeOnLibrary(QString(),
                     QStringLiteral("CREATE FUNCTION drop_session() RETURNS trigger LANGUAGE "
                                    "plpgsql AS $$ BEGIN IF NEW.code = 'DROP' THEN PERFORM "
                                    "pg_terminate_backend(pg_backend_pid()); END IF; RETURN NEW; "
                                    "END $$; CREATE TRIGGER drop_session AFTER INSERT ON "
                                    "explanations FOR EACH ROW EXECUTE FUNCTION drop_session()"));
    expectRefused(
        [&] { createExplanation(QStringLiteral("DROP"), QStringLiteral("写到一半"), group); },
        LedgerError::kConnectionLost, QStringLiteral("VoucherExpUpdate.Create"),
        QStringLiteral("与摘要库服务器的连接已中断，操作没有完成，请重试"));
    EXPECT_TRUE(explanations(group).empty());
    EXPECT_GT(createExplanation(QStringLiteral("OK"), QStringLiteral("照常"), group), 0);
}

TEST_P(DataService, anExistingLibraryIsOpenedAsItIsAndOutlivesTheProcess)
{
    const qint32 group = createGroup(QStringLiteral("持久类"));
    createExplanation(QStringLiteral("P1"), QStringLiteral("留下来"), group);
    const std::vector<Row> before = explanations();
    closeLibraries();  // as a process ending would
    EXPECT_EQ(explanations(), before);
}

// Every write advances a record's version; a change or delete made from an
// older version is refused with what the record is now, and nothing is
// written; one that names no version changes what is there, as before.
TEST_P(DataService, aChangeFromAVersionThatIsNoLongerTheRecordsIsRefused)
{
    const StoragePtr library = openLibrary(m_location);
    const Explanation seen = library->explanations({}).front();
    ASSERT_GT(seen.version, 0);
    Explanation other = seen;
    other.text = QStringLiteral("另一位用户的修改");
    library->updateExplanation(other);
    const Explanation now = library->explanations({}).front();
    EXPECT_GT(now.version, seen.version);
    EXPECT_EQ(now.text, other.text);

    const QString changed =
        QStringLiteral("这条摘要在您修改期间已被其他用户改为 %1 - 另一位用户的修改，您的修改没有保存")
            .arg(seen.code);
    Explanation mine = seen;
    mine.text = QStringLiteral("我的修改");
    expectRefused([&] { library->updateExplanation(mine); }, LedgerError::kChangedMeanwhile,
                  QStringLiteral("Library"), changed);
    expectRefused([&] { library->deleteExplanation(seen.id, {}, seen.version); },
                  LedgerError::kChangedMeanwhile, QStringLiteral("Library"), changed);
    EXPECT_EQ(library->explanations({}).front().text, other.text) << "the refused save wrote";

    mine.version = now.version;
    library->updateExplanation(mine);
    EXPECT_EQ(library->explanations({}).front().text, mine.text);
    mine.version = 0;
    mine.text = QStringLiteral("不看版本的修改");
    library->updateExplanation(mine);
    EXPECT_EQ(library->explanations({}).front().text, mine.text);

    const ExplanationGroup group = library->groups().back();
    library->renameGroup(group.id, QStringLiteral("改过的类别"));
    expectRefused([&] { library->renameGroup(group.id, QStringLiteral("我的类别"), group.version); },
                  LedgerError::kChangedMeanwhile, QStringLiteral("Library"),
                  QStringLiteral("这个摘要类别在您修改期间已被其他用户改为“改过的类别”，您的修改没有保存"));
    EXPECT_EQ(library->groups().back().name, QStringLiteral("改过的类别"));
}

NIVLO_ON_EVERY_BACKEND(DataService);

}  // namespace
