// SPDX-License-Identifier: Apache-2.0
// Bad input end to end through the explanation data service, called
// late-bound as the component calls it, on a real library: texts with every
// kind of character, exactly at and over their limits, ids that are 0,
// negative, out of range or gone, and property strings that are empty,
// malformed or enormous. Each is stored and read back verbatim or refused
// with a clear message, and a refusal changes nothing.
#include "nivlo/ledger/props/PropertyString.h"
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/storage/LineBreaks.h"
#include "nivlo/automation/Error.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/framework/RecordFields.h"
#include "nivlo/framework/RecordList.h"
#include "nivlo/ui/TextBox.h"
#include "tests/ledger/LibraryFixture.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QClipboard>

using namespace nivlo;
using namespace nivlo::automation;
using namespace nivlo::framework;
namespace LedgerError = nivlo::ledger::storage::LedgerError;
using nivlo::testing::expectRefused;

namespace {

// Feeds hard input to the explanation and group services and compares what the library holds
// before and after. The fixture makes one group; its helpers build records, call the services by
// component and method name, and read the rows back in id order. A test can therefore foretell the
// whole content: accepted input is appended to the expected rows, while refused input has to give
// the right number, source and message and leave the snapshot equal. The window's text boxes are
// held to the same limits, 40 UTF-16 units for a code and 80 for a text, so that what they let
// through is also accepted.
struct Stored
{
    qint32 id;
    QString code;
    QString text;
    // Lets whole vectors of rows be compared with one EXPECT_EQ, ids included.
    friend bool operator==(const Stored &, const Stored &) = default;
};

// GoogleTest finds this by argument-dependent lookup and prints rows with it when a comparison
// fails; otherwise it would show their raw bytes.
void PrintTo(const Stored &s, std::ostream *out)
{
    *out << s.id << " " << s.code.toStdString() << " / " << s.text.toStdString();
}

// The count is in characters, each of which takes two UTF-16 units: surrogatePairs(20) has a size
// of 40.
QString surrogatePairs(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QString::fromUcs4(U"\U0001F600");
    return text;
}

// Every record made here is filed in the one group that SetUp creates, so a refusal in a test
// comes from the input under test and not from a group that does not exist.
class BadInput : public nivlo::testing::LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        // A skip or fatal failure in the base class only leaves the base's SetUp. Without this
        // check the code below would go on to call services on a library that was not set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        Variant group(std::make_shared<RecordFields>());
        group.toObjectOf<RecordFields>()->SetValue(QStringLiteral("FName"),
                                                   QStringLiteral("边界类"));
        // The result is the id of the new group, which record() puts into each row and the group
        // test uses as the target of its Update.
        m_group = call(framework::HostNames::kExpGroupUpdate, QStringLiteral("Create"),
                       {m_props, Arg::ref(group)})
                      .toInt32();
    }

    Variant record(const QString &code, const QString &text) const
    {
        // Each call makes a new object, so nothing done to the record of one case can reach the
        // next.
        auto fields = std::make_shared<RecordFields>();
        fields->SetValue(QStringLiteral("FNumber"), code);
        fields->SetValue(QStringLiteral("FExplanation"), text);
        fields->SetValue(QStringLiteral("FGroupID"), m_group);
        fields->SetValue(QStringLiteral("FIsCollect"), qint16(0));
        return Variant(std::move(fields));
    }

    qint32 create(const QString &code, const QString &text, const QString &props = {})
    {
        Variant fields = record(code, text);
        // Only a null string stands for the fixture's own library. An empty string that is not
        // null is passed on as it is, so a caller can still test it.
        return call(framework::HostNames::kExpUpdate, QStringLiteral("Create"),
                    {props.isNull() ? m_props : props, Arg::ref(fields)})
            .toInt32();
    }

    std::vector<Stored> stored()
    {
        // Sorting by id puts newly created rows at the end, which is why the tests can append to
        // the expected rows. The middle argument is left out as a late-bound caller would leave it
        // out.
        const ObjectPtr list = call(framework::HostNames::kExpInfo, QStringLiteral("GetList"),
                                    {m_props, Variant::missing(), QStringLiteral("FVoucherExpID")})
                                   .toObject();
        std::vector<Stored> rows;
        while (!list->get(QStringLiteral("EOF")).toBool()) {
            // Fields is fetched again for each row, after MoveNext has moved the cursor, so the
            // values belong to the current row.
            const ObjectPtr fields = list->get(QStringLiteral("Fields")).toObject();
            auto value = [&](const QString &name) {
                return fields->call(QStringLiteral("Item"), {name})
                    .toObject()
                    ->get(QStringLiteral("Value"));
            };
            rows.push_back({value(QStringLiteral("FVoucherExpID")).toInt32(),
                            value(QStringLiteral("FNumber")).toString(),
                            value(QStringLiteral("FExplanation")).toString()});
            list->call(QStringLiteral("MoveNext"));
        }
        return rows;
    }

    QStringList groupNames()
    {
        const auto list =
            call(framework::HostNames::kExpGroupInfo, QStringLiteral("GetList"), {m_props})
                .toObjectOf<RecordList>();
        QStringList names;
        // Groups come as a RecordList and not as a recordset, so they are walked by position from
        // 1 to Count() inclusive.
        for (qint32 position = 1; position <= list->Count(); ++position)
            names.append(list->Item(position)->GetValue(QStringLiteral("FName"), {}).toString());
        return names;
    }

    qint32 m_group = 0;
};

