/*
 * Runs LoadConfig and the saves that follow it against files in a test folder, then checks the
 * result, the global tables and the exact bytes left on disk. The usual path is to write slot
 * files and config.ini, clear the globals as at start-up, load, and compare. g_ConfigTable,
 * g_Profiles, g_SensorId and g_CurrentProfile are shared state, so a test that has to prove a read
 * from disk clears them first. Where a silent reset must be told from a real read, the input
 * differs from the defaults.
 */
#include "settings/ConfigFile.h"

#include "settings/MacroLibraryFile.h"
#include "settings/ProfileFile.h"
#include "settings/StdioFileEx.h"
#include "tests/settings/ProfileTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace profiletest;

namespace {

class ConfigFileTest : public SettingsTest
{
protected:
    std::filesystem::path ConfigPath() const { return ConfigDir() / "config.ini"; }
    std::string DefaultConfigBytes() const { return Utf16Bytes(Fixture("DefaultConfig.ini.txt", g_DataFolder)); }
    std::string GoldenProfileBytes(int p) const
    {
        // The fixture holds the file of profile 0. The five default files differ only in the name
        // on the second line, and the names are consecutive language texts from 85, so p = 2 takes
        // text 87.
        std::vector<std::u16string> lines = SplitLines(Fixture("DefaultProfile0.psf.txt"));
        lines[1] = u"ProfileName=" + LanguageText(85 + p);
        return Utf16Bytes(JoinLines(lines));
    }

    void WriteConfig(std::u16string_view text) { WriteBytes(ConfigPath(), Utf16Bytes(text)); }

    /// Five slot files as a previous run left them: defaults, profile 2 renamed, profile 3 with
    /// its own DPI stages. The in-memory state is then cleared as at start-up.
    void WriteEarlierProfiles()
    {
        g_ConfigTable.InitConfigDefaults(g_DataFolder);
        for (int p = 0; p < 5; ++p) {
            InitProfileDefaults(g_Profiles[p], p);
        }
        // These changes are there to be lost: a profile reset would bring back the default name,
        // and a sensor adaptation would bring back the default stages and turn 0x81 into 63.
        // Comparing with them tells which of the two happened.
        g_Profiles[2].pairs[0].value = u"Kept";
        g_Profiles[3].XYSettingValueX = {1, 2, 3, 4, 5, 6, 7, 8};
        g_Profiles[3].DPIOffOnFlagValue = 0x81;
        ASSERT_TRUE(SaveAllProfiles());
        m_earlier = g_Profiles;
        g_Profiles.fill(ProfileRecord());
        g_ConfigTable = ConfigTable();
        g_SensorId = 0;
    }

    std::array<ProfileRecord, 5> m_earlier;
};

} // namespace

TEST_F(ConfigFileTest, FreshFolderGetsTheDefaultFiles)
{
    g_SensorId = 0;
    // False says that config.ini did not supply the settings, not that the start failed: the
    // defaults are in force, and config.ini and the five slot files now exist.
    EXPECT_FALSE(LoadConfig());
    EXPECT_EQ(g_SensorId, 0x3311);
    EXPECT_TRUE(SameBytes(ReadBytes(ConfigPath()), DefaultConfigBytes()));
    for (int p = 0; p < 5; ++p) {
        EXPECT_TRUE(SameBytes(ReadBytes(SlotPath(p)), GoldenProfileBytes(p))) << p;
    }
}

TEST_F(ConfigFileTest, SecondStartReadsWhatTheFirstWrote)
{
    ASSERT_FALSE(LoadConfig());
    const auto profiles = g_Profiles;
    g_Profiles.fill(ProfileRecord());
    ::chmod(ConfigPath().c_str(), 0644);
    EXPECT_TRUE(LoadConfig());
    EXPECT_EQ(g_Profiles, profiles);
    EXPECT_TRUE(SameBytes(ReadBytes(ConfigPath()), DefaultConfigBytes()));
}

// ---- What each config.ini gives ----

