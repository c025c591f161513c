// SPDX-License-Identifier: Apache-2.0
#include "nivlo/automation/Error.h"
#include "nivlo/automation/Variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

using namespace nivlo::automation;

namespace {

// Pins down how a Variant converts to integers, booleans and text, how it compares, and which
// error a refused conversion raises. Conversion to 32 bits is driven by a table: each case carries
// an input and either the expected value or the expected error number, and one parameterised test
// body handles both outcomes. The remaining conversions, the lenient number reader and the kind
// checks have tests of their own, which share no state.
struct ConversionCase
{
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char *name;
    Variant input;
    std::optional<qint32> expected;  // empty: the conversion raises
    // Read when expected is empty; cases with a value leave it at 0.
    qint32 error = 0;
};

class ToInt32 : public ::testing::TestWithParam<ConversionCase>
{};

TEST_P(ToInt32, convertsOrRaises)
{
    const ConversionCase &c = GetParam();
    // A case with a value ends here, so the code below can take an error for granted.
    if (c.expected) {
        EXPECT_EQ(c.input.toInt32(), *c.expected);
        return;
    }
    try {
        c.input.toInt32();
        FAIL() << "no error raised";
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), c.error);
    }
}

// Rounding comes before the range check: 2147483647.5 becomes 2147483648 and overflows, although
// its whole part fits. Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, and the
// text 6.5 gives 6. An empty Variant counts as 0, but an empty text is a type mismatch. The
// minimum is written as a subtraction because 2147483648 does not fit an int before the minus sign
// is applied.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ToInt32,
    ::testing::Values(
        ConversionCase{"halfRoundsToEvenDown", Variant(2.5), 2},
        ConversionCase{"halfRoundsToEvenUp", Variant(3.5), 4},
        ConversionCase{"negativeHalf", Variant(-2.5), -2},
        ConversionCase{"belowHalf", Variant(2.49), 2},
        ConversionCase{"maximum", Variant(2147483647.0), 2147483647},
        ConversionCase{"minimum", Variant(-2147483648.0), -2147483647 - 1},
        ConversionCase{"overflow", Variant(2147483648.0), std::nullopt, ErrorCode::Overflow},
        ConversionCase{"overflowByRounding", Variant(2147483647.5), std::nullopt,
                       ErrorCode::Overflow},
        ConversionCase{"numericText", Variant(QStringLiteral(" 42 ")), 42},
        ConversionCase{"fractionText", Variant(QStringLiteral("6.5")), 6},
        ConversionCase{"signedText", Variant(QStringLiteral("+7")), 7},
        ConversionCase{"longDigitText", Variant(QStringLiteral("12345678901234567")), std::nullopt,
                       ErrorCode::Overflow},
        ConversionCase{"hugeText", Variant(QStringLiteral("1e12")), std::nullopt,
                       ErrorCode::Overflow},
        ConversionCase{"wordText", Variant(QStringLiteral("abc")), std::nullopt,
                       ErrorCode::TypeMismatch},
        ConversionCase{"emptyText", Variant(QString()), std::nullopt, ErrorCode::TypeMismatch},
        ConversionCase{"empty", Variant(), 0},
        ConversionCase{"null", Variant::null(), std::nullopt, ErrorCode::InvalidUseOfNull},
        ConversionCase{"true", Variant(true), -1},
        ConversionCase{"int16", Variant(qint16(-7)), -7}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(VariantInt16, roundsAndOverflows)
{
    // Rounds down to the largest 16-bit value, so it fits although the input lies slightly above
    // it.
    EXPECT_EQ(Variant(32767.4).toInt16(), 32767);
    EXPECT_EQ(Variant(QStringLiteral("-12")).toInt16(), -12);
    EXPECT_THROW(Variant(qint32(32768)).toInt16(), Error);
    try {
        Variant(qint32(-32769)).toInt16();
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), ErrorCode::Overflow);
    }
}

TEST(VariantBool, readsNumbersAndWords)
{
    EXPECT_TRUE(Variant(qint32(2)).toBool());
    EXPECT_FALSE(Variant(qint16(0)).toBool());
    // Rounding to an integer first would give 0 and so false; the value itself is compared with
    // zero.
    EXPECT_TRUE(Variant(-0.5).toBool());
    EXPECT_TRUE(Variant(QStringLiteral("TRUE")).toBool());
    EXPECT_FALSE(Variant(QStringLiteral("false")).toBool());
    EXPECT_TRUE(Variant(QStringLiteral("1")).toBool());
    EXPECT_FALSE(Variant(QStringLiteral("0")).toBool());
    try {
        // Text must be a number or one of the words for true and false; other words raise an
        // error.
        Variant(QStringLiteral("yes")).toBool();
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), ErrorCode::TypeMismatch);
    }
}

TEST(VariantText, writesNumbersAndBooleansPlainly)
{
    EXPECT_EQ(Variant(qint32(-120062)).toString(), QStringLiteral("-120062"));
    EXPECT_EQ(Variant(true).toString(), QStringLiteral("True"));
    EXPECT_EQ(Variant(false).toString(), QStringLiteral("False"));
    // The sum is stored as roughly 0.30000000000000004, so the text must be cut to fewer digits
    // than the double can hold.
    EXPECT_EQ(Variant(0.1 + 0.2).toString(), QStringLiteral("0.3"));
    EXPECT_EQ(Variant(2.5).toString(), QStringLiteral("2.5"));
    EXPECT_EQ(Variant().toString(), QString());
}

TEST(VariantNumericValue, readsTheLeadingNumber)
{
    EXPECT_EQ(Variant::numericValue(QStringLiteral("123")), 123);
    EXPECT_EQ(Variant::numericValue(QStringLiteral("  17abc")), 17);
    // The exponent belongs to the number, 4.5 times 10, and reading stops at the x.
    EXPECT_EQ(Variant::numericValue(QStringLiteral("4.5e1x")), 45);
    // An e with no digits after it is not an exponent, so the number ends before it.
    EXPECT_EQ(Variant::numericValue(QStringLiteral("12e")), 12);
    // Gives 0 where toInt32 raises a type mismatch for the same text.
    EXPECT_EQ(Variant::numericValue(QStringLiteral("abc")), 0);
    EXPECT_EQ(Variant::numericValue(QString()), 0);
    EXPECT_EQ(Variant::numericValue(QStringLiteral("-3")), -3);
}

TEST(VariantEquality, comparesNumbersByValueAndTextsByCharacters)
{
    EXPECT_TRUE(Variant(qint32(5)) == Variant(5.0));
    EXPECT_TRUE(Variant(qint16(5)) == Variant(QStringLiteral("5")));
    EXPECT_TRUE(Variant(QStringLiteral("取消")) == Variant(QStringLiteral("取消")));
    EXPECT_FALSE(Variant(QStringLiteral("Cancel")) == Variant(QStringLiteral("cancel")));
    // A text that is no number is unequal to a number; it neither counts as 0 nor raises an error.
    EXPECT_FALSE(Variant(QStringLiteral("x")) == Variant(qint32(0)));
    EXPECT_TRUE(Variant() == Variant(qint32(0)));
}

TEST(VariantKinds, tellObjectsAndMarkers)
{
    EXPECT_TRUE(Variant::missing().isMissing());
    EXPECT_TRUE(Variant::null().isNull());
    EXPECT_FALSE(Variant(qint32(1)).isObject());
    try {
        Variant(QStringLiteral("x")).toObject();
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), ErrorCode::ObjectRequired);
    }
}

}  // namespace
