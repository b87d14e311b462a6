/*
 * Checks the profile record in memory: its defaults, its decimal text pairs, the macro copy in
 * each key entry, and the accessors that bring out-of-range values back into range. Records mostly
 * keep raw values, and it is the accessors that limit them, so many tests put a bad value straight
 * into a field and then ask the accessor. Step limits depend on the tables BuildDpiTables made
 * last, which is shared state that has to be built before it is used.
 */
#include "settings/ProfileRecord.h"

#include "settings/DpiTables.h"
#include "tests/settings/ProfileTestSupport.h"

#include <gtest/gtest.h>

using profiletest::SettingsTest;

namespace {

class ProfileRecordTest : public SettingsTest
{};

MacroKey SampleMacro(int actions)
{
    MacroKey macro(u"Combo");
    macro.keyIndex = 17;
    macro.loopType = 4;
    macro.loopNum = 9;
    macro.commandActionNum = 3;
    for (int i = 0; i < actions; ++i) {
        // Inserting at index i, the current end, appends, so the steps keep their order: 0x1000,
        // 0x1001 and so on.
        macro.InsertAction(static_cast<uint32_t>(i), MacroAction(0x1000u + static_cast<uint32_t>(i)));
    }
    return macro;
}

} // namespace

TEST_F(ProfileRecordTest, DefaultsOfProfileZero)
{
    ProfileRecord record;
    InitProfileDefaults(record, 0);
    EXPECT_EQ(record.pairs[ProfileRecord::ProfileName].value, u"\u914D\u7F6E1");
    // The last argument picks the half of the pair, 0 for the key and 1 for the value. Index 23 is
    // the last pair.
    EXPECT_EQ(GetProfileEntry(record, 23, 0), u"RgbOffTime");
    EXPECT_EQ(GetProfileEntry(record, 4, 1), u"6");
    EXPECT_EQ(record.keys[0].name, u"Left");
    EXPECT_EQ(record.keys[8].name, u"DPI lock-200");
    EXPECT_EQ(record.keys[7].KeyFunctionCode, (std::array<uint8_t, 3>{0x30, 0x32, 0x03}));
    EXPECT_EQ(record.PollingRateName, u"1000HZ");
    // Colours are stored with red in the lowest byte, so the bytes of FA46FF appear in reverse as
    // 0xFF46FA.
    EXPECT_EQ(record.lighting.Lighting1FixedColor[5][7], 0xFF46FAu); // FA46FF, red lowest
    EXPECT_EQ(record.lighting.Lighting1ColorSelected[5][7], 1);
    EXPECT_EQ(record.lighting.Lighting1ColorSelected[5][8], 0);
    EXPECT_EQ(record.lighting.Lighting1Direction[1], 1);
    EXPECT_EQ(record.XYSettingValueX[5], 219);
    EXPECT_EQ(record.XYSettingValueY[7], 239);
    EXPECT_EQ(record.DPILevelIndication[3], 0x277FFFu); // FF7F27
}

TEST_F(ProfileRecordTest, NameOfAProfileBeyondTheFive)
{
    ProfileRecord record;
    InitProfileDefaults(record, 5);
    EXPECT_EQ(record.pairs[ProfileRecord::ProfileName].value, u"Profile6");
}

TEST_F(ProfileRecordTest, UnknownSensorLeavesStepsButSetsTheRest)
{
    // No steps are known for sensor 0. The 42 set below must therefore survive, while mask, level,
    // colours and lift detection still get their defaults.
    g_SensorId = 0;
    ProfileRecord record;
    record.XYSettingValueX[2] = 42;
    InitProfileDefaults(record, 1);
    EXPECT_EQ(record.XYSettingValueX[2], 42);
    EXPECT_EQ(record.XYSettingValueY[0], 0);
    EXPECT_EQ(record.DPIOffOnFlagValue, 63);
    EXPECT_EQ(record.CurrentDPILevelValue, 1);
    EXPECT_EQ(record.DPILevelIndication[0], 0x0000FFu);
    EXPECT_EQ(record.LiftDetectionValue, 1);
}

