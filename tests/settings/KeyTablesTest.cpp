/*
 * Looks up the key-name and usage tables by virtual key code and compares them with literal
 * values. Each KeyCase pins one code in both tables at once, so an entry that slips by one place
 * in either table shows up at the listed codes. Plain tests then go through the mouse constants,
 * walk the tables for gaps, and pin positions in the short word lists. Nothing here writes to the
 * tables, so the tests may run in any order.
 */
#include "settings/KeyTables.h"

#include <gtest/gtest.h>

namespace {

struct KeyCase
{
    // Becomes the last part of the test's name, so it must be unique in the list and hold just
    // letters, digits and underscores, or GoogleTest rejects it.
    const char* name;
    int code;
    // A code without a name of its own holds the text "Undefined", not an empty string.
    std::u16string keyName;
    // 0 when the code has no usage. A code may have a usage and no name, as 0x0E does, or a name
    // and no usage, as Clear does.
    int usage;
};

class KeyTablesTest : public ::testing::TestWithParam<KeyCase>
{};

TEST_P(KeyTablesTest, NameAndUsage)
{
    EXPECT_EQ(g_VirtualKeyNames[GetParam().code], GetParam().keyName);
    EXPECT_EQ(VkToHidUsage[GetParam().code], GetParam().usage);
}

// The cases sit at the edges of runs and at the gaps between them, where a shifted table shows.
// Usages do not follow the codes everywhere: digit 1 is 0x1E and digit 9 is 0x26, but digit 0
// comes after them as 0x27, though its code 0x30 is the lowest. The number pad does the same with
// 0x59, 0x61 and 0x62. Plain Shift (0x10) has no usage, while Shift_L (0xA0) has 0xE1.
INSTANTIATE_TEST_SUITE_P(
    All, KeyTablesTest,
    ::testing::Values(KeyCase{"none", 0x00, u"Undefined", 0}, KeyCase{"leftButton", 0x01, u"LBUTTON", 0},
                      KeyCase{"xButton2", 0x06, u"XBUTTON2", 0}, KeyCase{"gap07", 0x07, u"Undefined", 0},
                      KeyCase{"backspace", 0x08, u"Backspace", 0x2A}, KeyCase{"tab", 0x09, u"Tab", 0x2B},
                      KeyCase{"clearHasNoUsage", 0x0C, u"Clear", 0}, KeyCase{"enter", 0x0D, u"Enter", 0x28},
                      KeyCase{"unnamed0E", 0x0E, u"Undefined", 0x58}, KeyCase{"shift", 0x10, u"Shift", 0},
                      KeyCase{"pause", 0x13, u"Pause", 0x48}, KeyCase{"capsLock", 0x14, u"CapsLock", 0x39},
                      KeyCase{"kana", 0x15, u"Kana", 0}, KeyCase{"gap16", 0x16, u"Undefined", 0},
                      KeyCase{"junja", 0x17, u"junja", 0}, KeyCase{"hanja", 0x19, u"Hanja", 0},
                      KeyCase{"esc", 0x1B, u"Esc", 0x29}, KeyCase{"modeChange", 0x1F, u"ModeChange", 0},
                      KeyCase{"space", 0x20, u"Space", 0x2C}, KeyCase{"pageUp", 0x21, u"Page Up", 0x4B},
                      KeyCase{"downArrow", 0x28, u"Down Arrow", 0x51}, KeyCase{"select", 0x29, u"Select", 0},
                      KeyCase{"printScreen", 0x2C, u"Print Screen", 0x46}, KeyCase{"del", 0x2E, u"Del", 0x4C},
                      KeyCase{"help", 0x2F, u"Help", 0}, KeyCase{"digit0", 0x30, u"0", 0x27},
                      KeyCase{"digit1", 0x31, u"1", 0x1E}, KeyCase{"digit9", 0x39, u"9", 0x26},
                      KeyCase{"unnamed3B", 0x3B, u"Undefined", 0x29}, KeyCase{"letterA", 0x41, u"A", 0x04},
                      KeyCase{"letterZ", 0x5A, u"Z", 0x1D}, KeyCase{"winLeft", 0x5B, u"Win_L", 0xE3},
                      KeyCase{"winRight", 0x5C, u"Win_R", 0xE7}, KeyCase{"app", 0x5D, u"App", 0x65},
                      KeyCase{"gap5E", 0x5E, u"Undefined", 0}, KeyCase{"sleep", 0x5F, u"Sleep", 0x82},
                      KeyCase{"num0", 0x60, u"Num0", 0x62}, KeyCase{"num1", 0x61, u"Num1", 0x59},
                      KeyCase{"num9", 0x69, u"Num9", 0x61}, KeyCase{"multiply", 0x6A, u"Multiply", 0x55},
                      KeyCase{"separatorHasNoUsage", 0x6C, u"Separator", 0}, KeyCase{"divide", 0x6F, u"Divide", 0x54},
                      KeyCase{"f1", 0x70, u"F1", 0x3A}, KeyCase{"f12", 0x7B, u"F12", 0x45},
                      KeyCase{"f13", 0x7C, u"F13", 0}, KeyCase{"f24", 0x87, u"F24", 0},
                      KeyCase{"gap88", 0x88, u"Undefined", 0}, KeyCase{"numLock", 0x90, u"Num Lock", 0x53},
                      KeyCase{"scrollLock", 0x91, u"Scroll Lock", 0x47}, KeyCase{"shiftLeft", 0xA0, u"Shift_L", 0xE1},
                      KeyCase{"ctrlRight", 0xA3, u"Ctrl_R", 0xE4}, KeyCase{"altRight", 0xA5, u"Alt_R", 0xE6},
                      KeyCase{"semicolon", 0xBA, u";", 0x33}, KeyCase{"tilde", 0xC0, u"~", 0x35},
                      KeyCase{"bracketLeft", 0xDB, u"[", 0x2F}, KeyCase{"backslash", 0xDC, u"\\", 0x31},
                      KeyCase{"quote", 0xDE, u"'", 0x34}, KeyCase{"mouseLeft", 0xE0, u"L Key", 0xF0},
                      KeyCase{"mouseRight", 0xE1, u"R Key", 0xF1}, KeyCase{"mouseMiddle", 0xE2, u"M Key", 0xF2},
                      KeyCase{"mouse4", 0xE3, u"K4", 0xF3}, KeyCase{"mouse5", 0xE4, u"K5", 0xF4},
                      KeyCase{"mouseX", 0xE5, u"Mouse X", 0xF5}, KeyCase{"mouseY", 0xE6, u"Mouse Y", 0xF6},
                      KeyCase{"wheel", 0xE7, u"Mouse Wheel", 0xF7}, KeyCase{"unnamedF0", 0xF0, u"Undefined", 0x81},
                      KeyCase{"unnamedFB", 0xFB, u"Undefined", 0x91}, KeyCase{"last", 0xFF, u"Undefined", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Shares a suite name with the parameterised test without a clash, because the instance prefix
// makes that one All/KeyTablesTest.
TEST(KeyTablesTest, MouseCodesMatchTheTables)
{
    // The cases above use literal codes; going through the constants also catches a constant that
    // points at the wrong entry.
    EXPECT_EQ(g_VirtualKeyNames[kVkMouseMoveX], u"Mouse X");
    EXPECT_EQ(VkToHidUsage[kVkMouseWheel], 0xF7);
}

TEST(KeyTablesTest, EveryNameIsSet)
{
    for (size_t code = 0; code < g_VirtualKeyNames.size(); ++code) {
        EXPECT_FALSE(g_VirtualKeyNames[code].empty()) << code;
    }
    // Every code with a usage other than the mouse codes and the two unnamed ones is a named key.
    int unnamedWithUsage = 0;
    // Stops before 0xE0, where the mouse codes begin. Above them, 0xF0 and 0xFB have usages but no
    // name, so a longer walk would count more than the two expected here.
    for (size_t code = 0; code < 0xE0; ++code) {
        if (VkToHidUsage[code] != 0 && g_VirtualKeyNames[code] == u"Undefined") {
            ++unnamedWithUsage;
        }
    }
    EXPECT_EQ(unnamedWithUsage, 2); // 0x0E and 0x3B
}

TEST(KeyTablesTest, WordLists)
{
    EXPECT_EQ(g_PollingRateNames.front(), u"125Hz");
    EXPECT_EQ(g_PollingRateNames[3], u"1000Hz");
    EXPECT_EQ(g_PollingRateNames.back(), u"8000Hz");
    EXPECT_EQ(g_DpiLockValueNames.front(), u"200");
    // A middle entry is checked as well as the ends, so a missing or extra one before it shows:
    // 200 + 5 * 100 = 700 at index 5.
    EXPECT_EQ(g_DpiLockValueNames[5], u"700");
    EXPECT_EQ(g_DpiLockValueNames.back(), u"1200");
    EXPECT_EQ(g_PercentNames[0], u"25%");
    EXPECT_EQ(g_PercentNames[3], u"100%");
}

} // namespace