struct ConfigFileCase
{
    const char* name;
    const char* fixture; // in data/; null: no file
    bool read;           // LoadConfig's result
    // Independent of `read`: a short file is read and still written out again, completed, while a
    // file with a misspelt key is read and left alone.
    bool rewritten;      // config.ini is the default file afterwards
};

class ConfigFileCaseTest : public ConfigFileTest, public ::testing::WithParamInterface<ConfigFileCase>
{};

TEST_P(ConfigFileCaseTest, ResultAndFiles)
{
    const ConfigFileCase& c = GetParam();
    WriteEarlierProfiles();
    std::string original;
    if (c.fixture != nullptr) {
        WriteConfig(Fixture(c.fixture, g_DataFolder));
        original = ReadBytes(ConfigPath());
    }
    EXPECT_EQ(LoadConfig(), c.read);
    if (c.rewritten) {
        EXPECT_TRUE(SameBytes(ReadBytes(ConfigPath()), DefaultConfigBytes()));
    } else {
        EXPECT_TRUE(SameBytes(ReadBytes(ConfigPath()), original));
    }
    // Whatever happened to config.ini, intact profile files were read, not reset.
    EXPECT_EQ(g_Profiles, m_earlier);
    for (int p = 0; p < 5; ++p) {
        EXPECT_FALSE(g_ConfigTable.GetProfileSlotUrl(p).empty());
    }
}

