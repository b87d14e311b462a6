/*
 * Checks ConfigTable in memory, with no file involved: the order and text of its defaults, how
 * texts turn into numbers and back, and what happens to numbers that cannot index a table. Entries
 * are plain text in `pairs` and the getters parse that text, so a test can write a value there and
 * ask for it at once. SetSensorIdText takes its input from the global g_SensorId, which its test
 * sets back to 0.
 */
#include "settings/ConfigTable.h"

#include "settings/Globals.h"
#include "settings/TextParse.h"

#include <gtest/gtest.h>

TEST(ConfigTableTest, DefaultsInFileOrder)
{
    ConfigTable table;
    table.InitConfigDefaults(u"/home/u/.config/GamingMouseData20251106C/");
    EXPECT_EQ(table.GetConfigEntry(0, 0), u"NeedPassword");
    EXPECT_EQ(table.GetConfigEntry(3, 1), u"0xFFFFFFFF");
    EXPECT_EQ(table.GetConfigEntry(11, 0), u"ProfileShowList4");
    EXPECT_EQ(table.GetConfigEntry(11, 1), u"4");
    // The first argument is the place in the file, the second picks key (0) or value (1). The
    // table ends at entry 16 with the path of slot 4, so slot p sits at 12 + p.
    EXPECT_EQ(table.GetConfigEntry(16, 1), u"/home/u/.config/GamingMouseData20251106C/config/default4.psf");
    EXPECT_EQ(table.GetProfileSlotUrl(0), u"/home/u/.config/GamingMouseData20251106C/config/default0.psf");
    EXPECT_EQ(table.GetSensorId(), 0x3311);
    // The complement is computed as an int, which sets the upper bits as well; the cast drops
    // them, so 0xCCEE gives 0x3311.
    EXPECT_EQ(static_cast<uint16_t>(~table.GetPreSensor()), 0x3311);
    EXPECT_EQ(table.GetProfileShowCount(), 3);
}

TEST(ConfigTableTest, EntriesOutsideTheTableAreEmpty)
{
    ConfigTable table;
    table.InitConfigDefaults(u"/d/");
    EXPECT_EQ(table.GetConfigEntry(17, 1), u"");
    EXPECT_EQ(table.GetConfigEntry(-1, 0), u"");
    EXPECT_EQ(table.GetConfigEntry(1, 2), u"");
    EXPECT_EQ(table.GetProfileSlotUrl(5), u"");
    EXPECT_EQ(table.GetProfileShowList(5), 0);
    // The comparison with a fresh table covers all entries, so a write that landed in a neighbour
    // of the list would be noticed.
    table.SetProfileShowList(-1, 3); // changes nothing
    EXPECT_EQ(table, [] {
        ConfigTable t;
        t.InitConfigDefaults(u"/d/");
        return t;
    }());
}

TEST(ConfigTableTest, HexTextsKeepFourDigits)
{
    ConfigTable table;
    table.InitConfigDefaults(u"/d/");
    g_SensorId = 0x0205;
    table.SetSensorIdText();
    table.SetPreSensorText(static_cast<uint16_t>(~0x0205));
    table.SetMacIdText(0xAB);
    EXPECT_EQ(table.pairs[ConfigTable::Sensor].value, u"0x0205");
    EXPECT_EQ(table.pairs[ConfigTable::PreST].value, u"0xFDFA");
    EXPECT_EQ(table.pairs[ConfigTable::Mac_ID].value, u"0x00AB");
    table.SetMacIdText(0x12345678);
    EXPECT_EQ(table.pairs[ConfigTable::Mac_ID].value, u"0x12345678");
    g_SensorId = 0;
}

TEST(ConfigTableTest, SensorTextsParseAsHex)
{
    ConfigTable table;
    // Only the low 16 bits count: 0x13311 loses its leading 1, and -1 becomes 0xFFFF. Text without
    // a hex digit to start from gives 0, also after a bare "0x".
    for (auto [text, id] : {std::pair{u"0x3311", 0x3311},
                            {u"3311", 0x3311},
                            {u"0x13311", 0x3311},
                            {u"-1", 0xFFFF},
                            {u"sensor", 0},
                            {u"0x", 0}}) {
        table.pairs[ConfigTable::Sensor].value = text;
        EXPECT_EQ(table.GetSensorId(), id) << ToUtf8(text);
    }
}

struct CheckedCase
{
    const char* name;
    int entry;
    const char16_t* value;
    int currentProfile;
    int showCount;
    int showList2;
};

class ConfigCheckedTest : public ::testing::TestWithParam<CheckedCase>
{};

// The stored text stays as it is; only what indexes a table is checked.
TEST_P(ConfigCheckedTest, OutOfRangeBehavesAsTheDefault)
{
    ConfigTable table;
    table.InitConfigDefaults(u"/d/");
    table.pairs[GetParam().entry].value = GetParam().value;
    EXPECT_EQ(table.CurrentProfileIndex(), GetParam().currentProfile);
    EXPECT_EQ(table.ProfileShowCountChecked(), GetParam().showCount);
    EXPECT_EQ(table.ProfileShowListIndex(2), GetParam().showList2);
    EXPECT_EQ(table.pairs[GetParam().entry].value, GetParam().value);
}

// The limits are tried from both sides: profile 4 and count 5 are accepted, 5 and 6 fall back to 0
// and 3. "listNotANumber" gives 0, not the default 2, because text that is no number parses as 0,
// and 0 is in range.
INSTANTIATE_TEST_SUITE_P(
    All, ConfigCheckedTest,
    ::testing::Values(CheckedCase{"currentFour", ConfigTable::CurrentProfile, u"4", 4, 3, 2},
                      CheckedCase{"currentFive", ConfigTable::CurrentProfile, u"5", 0, 3, 2},
                      CheckedCase{"currentNegative", ConfigTable::CurrentProfile, u"-1", 0, 3, 2},
                      CheckedCase{"currentHuge", ConfigTable::CurrentProfile, u"99999999999", 0, 3, 2},
                      CheckedCase{"countFive", ConfigTable::ProfileShowCount, u"5", 0, 5, 2},
                      CheckedCase{"countSix", ConfigTable::ProfileShowCount, u"6", 0, 3, 2},
                      CheckedCase{"countNegative", ConfigTable::ProfileShowCount, u"-3", 0, 3, 2},
                      CheckedCase{"listInRange", ConfigTable::ProfileShowList0 + 2, u"4", 0, 3, 4},
                      CheckedCase{"listOutOfRange", ConfigTable::ProfileShowList0 + 2, u"2049", 0, 3, 2},
                      CheckedCase{"listNotANumber", ConfigTable::ProfileShowList0 + 2, u"x", 0, 3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigTableTest, SettersLeaveOutControlCharacters)
{
    EXPECT_EQ(StripControlCharacters(u"a\nb\rc\td\x7F\u00E9\U0001F5B1"), u"ab"
                                                                         u"cd\u00E9\U0001F5B1");
    // A value takes up one line of the file, so a line break inside it would split the entry.
    // SetValue drops the character and keeps the rest.
    SettingPair pair;
    pair.SetValue(u"/tmp/x\n.psf");
    EXPECT_EQ(pair.GetValue(), u"/tmp/x.psf");
}
