/*
 * Pins the number and text helpers of the settings code at their edges. Decimal and hex parsing
 * run from tables of named cases that share one case type, while slicing, formatting and UTF-8
 * conversion have plain tests. Bad input gives a defined result throughout: zero, a clamped value,
 * a shorter text or a replacement character.
 */
#include "settings/TextParse.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The name becomes part of the test name, so it may hold only letters and digits and must be
// unique within its table.
struct ParseCase
{
    const char* name;
    std::u16string text;
    int32_t expected;
};

class DecimalTest : public ::testing::TestWithParam<ParseCase>
{};
// Separate from DecimalTest although the parameter type is the same, because a table is bound to
// its fixture and would otherwise run through both parsers.
class HexTest : public ::testing::TestWithParam<ParseCase>
{};

TEST_P(DecimalTest, Parses)
{
    EXPECT_EQ(ParseDecimal(GetParam().text), GetParam().expected);
}

TEST_P(HexTest, Parses)
{
    EXPECT_EQ(ParseHex(GetParam().text), GetParam().expected);
}

auto CaseName = [](const auto& info) { return std::string(info.param.name); };

// Leading blanks and one sign are accepted, then digits count up to the first other character. "-
// 5" gives 0 because no digit follows the sign, and "0x10" gives 0 because reading stops at the x.
// Values out of range clamp and do not wrap.
INSTANTIATE_TEST_SUITE_P(
    All, DecimalTest,
    ::testing::Values(ParseCase{"plain", u"1600", 1600}, ParseCase{"leadingSpaceStopsAtLetter", u" 12abc", 12},
                      ParseCase{"tabAndPlus", u"\t+7", 7}, ParseCase{"notANumber", u"abc", 0},
                      ParseCase{"empty", u"", 0}, ParseCase{"minusOne", u"-1", -1}, ParseCase{"signOnly", u"-", 0},
                      ParseCase{"spaceAfterSign", u"- 5", 0}, ParseCase{"max", u"2147483647", INT_MAX},
                      ParseCase{"saturatesHigh", u"99999999999", INT_MAX},
                      ParseCase{"justAboveMax", u"2147483648", INT_MAX}, ParseCase{"min", u"-2147483648", INT_MIN},
                      ParseCase{"saturatesLow", u"-99999999999", INT_MIN},
                      ParseCase{"unsignedTextWrapsNot", u"4294967295", INT_MAX},
                      ParseCase{"fullWidthDigitIsNoDigit", u"\uFF11", 0}, ParseCase{"hexIsNotDecimal", u"0x10", 0}),
    CaseName);

// The prefix is optional and reading stops at the first non-digit, so "2C|04" gives 0x2C. Eight F
// digits clamp to INT_MAX and do not turn into -1; only an explicit minus sign gives a negative
// value.
INSTANTIATE_TEST_SUITE_P(
    All, HexTest,
    ::testing::Values(ParseCase{"prefixed", u"0x3311", 0x3311}, ParseCase{"upperPrefix", u"0XCCEE", 0xCCEE},
                      ParseCase{"bare", u"ff76", 0xFF76}, ParseCase{"prefixOnly", u"0x", 0},
                      ParseCase{"prefixThenJunk", u"0xg", 0}, ParseCase{"stopsAtNonDigit", u"2C|04", 0x2C},
                      ParseCase{"notANumber", u"zz", 0}, ParseCase{"empty", u"", 0}, ParseCase{"minusOne", u"-1", -1},
                      ParseCase{"eightDigits", u"FFFFFFFF", INT_MAX},
                      ParseCase{"nineDigitsSaturate", u"123456789", INT_MAX}, ParseCase{"max", u"7FFFFFFF", INT_MAX},
                      ParseCase{"negativeSaturates", u"-FFFFFFFFF", INT_MIN},
                      ParseCase{"leadingSpace", u"  0x10", 0x10}),
    CaseName);

TEST(TextParseTest, HexTruncatesToFieldWidth)
{
    // Callers keep the low bits of their field, as a cast of the 32-bit result does.
    EXPECT_EQ(static_cast<uint16_t>(ParseHex(u"-1")), 0xFFFF);
    EXPECT_EQ(static_cast<uint8_t>(ParseHex(u"-1")), 0xFF);
    // The value fits 32 bits, so nothing clamps and the cast merely drops the upper 0x12.
    EXPECT_EQ(static_cast<uint16_t>(ParseHex(u"0x123456")), 0x3456);
}

// A start at or past the end gives an empty text, where substr would throw for 100. A count that
// is too large is cut to what is left.
TEST(TextParseTest, MidClampsToText)
{
    EXPECT_EQ(Mid(u"abcdef", 2, 2), u"cd");
    EXPECT_EQ(Mid(u"abcdef", 4, 10), u"ef");
    EXPECT_EQ(Mid(u"abcdef", 6, 2), u"");
    EXPECT_EQ(Mid(u"abcdef", 100, 2), u"");
    EXPECT_EQ(Mid(u"abcdef", 3), u"def");
}

// The width is a minimum: 5 is padded to "05", but 0x12345 keeps all five digits at width 4. Zero
// still prints one digit at width 0.
TEST(TextParseTest, FormatsNumbers)
{
    EXPECT_EQ(ToHex(0x2C, 2), u"2C");
    EXPECT_EQ(ToHex(0x5, 2), u"05");
    EXPECT_EQ(ToHex(0x3311, 4), u"3311");
    EXPECT_EQ(ToHex(0x12345, 4), u"12345");
    EXPECT_EQ(ToHex(0xFFFFFFFF, 4), u"FFFFFFFF");
    EXPECT_EQ(ToHex(0, 0), u"0");
    EXPECT_EQ(ToDecimal(0), u"0");
    EXPECT_EQ(ToDecimal(-250), u"-250");
    // The lowest value has no positive counterpart in 64 bits, so plain negation before printing
    // would overflow.
    EXPECT_EQ(ToDecimal(INT64_MIN), u"-9223372036854775808");
    EXPECT_EQ(ToDecimal(static_cast<uint32_t>(-1)), u"4294967295");
}

// The number of replacement characters matters too: the overlong and surrogate sequences give one
// each, while the two bytes of a cut sequence give one per byte.
TEST(TextParseTest, Utf8RoundTripsAndRejectsBadBytes)
{
    const std::u16string text = u"config/\u5B8B\u4F53 \U0001F600.psf";
    EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
    EXPECT_EQ(ToUtf8(u"\u00E9"), "\xC3\xA9");
    EXPECT_EQ(ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD"); // lone surrogate
    EXPECT_EQ(FromUtf8("\xC0\x80"), u"\uFFFD");                      // overlong NUL
    EXPECT_EQ(FromUtf8("\xED\xA0\x80"), u"\uFFFD");                  // encoded surrogate
    EXPECT_EQ(FromUtf8("a\xE4\xB8"), u"a\uFFFD\uFFFD");              // cut short
    EXPECT_EQ(ToPath(u"/tmp/\u4E2D").string(), "/tmp/\xE4\xB8\xAD");
}

} // namespace