// The cases with a false result are faults: one empty line, one pair too many, a wrong header or
// other line ends is enough to give up the whole file for the defaults. The accepted oddities are
// an unknown key or a huge index, kept as written, and a file that ends early, which is filled up.
// "intact" counts as rewritten only because its fixture already is the default file.
INSTANTIATE_TEST_SUITE_P(All, ConfigFileCaseTest,
                         ::testing::Values(ConfigFileCase{"intact", "DefaultConfig.ini.txt", true, true},
                                           ConfigFileCase{"missing", nullptr, false, true},
                                           ConfigFileCase{"macIdEmpty", "ConfigMacIdEmpty.ini.txt", false, true},
                                           ConfigFileCase{"emptyLine", "ConfigEmptyLine.ini.txt", false, true},
                                           ConfigFileCase{"eighteenPairs", "ConfigEighteenPairs.ini.txt", false, true},
                                           ConfigFileCase{"wrongHeader", "ConfigWrongHeader.ini.txt", false, true},
                                           ConfigFileCase{"equalsFirst", "ConfigEqualsFirst.ini.txt", false, true},
                                           ConfigFileCase{"noEquals", "ConfigNoEquals.ini.txt", false, true},
                                           ConfigFileCase{"crLfLineEnds", "ConfigCrLf.ini.txt", false, true},
                                           ConfigFileCase{"misspeltKeyKept", "ConfigMisspeltKey.ini.txt", true, false},
                                           ConfigFileCase{"shortCompleted", "ConfigShort.ini.txt", true, true},
                                           ConfigFileCase{"hugeIndicesKept", "ConfigHugeIndices.ini.txt", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigFileTest, EmptyAndBomOnlyFilesAreFaults)
{
    for (const std::string& bytes : {std::string(), std::string("\xFF\xFE", 2)}) {
        WriteBytes(ConfigPath(), bytes);
        EXPECT_FALSE(LoadConfig());
        EXPECT_TRUE(SameBytes(ReadBytes(ConfigPath()), DefaultConfigBytes()));
    }
}

// The raw getters return what the file says, while the checked ones fall back to the default of
// that entry: the current profile becomes 0, the count 3, and list entry 4 reads 2049 raw but 4 as
// an index.
TEST_F(ConfigFileTest, HugeIndicesAreKeptButNeverIndex)
{
    WriteConfig(Fixture("ConfigHugeIndices.ini.txt", g_DataFolder));
    ASSERT_TRUE(LoadConfig());
    EXPECT_EQ(g_ConfigTable.GetCurrentProfile(), INT32_MAX);
    EXPECT_EQ(g_ConfigTable.CurrentProfileIndex(), 0);
    EXPECT_EQ(&CurrentProfileRecord(), &g_Profiles[0]);
    EXPECT_EQ(g_ConfigTable.ProfileShowCountChecked(), 3);
    EXPECT_EQ(g_ConfigTable.ProfileShowListIndex(0), 0);
    EXPECT_EQ(g_ConfigTable.ProfileShowListIndex(4), 4);
    EXPECT_EQ(g_ConfigTable.GetProfileShowList4(), 2049);
}

TEST_F(ConfigFileTest, MisspeltKeyIsWrittenBack)
{
    WriteConfig(Fixture("ConfigMisspeltKey.ini.txt", g_DataFolder));
    ASSERT_TRUE(LoadConfig());
    // The pair is stored by its place in the file, not looked up by key, so entry 1 carries the
    // wrong key. A save writes the stored keys, which is why the file comes out as it went in.
    EXPECT_EQ(g_ConfigTable.GetConfigEntry(1, 0), u"Sensr");
    ASSERT_TRUE(SaveCurrentProfileSetting());
    EXPECT_TRUE(SameBytes(ReadBytes(ConfigPath()), Utf16Bytes(Fixture("ConfigMisspeltKey.ini.txt", g_DataFolder))));
}

TEST_F(ConfigFileTest, ShortFileKeepsWhatItHeld)
{
    std::u16string text = Fixture("ConfigShort.ini.txt", g_DataFolder);
    ReplaceAll(text, u"ProfileShowCount=3", u"ProfileShowCount=5");
    WriteConfig(text);
    EXPECT_TRUE(LoadConfig());
    EXPECT_EQ(g_ConfigTable.GetProfileShowCount(), 5);
    EXPECT_EQ(g_ConfigTable.GetProfileSlotUrl(4), SlotText(4));
    // Expected is the complete default file with the one changed value. What the short file lacked
    // comes from the defaults, its own count of 5 wins over their 3, and LoadConfig writes the
    // result itself, without waiting for a save.
    std::u16string expected = Fixture("DefaultConfig.ini.txt", g_DataFolder);
    ReplaceAll(expected, u"ProfileShowCount=3", u"ProfileShowCount=5");
    EXPECT_TRUE(SameBytes(ReadBytes(ConfigPath()), Utf16Bytes(expected)));
}

TEST_F(ConfigFileTest, ReadOnlyFileCountsAsMissingAndStaysAsItWas)
{
    std::u16string text = Fixture("DefaultConfig.ini.txt", g_DataFolder);
    ReplaceAll(text, u"CurrentProfile=0", u"CurrentProfile=2");
    WriteConfig(text);
    ::chmod(ConfigPath().c_str(), 0444);
    const std::string before = ReadBytes(ConfigPath());
    EXPECT_FALSE(LoadConfig());
    EXPECT_EQ(g_ConfigTable.GetCurrentProfile(), 0); // the defaults, for this run
    EXPECT_TRUE(SameBytes(ReadBytes(ConfigPath()), before));
    EXPECT_FALSE(SaveCurrentProfileSetting());
}

// A read error is no proof config.ini is damaged: the defaults serve this run and the file stays.
class ConfigReadErrorTest : public ConfigFileTest, public ::testing::WithParamInterface<size_t>
{};

// The parameter says how many bytes are read before the error. The cases run from failing at once
// to failing at the last byte, because a load that has taken in nearly everything must still
// discard it. SIZE_MAX is cut down to size - 1.
TEST_P(ConfigReadErrorTest, DefaultsWithoutRewrite)
{
    std::u16string text = Fixture("DefaultConfig.ini.txt", g_DataFolder);
    ReplaceAll(text, u"CurrentProfile=0", u"CurrentProfile=2");
    WriteConfig(text);
    const std::string before = ReadBytes(ConfigPath());
    {
        ReadFault fault(ConfigPath(), std::min(GetParam(), before.size() - 1));
        EXPECT_FALSE(LoadConfig());
        ConfigTable table;
        // Parsed separately to see the status itself: LoadConfig returns false for damaged and
        // unreadable files alike, though only the damaged one is replaced by the defaults.
        EXPECT_EQ(ParseConfigFile(ConfigPath(), table).status, ConfigReadStatus::Unreadable);
    }
    EXPECT_EQ(g_ConfigTable.GetCurrentProfile(), 0);
    EXPECT_EQ(g_ConfigTable.GetProfileSlotUrl(3), SlotText(3));
    EXPECT_TRUE(SameBytes(ReadBytes(ConfigPath()), before));

    // Nor does a later save in this run write the defaults over it.
    g_CurrentProfile = 1;
    // The read fault ended with the block above, so these calls fail because the failed load is
    // remembered, not because the file still cannot be read.
    EXPECT_FALSE(SaveCurrentProfileSetting());
    EXPECT_FALSE(WriteConfigTable(g_ConfigTable, ConfigPath()));
    ChangeSensor(0x3950);
    EXPECT_TRUE(SameBytes(ReadBytes(ConfigPath()), before));
    const auto exported = m_folder.Path() / "copy.ini";
    // The block holds for config.ini only: the same table can still be written to another path.
    EXPECT_TRUE(WriteConfigTable(g_ConfigTable, exported));

    // A later load that reads it lets the saves through again.
    EXPECT_TRUE(LoadConfig());
    // LoadConfig takes 2 from the file but leaves g_CurrentProfile at the 1 set above. The save
    // copies g_CurrentProfile into the table, so the file ends up with 1.
    EXPECT_EQ(g_ConfigTable.GetCurrentProfile(), 2);
    EXPECT_TRUE(SaveCurrentProfileSetting());
    ConfigTable saved;
    ASSERT_TRUE(ParseConfigFile(ConfigPath(), saved));
    EXPECT_EQ(saved.GetCurrentProfile(), 1);
}

// An unreadable slot file at start survives the sensor change that rewrites the other four.
TEST_P(ConfigReadErrorTest, SlotFileSurvivesASensorChange)
{
    WriteEarlierProfiles();
    WriteConfig(Fixture("DefaultConfig.ini.txt", g_DataFolder));
    const std::string slot2 = ReadBytes(SlotPath(2));
    {
        ReadFault fault(SlotPath(2), std::min(GetParam(), slot2.size() - 1));
        // True although one slot file cannot be read: the result speaks for config.ini alone.
        EXPECT_TRUE(LoadConfig());
    }
    EXPECT_EQ(g_Profiles[2].pairs[0].value, LanguageText(87)); // the defaults, for this run
    ChangeSensor(0x3950);
    // The record in memory holds defaults, so writing it would wipe out the name "Kept" that is
    // still in the file. This slot is therefore left out of the save.
    EXPECT_TRUE(SameBytes(ReadBytes(SlotPath(2)), slot2));
    ProfileRecord scratch;
    ASSERT_TRUE(ParseProfileFile(SlotPath(3), scratch));
    EXPECT_EQ(scratch.XYSettingValueY, (std::array<uint16_t, 8>{7, 15, 31, 63, 127, 599, 599, 599}));
    ConfigTable saved;
    ASSERT_TRUE(ParseConfigFile(ConfigPath(), saved));
    EXPECT_EQ(saved.GetSensorId(), 0x3950);
}

INSTANTIATE_TEST_SUITE_P(All, ConfigReadErrorTest, ::testing::Values(0, 2, 10, 200, SIZE_MAX), [](const auto& info) {
    return info.param == SIZE_MAX ? std::string("lastByte") : "after" + std::to_string(info.param);
});

TEST_F(ConfigFileTest, SensorWithLeadingZeroRoundTrips)
{
    WriteEarlierProfiles();
    std::u16string text = Fixture("DefaultConfig.ini.txt", g_DataFolder);
    ReplaceAll(text, u"Sensor=0x3311", u"Sensor=0x0205");
    // PreST holds the bitwise complement of the sensor the profiles were adapted to: 0xFFFF -
    // 0x0205 = 0xFDFA. Both lines have to change together, or the load would adapt the profiles
    // again.
    ReplaceAll(text, u"PreST=0xCCEE", u"PreST=0xFDFA");
    WriteConfig(text);
    const std::string slot3 = ReadBytes(SlotPath(3));
    EXPECT_TRUE(LoadConfig());
    EXPECT_EQ(g_SensorId, 0x0205);
    EXPECT_EQ(g_Profiles, m_earlier); // no re-adaptation
    EXPECT_TRUE(SameBytes(ReadBytes(SlotPath(3)), slot3));
    // Builds the text anew from the number. Without padding to four digits it would read 0x205,
    // and the bytes compared below would differ.
    g_ConfigTable.SetSensorIdText();
    ASSERT_TRUE(WriteConfigFile());
    EXPECT_TRUE(SameBytes(ReadBytes(ConfigPath()), Utf16Bytes(text)));
}

TEST_F(ConfigFileTest, ProfileResetAtStartTakesTheConfiguredSensor)
{
    std::u16string text = Fixture("DefaultConfig.ini.txt", g_DataFolder);
    ReplaceAll(text, u"Sensor=0x3311", u"Sensor=0x3395");
    ReplaceAll(text, u"PreST=0xCCEE", u"PreST=0xCC6A");
    WriteConfig(text);
    // No slot files exist here, so the load makes all five profiles from the defaults. It has to
    // take the sensor from config.ini before that, or this 0 would decide the stages. The 519
    // below is the last of the 520 steps of sensor 0x3395.
    g_SensorId = 0;
    EXPECT_TRUE(LoadConfig());
    for (const ProfileRecord& record : g_Profiles) {
        EXPECT_EQ(record.XYSettingValueX, (std::array<uint16_t, 8>{15, 31, 63, 159, 239, 519, 519, 519}));
    }
}

TEST_F(ConfigFileTest, PreSensorMismatchReadaptsAndMakesProfileZeroCurrent)
{
    WriteEarlierProfiles();
    std::u16string text = Fixture("DefaultConfig.ini.txt", g_DataFolder);
    ReplaceAll(text, u"PreST=0xCCEE", u"PreST=0x1234");
    ReplaceAll(text, u"CurrentProfile=0", u"CurrentProfile=3");
    WriteConfig(text);
    EXPECT_TRUE(LoadConfig());

    EXPECT_EQ(g_ConfigTable.GetCurrentProfile(), 0);
    EXPECT_TRUE(SameBytes(ReadBytes(ConfigPath()), DefaultConfigBytes()));
    for (int p = 0; p < 5; ++p) {
        ProfileRecord expected = m_earlier[p];
        ApplySensorDpiDefaults(expected);
        EXPECT_EQ(g_Profiles[p], expected) << p;
    }
    EXPECT_EQ(g_Profiles[2].pairs[0].value, u"Kept");
    EXPECT_EQ(g_Profiles[3].DPIOffOnFlagValue, 63);
    // Only the stages of profile 3 had been changed, so once they are adapted its file equals the
    // default one.
    EXPECT_TRUE(SameBytes(ReadBytes(SlotPath(3)), GoldenProfileBytes(3)));
}

TEST_F(ConfigFileTest, NewSensorResetsTheStagesOfAllFiveProfiles)
{
    WriteEarlierProfiles();
    WriteConfig(Fixture("DefaultConfig.ini.txt", g_DataFolder));
    ASSERT_TRUE(LoadConfig());
    // ChangeSensor saves this along with the sensor: the reload below finds 2 in config.ini, which
    // held 0 before.
    g_CurrentProfile = 2;
    ChangeSensor(0x3950);

    EXPECT_EQ(g_SensorId, 0x3950);
    for (int p = 0; p < 5; ++p) {
        EXPECT_EQ(g_Profiles[p].XYSettingValueY, (std::array<uint16_t, 8>{7, 15, 31, 63, 127, 599, 599, 599})) << p;
        EXPECT_EQ(g_Profiles[p].DPIOffOnFlagValue, 63);
        EXPECT_EQ(g_Profiles[p].pairs, m_earlier[p].pairs);
    }
    // Both files follow: the next start reads the same, with no re-adaptation.
    const auto profiles = g_Profiles;
    const std::string config = ReadBytes(ConfigPath());
    g_Profiles.fill(ProfileRecord());
    g_ConfigTable = ConfigTable();
    EXPECT_TRUE(LoadConfig());
    EXPECT_EQ(g_Profiles, profiles);
    EXPECT_EQ(g_ConfigTable.GetConfigEntry(ConfigTable::Sensor, 1), u"0x3950");
    EXPECT_EQ(g_ConfigTable.GetConfigEntry(ConfigTable::PreST, 1), u"0xC6AF");
    EXPECT_EQ(g_ConfigTable.GetCurrentProfile(), 2);
    EXPECT_TRUE(SameBytes(ReadBytes(ConfigPath()), config));
}

TEST_F(ConfigFileTest, UnknownSensorKeepsTheStages)
{
    WriteEarlierProfiles();
    WriteConfig(Fixture("DefaultConfig.ini.txt", g_DataFolder));
    ASSERT_TRUE(LoadConfig());
    ChangeSensor(0x4242);
    // 0x4242 brings no stage defaults, so the X steps of profile 3 stay at 1 to 8. The flag value
    // still goes from 0x81 to 63, and the new id is recorded.
    EXPECT_EQ(g_Profiles[3].XYSettingValueX, m_earlier[3].XYSettingValueX);
    EXPECT_EQ(g_Profiles[3].DPIOffOnFlagValue, 63);
    EXPECT_EQ(g_ConfigTable.GetSensorId(), 0x4242);
}

// Slot paths never lead the program out of its data folder: a path naming any other file, or the
// data folder of a former home, gives way to the slot file of this folder.
struct SlotPathCase
{
    const char* name;
    const char* path; // "<elsewhere>" is a file outside the data folder; "<folder>" the data folder
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it, a failure would print the struct as raw bytes, here just two pointers.
void PrintTo(const SlotPathCase& c, std::ostream* os)
{
    *os << c.name;
}

class SlotPathTest : public ConfigFileTest, public ::testing::WithParamInterface<SlotPathCase>
{};

TEST_P(SlotPathTest, IsTheSlotFileOfThisFolder)
{
    WriteEarlierProfiles();
    const auto elsewhere = m_folder.Path() / "elsewhere.psf";
    WriteBytes(elsewhere, "the user's own file");
    std::u16string path = FromUtf8(GetParam().path);
    ReplaceAll(path, u"<elsewhere>", FromUtf8(elsewhere.string()));
    ReplaceAll(path, u"<folder>", g_DataFolder);
    std::u16string text = Fixture("DefaultConfig.ini.txt", g_DataFolder);
    ReplaceAll(text, u"ProfileSlot2URL=" + SlotText(2), u"ProfileSlot2URL=" + path);
    WriteConfig(text);

    EXPECT_TRUE(LoadConfig());
    EXPECT_EQ(g_ConfigTable.GetProfileSlotUrl(2), SlotText(2));
    EXPECT_EQ(g_Profiles, m_earlier); // the intact slot files of this folder were read
    EXPECT_EQ(ReadBytes(elsewhere), "the user's own file");
    EXPECT_TRUE(SameBytes(ReadBytes(ConfigPath()), DefaultConfigBytes()));
    g_Profiles[2].pairs[0].value = u"Saved";
    ASSERT_TRUE(SaveAllProfiles());
    ProfileRecord saved;
    ASSERT_TRUE(ParseProfileFile(SlotPath(2), saved));
    EXPECT_EQ(saved.pairs[0].value, u"Saved");
    EXPECT_EQ(ReadBytes(elsewhere), "the user's own file");
}

// "throughParent" leads to the right file once resolved, yet it is replaced by the plain spelling
// all the same. "otherSlotsFile" lies in the right folder but would make slots 2 and 3 share one
// file.
INSTANTIATE_TEST_SUITE_P(
    All, SlotPathTest,
    ::testing::Values(SlotPathCase{"anyFile", "<elsewhere>"},
                      SlotPathCase{"formerHome", "/home/former/.config/GamingMouseData20251106C/config/default2.psf"},
                      SlotPathCase{"otherSlotsFile", "<folder>config/default3.psf"},
                      SlotPathCase{"relative", "config/default2.psf"},
                      SlotPathCase{"throughParent", "<folder>config/../config/default2.psf"}),
    [](const auto& info) { return std::string(info.param.name); });

// config.ini's PreST says the profiles were adapted to the sensor: a start killed at any point of
// the adaptation leaves it saying they were not, so the next start adapts them all.
TEST_F(ConfigFileTest, StartKilledDuringTheSensorAdaptationIsFinishedByTheNext)
{
    constexpr std::array<uint16_t, 8> kStagesOf3950{7, 15, 31, 63, 127, 599, 599, 599};
    for (int saves = 1; saves <= 5; ++saves) {
        SCOPED_TRACE("killed after " + std::to_string(saves) + " saves");
        WriteEarlierProfiles();
        std::u16string text = Fixture("DefaultConfig.ini.txt", g_DataFolder);
        // Sensor 0x3950 would need a PreST of 0xC6AF. The line keeps 0xCCEE, which marks the
        // profiles as not yet adapted.
        ReplaceAll(text, u"Sensor=0x3311", u"Sensor=0x3950"); // PreST still says 0x3311
        WriteConfig(text);
        // The kill needs a process of its own, or it would end the test run. The child works on a
        // copy of the globals, so the parent keeps the cleared state of a fresh start and its own
        // saves are not counted.
        const pid_t child = ::fork();
        if (child == 0) {
            CStdioFileEx::KillAfterSavesForTest(saves);
            LoadConfig();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child gets to _exit only if the kill never came, and then the round would prove
        // nothing about an interrupted start.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        EXPECT_TRUE(LoadConfig());
        for (int p = 0; p < 5; ++p) {
            ProfileRecord file;
            ASSERT_TRUE(ParseProfileFile(SlotPath(p), file));
            EXPECT_EQ(file.XYSettingValueY, kStagesOf3950) << p;
        }
        ConfigTable config;
        ASSERT_TRUE(ParseConfigFile(ConfigPath(), config));
        EXPECT_EQ(config.GetPreSensor(), 0xC6AF);
    }
}

TEST_F(ConfigFileTest, NoDataFolderWritesNothingInTheWorkingFolder)
{
    // Without a data folder the settings live for the run only; a "config" folder in the working
    // folder belongs to someone else.
    const auto work = m_folder.Path() / "work";
    std::filesystem::create_directories(work / "config");
    WriteBytes(work / "config" / "config.ini", "theirs");
    const auto saved = std::filesystem::current_path();
    std::filesystem::current_path(work);
    // A path built on an empty folder turns relative and would lead to the "config" folder
    // prepared above, which is why the working folder is changed first.
    g_DataFolder.clear();
    const bool read = LoadConfig();
    const bool saved0 = WriteProfileFile(0, g_ConfigTable.GetProfileSlotUrl(0));
    const std::u16string libraryPath = MacroLibraryFilePath();
    // The working folder belongs to the whole process, so it is put back before the checks and
    // later tests do not inherit it. The results wait in variables until then.
    std::filesystem::current_path(saved);

    EXPECT_FALSE(read);
    EXPECT_FALSE(saved0);
    EXPECT_EQ(libraryPath, u"");
    EXPECT_EQ(ReadBytes(work / "config" / "config.ini"), "theirs");
    // Counts every entry, so a slot file or a leftover temporary file would show up too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work / "config"), {}), 1);
    EXPECT_EQ(g_ConfigTable.GetConfigEntry(ConfigTable::Sensor, 1), u"0x3311"); // the defaults, in memory
    EXPECT_EQ(g_Profiles[1].pairs[0].value, u"Profile 2");
}