// A TEST_P runs only where its suite is instantiated; GetParam() then tells a test which back end
// it is on.
NIVLO_ON_EVERY_BACKEND(BadInput);

// Lengths are UTF-16 units, as in the window's text boxes: a character
// outside the basic plane counts two, a combining mark one.
TEST_P(BadInput, everyKindOfCharacterIsStoredAndReadBackVerbatim)
{
    // One letter and two marks make 3 units, so 26 repetitions give 78 and the "xx" below fills
    // the text to exactly 80. Composing the characters anywhere on the way would change the text
    // and fail the comparison.
    const QString combining = QStringLiteral("e\u0301\u0327");
    // Marks of direction are format characters in Unicode and not controls, so they are accepted,
    // unlike the line breaks refused further down.
    const QString rightToLeft = QStringLiteral("\u202Eabc\u202C\u200F\u05D0\u0628");
    // Two cases sit exactly at the limits: 20 and 40 surrogate pairs make 40 and 80 units, and 79
    // characters plus "!" make 80. The blanks at the ends in the last case have to come back too,
    // so nothing may be trimmed.
    const struct
    {
        const char *name;
        QString code;
        QString text;
    } cases[] = {
        {"formats", QStringLiteral("%s%n%1"), QStringLiteral("%s %d %1 %2 %% {0} \\n")},
        {"quotes", QStringLiteral("'\"`"), QStringLiteral("“引号”‘单’ '; --")},
        {"combiningMarks", combining, combining.repeated(26) + QStringLiteral("xx")},
        {"rightToLeftMarks", rightToLeft, rightToLeft},
        {"outsideTheBasicPlaneAtTheLimits", surrogatePairs(20), surrogatePairs(40)},
        {"unitsAtTheLimits", QString(40, u'码'), QString(79, u'文') + u'!'},
        {"ideographicBlanksInside", QStringLiteral("\u3000码\u3000"),
         QStringLiteral("  前后空格  ")},
    };
    std::vector<Stored> expected = stored();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Guards the table itself: an entry beyond a limit would be refused for its length and say
        // nothing about its characters.
        ASSERT_LE(c.code.size(), 40);
        ASSERT_LE(c.text.size(), 80);
        expected.push_back({create(c.code, c.text), c.code, c.text});
    }
    // Compared once after all cases, so this also shows that no later row disturbed an earlier
    // one.
    EXPECT_EQ(stored(), expected);
}