TEST_F(ProfileRecordTest, EveryDefaultStageIsAStepOfItsSensor)
{
    for (uint16_t sensor : {0x3205, 0x3212, 0x3311, 0x3315, 0x3325, 0x3335, 0x3395, 0x0205, 0x0301, 0x3950}) {
        // DpiStepCount() below refers to the tables built here, so each sensor needs its own build
        // before its steps are compared.
        ASSERT_TRUE(BuildDpiTables(sensor)) << std::hex << sensor;
        const auto steps = SensorDefaultSteps(sensor);
        ASSERT_TRUE(steps.has_value());
        for (uint16_t step : *steps) {
            EXPECT_LT(step, DpiStepCount()) << std::hex << sensor;
        }
    }
    EXPECT_FALSE(SensorDefaultSteps(0x1234).has_value());
}

struct SetterCase
{
    const char* name;
    // A pointer to the member function lets one test body call a different setter for each row.
    void (ProfileRecord::*setter)(int32_t);
    int pair;
    int32_t argument;
    const char16_t* stored;
};

class ProfileSetterTest : public ::testing::TestWithParam<SetterCase>
{};

TEST_P(ProfileSetterTest, StoresDecimalText)
{
    ProfileRecord record;
    (record.*GetParam().setter)(GetParam().argument);
    EXPECT_EQ(record.pairs[GetParam().pair].value, GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    All, ProfileSetterTest,
    ::testing::Values(
        SetterCase{"motionWakeupNegative", &ProfileRecord::SetMotionWakeup, ProfileRecord::MotionWakeup, -1, u"0"},
        SetterCase{"motionSyncTwo", &ProfileRecord::SetMotionSync, ProfileRecord::MotionSync, 2, u"1"},
        SetterCase{"accelerationNegative", &ProfileRecord::SetAccelerationEnable, ProfileRecord::AccelerationEnable, -1,
                   u"1"},
        SetterCase{"pageEnableZero", &ProfileRecord::SetScrollWheelPageEnable, ProfileRecord::ScrollWheelPageEnable, 0,
                   u"0"},
        SetterCase{"debounceAsGiven", &ProfileRecord::SetKeyDebounce, ProfileRecord::KeyDebounce, -12, u"-12"},
        SetterCase{"rgbOffAsGiven", &ProfileRecord::SetRgbOffTime, ProfileRecord::RgbOffTime, 30, u"30"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileRecordTest, PairGettersParseDecimal)
{
    ProfileRecord record;
    // Parsing skips the leading space and stops at the first character that is no digit, giving
    // 12. Text without a number gives 0.
    record.pairs[ProfileRecord::PowerDownTime].value = u" 12min";
    record.pairs[ProfileRecord::RgbOffTime].value = u"none";
    EXPECT_EQ(record.GetPowerDownTime(), 12);
    EXPECT_EQ(record.GetRgbOffTime(), 0);
    EXPECT_EQ(GetProfileEntry(record, 24, 0), u"");
    EXPECT_EQ(GetProfileEntry(record, -1, 1), u"");
}

TEST_F(ProfileRecordTest, KeyMapEntryOnlyForTheNineButtons)
{
    ProfileRecord record;
    EXPECT_EQ(GetKeyMapEntry(record, 8), &record.keys[8]);
    EXPECT_EQ(GetKeyMapEntry(record, 9), nullptr);
    // -1 becomes the largest unsigned value, so the one upper limit catches negative indexes too.
    EXPECT_EQ(GetKeyMapEntry(record, static_cast<unsigned>(-1)), nullptr);
}

TEST_F(ProfileRecordTest, SetMacroCopiesIntoTheSameObject)
{
    KeyMapEntry entry;
    const MacroKey* const copy = &entry.macro;
    const MacroKey source = SampleMacro(5);
    entry.SetMacro(&source);
    // The entry holds its own copy of the macro and keeps it in place, so a pointer to entry.macro
    // taken earlier stays good after SetMacro.
    EXPECT_EQ(&entry.macro, copy);
    EXPECT_EQ(entry.macro, source);
}

TEST_F(ProfileRecordTest, SetMacroNullEmptiesActionsOnly)
{
    KeyMapEntry entry;
    const MacroKey source = SampleMacro(5);
    entry.SetMacro(&source);
    // Null empties the macro rather than resetting it: the count goes to 0, while name, key index
    // and loop number remain.
    entry.SetMacro(nullptr);
    EXPECT_EQ(entry.macro.actionCount, 0);
    EXPECT_EQ(entry.macro.name, u"Combo");
    EXPECT_EQ(entry.macro.keyIndex, 17);
    EXPECT_EQ(entry.macro.loopNum, 9);
}

TEST_F(ProfileRecordTest, SetMacroTakesAtMostTheValidCount)
{
    MacroKey source = SampleMacro(3);
    source.actionCount = 300; // damaged: more than the slots
    KeyMapEntry entry;
    entry.SetMacro(&source);
    // The count is limited during the copy, 300 to kMaxActions and -4 to 0, so a damaged source
    // does not pass its count on.
    EXPECT_EQ(entry.macro.actionCount, MacroKey::kMaxActions);
    source.actionCount = -4;
    entry.SetMacro(&source);
    EXPECT_EQ(entry.macro.actionCount, 0);
}

TEST_F(ProfileRecordTest, SettersLeaveOutLineBreaks)
{
    KeyMapEntry entry;
    entry.SetUrl(u"/usr/bin/game\n--evil");
    // Tabs go as well as line breaks. Profile files find fields by line number, so a break kept
    // here would shift the lines after it.
    entry.SetName(u"Name\r\n\t2");
    EXPECT_EQ(entry.GetUrl(), u"/usr/bin/game--evil");
    EXPECT_EQ(entry.name, u"Name2");
    ProfileRecord record;
    record.pairs[ProfileRecord::ProfileName].SetValue(u"My\nProfile");
    record.lighting.SetName2(u"a\nb");
    EXPECT_EQ(record.pairs[0].GetValue(), u"MyProfile");
    EXPECT_EQ(record.lighting.GetName2(), u"ab");
}

TEST_F(ProfileRecordTest, CheckedIndexAccessors)
{
    ProfileRecord record;
    InitProfileDefaults(record, 0);
    // DpiStepX(5) without a limit of its own uses this table, so 239 is the highest step it
    // accepts.
    ASSERT_TRUE(BuildDpiTables(0x3311)); // 240 steps

    record.CurrentDPILevelValue = 7;
    EXPECT_EQ(record.CurrentDpiLevel(), 7);
    record.CurrentDPILevelValue = 200;
    EXPECT_EQ(record.CurrentDpiLevel(), 0);

    record.XYSettingValueX[5] = 239;
    EXPECT_EQ(record.DpiStepX(5), 239);
    record.XYSettingValueX[5] = 0xFFFF; // from a damaged file: the stage's default
    EXPECT_EQ(record.DpiStepX(5), 219);
    // Two fallbacks in a row: 65535 is not below 100, and neither is the stage's default 219,
    // which leaves step 0.
    EXPECT_EQ(record.DpiStepX(5, 100), 0); // the default is out of range too
    // Stage 99 does not exist, so the value of stage 0 is returned.
    EXPECT_EQ(record.DpiStepY(99), record.XYSettingValueY[0]);
    EXPECT_EQ(record.DpiStepY(3, 0), 0);

    record.lighting.Lighting1ModeValue[0] = 9;
    EXPECT_EQ(record.lighting.LightingMode(), 9);
    record.lighting.Lighting1ModeValue[0] = 10;
    // Modes 0 to 9 have table rows; 10 is the first one outside and falls back to mode 1, not 0.
    EXPECT_EQ(record.lighting.LightingMode(), 1);
}

TEST_F(ProfileRecordTest, CurrentProfileRecordNeverLeavesTheArray)
{
    g_ConfigTable.InitConfigDefaults(g_DataFolder);
    g_ConfigTable.SetCurrentProfile(4);
    EXPECT_EQ(&CurrentProfileRecord(), &g_Profiles[4]);
    g_ConfigTable.SetCurrentProfile(5);
    EXPECT_EQ(&CurrentProfileRecord(), &g_Profiles[0]);
    // The smallest 32-bit number, written directly as text, has no positive counterpart in that
    // type. It too must end at profile 0.
    g_ConfigTable.pairs[ConfigTable::CurrentProfile].value = u"-2147483648";
    EXPECT_EQ(&CurrentProfileRecord(), &g_Profiles[0]);
}