// What a text box of the window holds, however the text got there, is its
// limit in UTF-16 units at most, never with half of a surrogate pair, and
// the service stores exactly that.
QString heldByBox(const QString &given, int limit)
{
    // The text is there before the limit, so setMaxLength has to cut what the box already holds.
    // The other two boxes have the limit first and cut what comes in.
    ui::TextBox setThenLimited;
    setThenLimited.setText(given);
    setThenLimited.setMaxLength(limit);

    ui::TextBox typedIntoLimited;
    typedIntoLimited.setMaxLength(limit);
    typedIntoLimited.insertPlainText(given);

    ui::TextBox pastedIntoLimited;
    pastedIntoLimited.setMaxLength(limit);
    // The paste goes through the application's clipboard, so whatever it held before is replaced.
    QApplication::clipboard()->setText(given);
    pastedIntoLimited.paste();

    // One box serves as the measure, and the other two have to hold the same text.
    const QString held = setThenLimited.text();
    EXPECT_EQ(typedIntoLimited.text(), held);
    EXPECT_EQ(pastedIntoLimited.text(), held);
    EXPECT_TRUE(QStringView(held).isValidUtf16());
    // At most and not exactly the limit: when a pair would straddle it, the last unit stays
    // unused.
    EXPECT_LE(held.size(), limit);
    // Only the end may be cut; dropping or replacing anything inside would break the prefix.
    EXPECT_TRUE(given.startsWith(held));
    return held;
}

TEST_P(BadInput, whatTheWindowsTextBoxesHoldIsWhatTheServiceStores)
{
    // The last two numbers are the lengths expected in the boxes. 25 pairs are 50 units, of which
    // 20 pairs fill 40 exactly. With an "a" in front, 19 pairs reach 39 and the next would end at
    // 41, so it is left out whole and 39 units remain; in the same way the text stops at 1 + 39 *
    // 2 = 79.
    const struct
    {
        const char *name;
        QString code;
        QString text;
        qsizetype heldCode;
        qsizetype heldText;
    } cases[] = {
        {"pairsBeyondTheLimits", surrogatePairs(25), surrogatePairs(45), 40, 80},
        {"pairAcrossTheLimits", u'a' + surrogatePairs(25), u'a' + surrogatePairs(45), 39, 79},
        {"combiningMarks", QStringLiteral("e\u0301").repeated(30),
         QStringLiteral("a\u0308").repeated(50), 40, 80},
    };
    std::vector<Stored> expected = stored();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString code = heldByBox(c.code, 40);
        const QString text = heldByBox(c.text, 80);
        EXPECT_EQ(code.size(), c.heldCode);
        EXPECT_EQ(text.size(), c.heldText);
        // The cut text goes to the service as it is, so the box and the service have to agree on
        // how length is counted.
        expected.push_back({create(code, text), code, text});
    }
    EXPECT_EQ(stored(), expected);
}

// A text that a back end would store changed (half of a surrogate pair, or
// U+0000, where a server's text ends) is refused on every back end alike.
TEST_P(BadInput, textsOverTheirLimitsOrNotStorableAsTheyAreAreRefusedAndChangeNothing)
{
    // The two halves of the character that surrogatePairs repeats; each is invalid without the
    // other, and so are both in the wrong order.
    const QString loneHigh = QString(QChar(0xD83D));
    const QString loneLow = QString(QChar(0xDE00));
    // Some cases depend on counting units: 39 characters and one pair are 40 characters but 41
    // units, one too many. The strings with U+0000 are given their length of 3, since reading up
    // to the terminator would stop at the first NUL. A code made only of a tab and line breaks is
    // reported as missing and not as holding control characters, so the check for an empty code
    // has to win.
    const struct
    {
        const char *name;
        QString code;
        QString text;
        qint32 number;
        QString message;
    } cases[] = {
        {"pairOverTheCodeLimit", QString(39, u'码') + surrogatePairs(1), QStringLiteral("摘要"),
         LedgerError::kCodeTooLong, QStringLiteral("摘要代码不能超过40个字符")},
        {"pairOverTheTextLimit", QStringLiteral("L1"), surrogatePairs(40) + u'.',
         LedgerError::kTextTooLong, QStringLiteral("摘要内容不能超过80个字符")},
        {"enormousText", QStringLiteral("L2"), QString(1 << 20, u'文'), LedgerError::kTextTooLong,
         QStringLiteral("摘要内容不能超过80个字符")},
        {"loneHighSurrogateInCode", QStringLiteral("A") + loneHigh, QStringLiteral("摘要"),
         LedgerError::kCodeInvalid, QStringLiteral("摘要代码含有无效的字符")},
        {"loneLowSurrogateInText", QStringLiteral("L3"), loneLow + QStringLiteral("摘要"),
         LedgerError::kTextInvalid, QStringLiteral("摘要内容含有无效的字符")},
        {"pairInTheWrongOrder", QStringLiteral("L4"), loneLow + loneHigh, LedgerError::kTextInvalid,
         QStringLiteral("摘要内容含有无效的字符")},
        {"nulCharacterInCode", QString::fromUtf16(u"x\0y", 3), QStringLiteral("摘要"),
         LedgerError::kCodeInvalid, QStringLiteral("摘要代码含有无效的字符")},
        {"nulCharacterInText", QStringLiteral("L5"), QString::fromUtf16(u"前\0后", 3),
         LedgerError::kTextInvalid, QStringLiteral("摘要内容含有无效的字符")},
        {"controlsOnly", QStringLiteral("\t\r\n"), QStringLiteral("摘要"),
         LedgerError::kCodeMissing, QStringLiteral("摘要代码不能为空")},
        {"lineFeedInCode", QStringLiteral("A\nB"), QStringLiteral("摘要"),
         LedgerError::kCodeHasControlCharacter,
         QStringLiteral("摘要代码不能含有换行符、制表符等控制字符")},
        {"carriageReturnInText", QStringLiteral("L6"), QStringLiteral("第一行\r第二行"),
         LedgerError::kTextHasControlCharacter,
         QStringLiteral("摘要内容不能含有换行符、制表符等控制字符")},
        {"escapeAndC1ControlInText", QStringLiteral("L7"),
         QStringLiteral("摘要\x1b[2J") + QChar(0x85), LedgerError::kTextHasControlCharacter,
         QStringLiteral("摘要内容不能含有换行符、制表符等控制字符")},
        {"lineSeparatorInText", QStringLiteral("L8"), QStringLiteral("上") + QChar(0x2028) + u'下',
         LedgerError::kTextHasControlCharacter,
         QStringLiteral("摘要内容不能含有换行符、制表符等控制字符")},
    };
    // The library has to hold at least one row already, because the id of the first one is the
    // target of each Update below.
    const std::vector<Stored> before = stored();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        expectRefused([&] { create(c.code, c.text); }, c.number,
                      QStringLiteral("VoucherExpUpdate.Create"), c.message);
        // Update aims at a row that exists, so only the new code or text can be the reason for the
        // refusal. The number and message have to be the same as from Create; only the source
        // differs.
        Variant id(before.front().id);
        Variant fields = record(c.code, c.text);
        expectRefused(
            [&] {
                call(framework::HostNames::kExpUpdate, QStringLiteral("Update"),
                     {m_props, Arg::ref(id), Arg::ref(fields)});
            },
            c.number, QStringLiteral("VoucherExpUpdate.Update"), c.message);
    }
    // One comparison after all cases covers both methods: no row was added by Create and none was
    // altered by Update.
    EXPECT_EQ(stored(), before);
}

// The characters that break a line are told without a lookup: exactly those
// of the categories of controls and of line and paragraph separators.
TEST(LineBreaks, everyCharacterBreaksALineExactlyWhereItsCategorySaysSo)
{
    // The counter is wider than 16 bits on purpose: a char16_t would wrap from 0xffff to 0 and the
    // loop would never end.
    for (char32_t unit = 0; unit <= 0xffff; ++unit) {
        const QChar::Category category = QChar::category(unit);
        const bool byCategory = category == QChar::Other_Control ||
                                category == QChar::Separator_Line ||
                                category == QChar::Separator_Paragraph;
        // An ASSERT stops at the first difference; otherwise a wrong rule could report tens of
        // thousands of them.
        ASSERT_EQ(ledger::storage::breaksLine(QChar(char16_t(unit))), byCategory)
            << "U+" << std::hex << unsigned(unit);
    }
}

TEST_P(BadInput, aGroupNameThatIsNotValidUnicodeOrHoldsAControlCharacterIsRefused)
{
    const struct
    {
        const char *name;
        QString groupName;
        qint32 number;
        QString message;
    } cases[] = {
        {"loneLowSurrogate", QStringLiteral("类") + QChar(0xDC00), LedgerError::kGroupNameInvalid,
         QStringLiteral("类别名称含有无效的字符")},
        {"tab", QStringLiteral("费用\t报销"), LedgerError::kGroupNameHasControlCharacter,
         QStringLiteral("类别名称不能含有换行符、制表符等控制字符")},
    };
    const QStringList before = groupNames();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, then used for both Create and Update, which have to refuse the
        // name with the same number and message.
        Variant group(std::make_shared<RecordFields>());
        group.toObjectOf<RecordFields>()->SetValue(QStringLiteral("FName"), c.groupName);
        expectRefused(
            [&] {
                call(framework::HostNames::kExpGroupUpdate, QStringLiteral("Create"),
                     {m_props, Arg::ref(group)});
            },
            c.number, QStringLiteral("VoucherExpGroupUpdate.Create"), c.message);
        Variant id(m_group);
        expectRefused(
            [&] {
                call(framework::HostNames::kExpGroupUpdate, QStringLiteral("Update"),
                     {m_props, Arg::ref(id), Arg::ref(group)});
            },
            c.number, QStringLiteral("VoucherExpGroupUpdate.Update"), c.message);
    }
    // The names stay equal only if Create added no group and Update did not rename the fixture's
    // own.
    EXPECT_EQ(groupNames(), before);
}

// A message that quotes the caller's text shows it as it is: "%1" and "%s"
// inside it are not taken for placeholders.
TEST_P(BadInput, aMessageQuotesTheCodeVerbatim)
{
    // This one is accepted and then holds the code, so the second call with another text fails as
    // a duplicate.
    create(QStringLiteral("%1%2%s"), QStringLiteral("摘要"));
    // The message holds the code twice, alone and in front of the text of the row that has it.
    // With chained arg() calls in Qt, the "%1" and "%2" of a code inserted first would themselves
    // be filled in by the next call.
    expectRefused([&] { create(QStringLiteral("%1%2%s"), QStringLiteral("又一个")); },
                  LedgerError::kDuplicateCode, QStringLiteral("VoucherExpUpdate.Create"),
                  QStringLiteral("代码“%1%2%s”已被摘要“%1%2%s - 摘要”使用，请换一个代码"));
}

TEST_P(BadInput, idsThatAreZeroNegativeOutOfRangeOrGoneAreRefusedAndChangeNothing)
{
    // Created and deleted again, so the id was once valid and differs from ids that never existed.
    const qint32 goneExplanation = create(QStringLiteral("GONE"), QStringLiteral("将被删除"));
    Variant explanationId(goneExplanation);
    call(framework::HostNames::kExpUpdate, QStringLiteral("Delete"),
         {m_props, Arg::ref(explanationId)});
    Variant group(std::make_shared<RecordFields>());
    group.toObjectOf<RecordFields>()->SetValue(QStringLiteral("FName"), QStringLiteral("将删类"));
    Variant groupId = call(framework::HostNames::kExpGroupUpdate, QStringLiteral("Create"),
                           {m_props, Arg::ref(group)});
    // Copied out before the deletion, because Delete is given groupId by reference.
    const qint32 goneGroup = groupId.toInt32();
    call(framework::HostNames::kExpGroupUpdate, QStringLiteral("Delete"),
         {m_props, Arg::ref(groupId)});

    // Both components go through the same cases. The record for Update is valid in itself, so only
    // the id can cause the refusal; the "%1" in each message is filled with the id in question.
    const struct
    {
        QString component;
        QString source;
        qint32 gone;
        qint32 goneNumber;
        QString goneMessage;
        Variant updateRecord;
    } targets[] = {
        {framework::HostNames::kExpUpdate, QStringLiteral("VoucherExpUpdate"), goneExplanation,
         LedgerError::kExplanationGone, QStringLiteral("摘要（编号%1）已不存在，可能已被其他用户删除"),
         record(QStringLiteral("NEW"), QStringLiteral("新"))},
        {framework::HostNames::kExpGroupUpdate, QStringLiteral("VoucherExpGroupUpdate"), goneGroup,
         LedgerError::kGroupGone, QStringLiteral("摘要类别（编号%1）已不存在，可能已被其他用户删除"),
         group},
    };
    const std::vector<Stored> before = stored();
    for (const auto &target : targets) {
        // The table is built for each target, because the expected number and message depend on
        // it. An id that fits 32 bits but names nothing is reported as gone, down to the smallest
        // value, -2147483648. 1e12 is beyond the largest qint32, 2147483647, and "abc" is no
        // number, so these two have to fail as conversion errors instead.
        const struct
        {
            const char *name;
            Variant id;
            qint32 number;
            QString message;
        } cases[] = {
            {"zero", Variant(qint32(0)), target.goneNumber, target.goneMessage.arg(0)},
            {"negative", Variant(qint32(-1)), target.goneNumber, target.goneMessage.arg(-1)},
            {"smallest", Variant(std::numeric_limits<qint32>::min()), target.goneNumber,
             target.goneMessage.arg(std::numeric_limits<qint32>::min())},
            {"gone", Variant(target.gone), target.goneNumber, target.goneMessage.arg(target.gone)},
            {"beyond32Bits", Variant(1e12), ErrorCode::Overflow, QStringLiteral("Overflow")},
            {"notANumber", Variant(QStringLiteral("abc")), ErrorCode::TypeMismatch,
             QStringLiteral("Type mismatch")},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(target.source.toStdString() + " " + c.name);
            // The table entry is const, while an argument passed by reference needs a variable of
            // its own; each case starts with a fresh one.
            Variant id = c.id;
            expectRefused(
                [&] {
                    call(target.component, QStringLiteral("Delete"), {m_props, Arg::ref(id)});
                },
                c.number, target.source + QStringLiteral(".Delete"), c.message);
            Variant fields = target.updateRecord;
            expectRefused(
                [&] {
                    call(target.component, QStringLiteral("Update"),
                         {m_props, Arg::ref(id), Arg::ref(fields)});
                },
                c.number, target.source + QStringLiteral(".Update"), c.message);
        }
    }
    // Read after both targets are done, so a Delete or Update that hit some other explanation by
    // mistake would show here.
    EXPECT_EQ(stored(), before);
}

// The library is the property string's "Library" entry (its value escaped,
// as every value is), whatever else the string holds; a string that names an
// unusable library gets a clear message.
TEST_P(BadInput, malformedOrEnormousPropertyStringsReachTheirLibraryOrAreRefused)
{
    const QString library = ledger::props::PropertyString::build(
        {{ledger::props::PropertyString::kLibrary, m_location}});
    // The filler of 1048576 characters comes before the library entry, so the whole of it has to
    // be passed over to find the library.
    const QString enormous = QStringLiteral("Filler=") + QString(1 << 20, u'x') + u';' + library;
    // The broken entries come first: empty ones, ones without a name or a value, one with a second
    // "=" and a malformed escape. If any of them ended the reading, the library after them would
    // not be found.
    const QString messy = QStringLiteral(";;=;==;Language;User=a=b;%%%3;") + library + u';';
    const std::vector<Stored> before = stored();
    const qint32 first = create(QStringLiteral("P1"), QStringLiteral("一"), enormous);
    const qint32 second = create(QStringLiteral("P2"), QStringLiteral("二"), messy);
    std::vector<Stored> expected = before;
    expected.push_back({first, QStringLiteral("P1"), QStringLiteral("一")});
    expected.push_back({second, QStringLiteral("P2"), QStringLiteral("二")});
    // The rows were created through the odd strings but are read back through the fixture's own,
    // which shows that both led to the same library.
    EXPECT_EQ(stored(), expected);

    // A library file cannot lie inside another file; a server refuses a
    // database that does not exist.
    const bool onServer = GetParam() != "sqlite";
    // In a PostgreSQL address a host that begins with a slash is a folder of sockets; as this one
    // does not exist, the connection fails without reaching any server. The SQLite path treats the
    // library file itself as a folder.
    const QString unusable =
        onServer ? QStringLiteral("postgresql://nivlo@/no_such_database?host=/no/such/folder")
                 : m_location + QStringLiteral("/inside.sqlite");
    try {
        // The value is joined on without escaping, so on a server it contains "=" itself. The
        // message checked below has to show the address in full, so the value may not end at that
        // sign.
        create(QStringLiteral("P3"), QStringLiteral("三"), QStringLiteral("Library=") + unusable);
        // This records a failure but does not leave the test, so the comparison at the end still
        // runs.
        ADD_FAILURE() << "no error raised";
    } catch (const Error &error) {
        EXPECT_EQ(error.number(), LedgerError::kLibraryUnavailable);
        // Only a part of the description is fixed: on a server the whole address, on SQLite at
        // least the path of the library file, so that the user can tell which library is meant.
        EXPECT_TRUE(error.description().contains(onServer ? unusable : m_location)) << error.what();
    }
    // The failed call may not have left a row in the fixture's library, which would mean it had
    // fallen back to that one.
    EXPECT_EQ(stored(), expected);
}

}  // namespace
