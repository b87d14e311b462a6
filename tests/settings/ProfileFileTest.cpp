/*
 * Exercises reading and writing of profile records as line-based UTF-16 text, checking both the
 * records in memory and the bytes on disk. Golden lines come from one fixture, while SampleRecord
 * supplies values unlike the defaults so that lost or stale fields show. Damaged files go through
 * two paths: a refused slot read resets the profile and rewrites its file, and a refused import
 * leaves profile and files alone. A read error is a third outcome, after which the slot file is
 * closed to saves until a slot read succeeds. The tests share g_Profiles, so they set up the
 * entries they compare.
 */
#include "settings/ProfileFile.h"

#include "tests/settings/ProfileTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sys/stat.h>

using namespace profiletest;

namespace {

using Lines = std::vector<std::u16string>;

// Line numbers (1-based) of the format.
constexpr int kNameLine = 2;
constexpr int kMaskLine = 26;
constexpr int kStage1XLine = 27;
constexpr int kSpeedLine = 59;
constexpr int kFixedColourLine = 62;
constexpr int kBlock0 = 70; // Key0Name; a block has 7 lines
constexpr int kValueOffset = 2, kIndexOffset = 3, kCountOffset = 5, kActionsOffset = 6;

// One fixture serves all five profiles because their default files differ in the name line only.
// The name comes from language texts 85 to 89 for profiles 0 to 4.
Lines GoldenLines(int profile)
{
    Lines lines = SplitLines(Fixture("DefaultProfile0.psf.txt"));
    lines[kNameLine - 1] = u"ProfileName=" + LanguageText(85 + profile);
    return lines;
}

// Returns a reference, so a case can overwrite the line in place. A number past the end makes at()
// throw, and so does 0, because -1 turns into a huge size_t.
std::u16string& LineAt(Lines& lines, int number)
{
    return lines.at(static_cast<size_t>(number - 1));
}

class ProfileFileTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // The default names depend on this call: with it profile 1 is called "Profile 2", which
        // the "intact" case expects. ProfileRecordTest checks defaults without it and gets a
        // Chinese name.
        g_ConfigTable.InitConfigDefaults(g_DataFolder);
    }

    // The file `record` makes.
    std::string BytesOf(const ProfileRecord& record)
    {
        // Every call writes the same scratch file, so the bytes have to be taken before the next
        // call; returning them by value does that.
        const auto path = m_folder.Path() / "expected.psf";
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so
        // compiles only in a void function.
        EXPECT_TRUE(WriteProfileRecord(record, path));
        return ReadBytes(path);
    }

    void WriteLines(const std::filesystem::path& path, const Lines& lines)
    {
        // Writes the lines just as they are, without going through the profile writer, so files
        // can be made that the writer itself would not produce.
        WriteBytes(path, Utf16Bytes(JoinLines(lines)));
    }
};

// A record with every stored field away from its default, and texts the format must keep.
ProfileRecord SampleRecord()
{
    ProfileRecord r;
    InitProfileDefaults(r, 2);
    for (int i = 0; i < ProfileRecord::kPairCount; ++i) {
        // The values run v0, v7, v14 and so on, so that two pairs swapped or shifted by one line
        // cannot compare equal.
        r.pairs[i].value = u"v" + ToDecimal(i * 7);
    }
    r.pairs[0].value = u"G\u00E4mer \U0001F5B1=x"; // non-BMP, and '=' inside the value
    // The key is stored data as well: the reader keeps the key it finds in the file, so a misspelt
    // one has to survive the round trip.
    r.pairs[3].key = u"Misspelt";
    r.PollingRateName = u"8000Hz";
    r.PollingRateValue = {6, 0xAB, 0xCD};
    LightingSettings& l = r.lighting;
    l.Lighting1OffOn = 0;
    l.Lighting1Name = u"Neon";
    l.Lighting1ModeValue = {9, 1, 2};
    for (int m = 0; m < LightingSettings::kModeCount; ++m) {
        l.Lighting1Speed[m] = static_cast<uint8_t>(m);
        // Values from 0xF0 up need both hex digits, which the small speeds above do not test.
        l.Lighting1Brightness[m] = static_cast<uint8_t>(0xF0 + m);
        l.Lighting1Direction[m] = static_cast<uint8_t>(m & 1);
        for (int s = 0; s < LightingSettings::kSlotCount; ++s) {
            l.Lighting1ColorSelected[m][s] = static_cast<uint8_t>((m + s) & 1);
            // The factor differs from slot to slot, so a mix-up of mode and slot shows. Mode 1,
            // slot 0 gives 0x010203 * 11 = 0x0B1621.
            l.Lighting1FixedColor[m][s] = static_cast<uint32_t>(0x010203 * (m * 10 + s + 1)) & 0xFFFFFF;
        }
    }
    l.Lighting2OffOn = 1;
    // An empty text must come back empty, not as the default name.
    l.Lighting2Name = u"";
    l.Lighting2ModeValue = {4, 5, 6};
    l.Lighting2Speed = 7;
    l.Lighting2Brightness = 8;
    l.Lighting2FixedColor = 0x123456;
    r.DPIOffOnFlagValue = 0xA5;
    for (int s = 0; s < ProfileRecord::kDpiStages; ++s) {
        r.XYSettingValueX[s] = static_cast<uint16_t>(0x1000 * s + 1);
        // 0xFFFF and its neighbours lie far outside a sensor's step table. The file keeps such raw
        // steps; the range is checked only when DpiStepX or DpiStepY is asked for one.
        r.XYSettingValueY[s] = static_cast<uint16_t>(0xFFFF - s);
        r.DPILevelIndication[s] = static_cast<uint32_t>(0x0A0B0C + s);
    }
    r.CurrentDPILevelValue = 7;
    r.AngleSnapValue = 0x11;
    r.LiftDetectionValue = 0x22;
    for (int k = 0; k < ProfileRecord::kKeyCount; ++k) {
        KeyMapEntry& e = r.keys[k];
        e.name = u"Key \u6309\u952E" + ToDecimal(k);
        e.url = k == 3 ? u"/opt/game/run me.sh" : u"";
        e.KeyFunctionCode = {0x90, static_cast<uint8_t>(k), 0xFF};
        e.MacroKeyIndex = 1000 + k;
        e.macro.name = u"Macro " + ToDecimal(k);
        // Counts run from 0 for button 0 to 240 for button 8 and stay within the 250 slots, so an
        // import accepts the record too.
        e.macro.actionCount = k * 30;
        for (uint32_t i = 0; i < MacroKey::kMaxActions; ++i) {
            // All slots are filled whatever the count says, since the file stores them all. Button
            // 0, whose count is 0, would otherwise not reveal lost actions.
            e.macro.actions[i] = MacroAction(0x01020304u * (i + 1) + static_cast<uint32_t>(k));
            if (i % 2 == 0) { // every other step a delay: at most 125 others, as a macro may hold
                e.macro.actions[i] = MacroAction((e.macro.actions[i].value & ~0xFFu) | MacroAction::kDelay);
            }
        }
    }
    return r;
}

// The macro copies' fields the format does not hold.
void SetLoopFields(ProfileRecord& r, uint8_t loopType, uint8_t loopNum, uint8_t commands)
{
    // The key index is derived from loopNum so that it differs from its neighbours too: loopNum 9
    // gives 27. Tests call this on both records of a comparison, because parsing cannot bring
    // these fields along.
    for (KeyMapEntry& e : r.keys) {
        e.macro.loopType = loopType;
        e.macro.loopNum = loopNum;
        e.macro.commandActionNum = commands;
        e.macro.keyIndex = loopNum * 3;
    }
}

} // namespace

TEST_F(ProfileFileTest, DefaultProfileIsByteExact)
{
    InitProfileDefaults(g_Profiles[0], 0);
    ASSERT_TRUE(WriteProfileFile(0, SlotText(0)));
    // Compares bytes rather than parsed records, so a changed tab, digit case or line end fails
    // here even if the reader would still accept it.
    EXPECT_TRUE(SameBytes(ReadBytes(SlotPath(0)), Utf16Bytes(JoinLines(GoldenLines(0)))));
}

TEST_F(ProfileFileTest, RoundTripKeepsEveryStoredField)
{
    const ProfileRecord source = SampleRecord();
    const auto path = m_folder.Path() / "sample.psf";
    ASSERT_TRUE(WriteProfileRecord(source, path));

    ProfileRecord target;
    // The target gets loop fields that the source lacks. They must still be there after the parse,
    // which shows that reading a file leaves alone what the file does not hold.
    SetLoopFields(target, 4, 9, 5);
    ASSERT_TRUE(ParseProfileFile(path, target));
    ProfileRecord expected = source;
    SetLoopFields(expected, 4, 9, 5);
    EXPECT_EQ(target, expected);

    // And the file it writes is the same file.
    const auto again = m_folder.Path() / "again.psf";
    ASSERT_TRUE(WriteProfileRecord(target, again));
    // Writing the parsed record again catches a reader and writer that agree on a value but not on
    // its spelling.
    EXPECT_TRUE(SameBytes(ReadBytes(again), ReadBytes(path)));
}

TEST_F(ProfileFileTest, ExportThenImportGivesEqualRecords)
{
    g_Profiles[2] = SampleRecord();
    InitProfileDefaults(g_Profiles[4], 4);
    // Both profiles get the same loop fields, since the import would leave those of profile 4 as
    // they are and the records would differ for that reason alone.
    SetLoopFields(g_Profiles[2], 1, 1, 0);
    SetLoopFields(g_Profiles[4], 1, 1, 0);
    const std::u16string exported = FromUtf8((m_folder.Path() / "export.psf").string());
    ASSERT_TRUE(WriteProfileFile(2, exported));
    ASSERT_TRUE(ReadProfileFile(4, exported, ProfileReadMode::Import));
    EXPECT_EQ(g_Profiles[4], g_Profiles[2]);
}

// The format finds its fields by line number, so one line feed inside a text would push every
// later field down a line. The writer drops the character and joins the rest.
TEST_F(ProfileFileTest, LineFeedInATextNeverReachesTheFile)
{
    ProfileRecord record;
    InitProfileDefaults(record, 0);
    record.keys[4].url = u"/tmp/a\nb"; // set directly, past the setters
    record.pairs[0].value = u"x\ny";
    const auto path = m_folder.Path() / "lf.psf";
    ASSERT_TRUE(WriteProfileRecord(record, path));
    ProfileRecord back;
    ASSERT_TRUE(ParseProfileFile(path, back));
    EXPECT_EQ(back.keys[4].url, u"/tmp/ab");
    EXPECT_EQ(back.pairs[0].value, u"xy");
    // Button 8 has the last block of the file, so its name comes back right only if nothing before
    // it added a line.
    EXPECT_EQ(back.keys[8].name, record.keys[8].name);
}

TEST_F(ProfileFileTest, IndexOutsideTheFiveIsRefused)
{
    const std::u16string path = SlotText(0);
    EXPECT_FALSE(WriteProfileFile(5, path));
    EXPECT_FALSE(WriteProfileFile(-1, path));
    EXPECT_FALSE(ReadProfileFile(5, path, ProfileReadMode::Slot));
    // The refused writes must not even have created the file at the path they were given.
    EXPECT_FALSE(std::filesystem::exists(SlotPath(0)));
}

TEST_F(ProfileFileTest, SaveAllWritesTheFiveSlotFiles)
{
    for (int p = 0; p < 5; ++p) {
        InitProfileDefaults(g_Profiles[p], p);
    }
    ASSERT_TRUE(SaveAllProfiles());
    for (int p = 0; p < 5; ++p) {
        EXPECT_TRUE(SameBytes(ReadBytes(SlotPath(p)), Utf16Bytes(JoinLines(GoldenLines(p))))) << p;
    }
    ::chmod(SlotPath(3).c_str(), 0444);
    // A value that differs from the file is needed here: if the save got through to the
    // write-protected slot, the comparison with the golden lines would fail.
    g_Profiles[3].PollingRateName = u"125Hz";
    EXPECT_FALSE(SaveAllProfiles());
    EXPECT_TRUE(SameBytes(ReadBytes(SlotPath(3)), Utf16Bytes(JoinLines(GoldenLines(3)))));
}

// ---- What each damaged or unusual file gives ----

struct ProfileFileCase
{
    const char* name;
    // Edits a fresh copy of the golden lines in place, before they are written to disk.
    std::function<void(Lines&)> edit;
    bool accepted;
    // Runs only after an accepted slot read. Leaving it out means that acceptance and the
    // untouched file are all the case looks at.
    std::function<void(const ProfileRecord&)> check = nullptr;
    std::optional<bool> acceptedAsImport = std::nullopt; // when an import is judged otherwise
};

// The table runs twice, through SlotFile and Import, so a new entry has to hold for both ways of
// reading or set acceptedAsImport.
class ProfileFileCaseTest : public ProfileFileTest, public ::testing::WithParamInterface<ProfileFileCase>
{};

TEST_P(ProfileFileCaseTest, SlotFile)
{
    const ProfileFileCase& c = GetParam();
    Lines lines = GoldenLines(1);
    c.edit(lines);
    WriteLines(SlotPath(1), lines);
    const std::string written = ReadBytes(SlotPath(1));
    // Loading the slot with sample values first means that a field the reader skips keeps a sample
    // value, and the checks on its content can tell.
    g_Profiles[1] = SampleRecord(); // what the slot held before the read

    EXPECT_EQ(ReadProfileFile(1, SlotText(1), ProfileReadMode::Slot), c.accepted);
    if (c.accepted) {
        if (c.check) {
            c.check(g_Profiles[1]);
        }
        EXPECT_TRUE(SameBytes(ReadBytes(SlotPath(1)), written)); // a good read writes nothing
    } else {
        // Starts from the same sample the profile held, because fields that InitProfileDefaults
        // does not set keep their old values there as well.
        ProfileRecord defaults = SampleRecord();
        InitProfileDefaults(defaults, 1);
        EXPECT_EQ(g_Profiles[1], defaults);
        // A refused slot file is replaced on disk by the defaults, so the next read finds a whole
        // file again.
        EXPECT_TRUE(SameBytes(ReadBytes(SlotPath(1)), BytesOf(defaults)));
    }
}

TEST_P(ProfileFileCaseTest, Import)
{
    const ProfileFileCase& c = GetParam();
    g_Profiles[1] = SampleRecord();
    ASSERT_TRUE(WriteProfileFile(1, SlotText(1)));
    const std::string slotBytes = ReadBytes(SlotPath(1));
    const ProfileRecord before = g_Profiles[1];

    // The import uses the lines of profile 3 while the target is profile 1, whose slot file holds
    // the sample. The three contents differ, so a write to the wrong place is seen.
    Lines lines = GoldenLines(3);
    c.edit(lines);
    const auto import = m_folder.Path() / "import.psf";
    WriteLines(import, lines);
    const std::string importBytes = ReadBytes(import);

    const bool accepted = c.acceptedAsImport.value_or(c.accepted);
    EXPECT_EQ(ReadProfileFile(1, FromUtf8(import.string()), ProfileReadMode::Import), accepted);
    if (accepted) {
        // Only the fact that something was taken over is checked here; the values themselves are
        // the business of the slot test.
        EXPECT_NE(g_Profiles[1], before);
    } else {
        EXPECT_EQ(g_Profiles[1], before);
    }
    // An import changes memory only. Accepted or refused, the slot file keeps its bytes until the
    // profile is saved.
    EXPECT_TRUE(SameBytes(ReadBytes(SlotPath(1)), slotBytes));
    EXPECT_TRUE(SameBytes(ReadBytes(import), importBytes));
}

INSTANTIATE_TEST_SUITE_P(
    All, ProfileFileCaseTest,
    ::testing::Values(
        ProfileFileCase{"intact", [](Lines&) {}, true,
                        [](const ProfileRecord& r) {
                            EXPECT_EQ(r.pairs[0].value, u"Profile 2");
                            EXPECT_EQ(r.XYSettingValueX[5], 219);
                        }},
        ProfileFileCase{"empty", [](Lines& l) { l.clear(); }, false},
        ProfileFileCase{"headerOnly", [](Lines& l) { l.resize(1); }, false},
        ProfileFileCase{"wrongHeader", [](Lines& l) { l[0] = u"[setting]"; }, false},
        ProfileFileCase{"crLfLineEnds",
                        [](Lines& l) {
                            // Only a bare line feed ends a line. The carriage return stays part of
                            // the text and the file is refused.
                            for (auto& line : l) {
                                line += u"\r";
                            }
                        },
                        false},
        ProfileFileCase{"endsAfterBlock8", [](Lines& l) { l.resize(l.size() - 7); }, false},
        ProfileFileCase{"lastLineMissing", [](Lines& l) { l.pop_back(); }, false},
        ProfileFileCase{"lineMissingInLighting", [](Lines& l) { l.erase(l.begin() + kSpeedLine - 1); }, false},
        ProfileFileCase{"emptyLineInside", [](Lines& l) { l.insert(l.begin() + 40, u""); }, false},
        ProfileFileCase{"pairWithEmptyKey", [](Lines& l) { LineAt(l, kNameLine) = u"=Profile 2"; }, false},
        ProfileFileCase{"pairWithoutEquals", [](Lines& l) { LineAt(l, 10) = u"TiltSpeed2"; }, false},
        ProfileFileCase{"pairWithEmptyValue", [](Lines& l) { LineAt(l, kNameLine) = u"ProfileName="; }, true,
                        [](const ProfileRecord& r) { EXPECT_EQ(r.pairs[0].value, u""); }},
        ProfileFileCase{"pairKeyTakenAsItStands", [](Lines& l) { LineAt(l, 5) = u"Sensr=a=b"; }, true,
                        [](const ProfileRecord& r) {
                            // The first '=' splits the line, so later ones belong to the value:
                            // "Sensr=a=b" gives key "Sensr" and value "a=b".
                            EXPECT_EQ(r.pairs[3].key, u"Sensr");
                            EXPECT_EQ(r.pairs[3].value, u"a=b");
                        }},
        ProfileFileCase{"laterLineWithoutEquals", [](Lines& l) { LineAt(l, kMaskLine) = u"DPIOffOnFlagValue3F"; },
                        false},
        ProfileFileCase{"laterLineEqualsFirst", [](Lines& l) { LineAt(l, kMaskLine) = u"=3F"; }, false},
        ProfileFileCase{"keyNameEqualsFirst", [](Lines& l) { LineAt(l, kBlock0) = u"=Left"; }, false},
        ProfileFileCase{"macroLinesMayStartWithEquals",
                        [](Lines& l) {
                            // In these four lines only the part after '=' counts and the key may
                            // be empty, unlike in the pairs, the mask and the key name, where a
                            // leading '=' refuses the file.
                            LineAt(l, kBlock0 + kIndexOffset) = u"=5";
                            LineAt(l, kBlock0 + 4) = u"=Macro";
                            LineAt(l, kBlock0 + kCountOffset) = u"=2";
                            // The action list must have exactly 2000 digits, 250 actions of 8
                            // digits each. The cases with 1998 and 2001 digits below are refused.
                            LineAt(l, kBlock0 + kActionsOffset) = u"=" + std::u16string(2000, u'0');
                        },
                        true,
                        [](const ProfileRecord& r) {
                            EXPECT_EQ(r.keys[0].MacroKeyIndex, 5);
                            EXPECT_EQ(r.keys[0].macro.name, u"Macro");
                            EXPECT_EQ(r.keys[0].macro.actionCount, 2);
                        }},
        ProfileFileCase{"emptyMacroKeyIndex", [](Lines& l) { LineAt(l, kBlock0 + kIndexOffset) = u"\tMacroKeyIndex="; },
                        false},
        ProfileFileCase{"emptyActionCount",
                        [](Lines& l) { LineAt(l, kBlock0 + 7 * 4 + kCountOffset) = u"\t\tMacroActionNum="; }, false},
        ProfileFileCase{"actions1998Digits",
                        [](Lines& l) { LineAt(l, kBlock0 + kActionsOffset) = u"\t\tAllAction=" + std::u16string(1998, u'0'); },
                        false},
        ProfileFileCase{"actions2001Digits",
                        [](Lines& l) { LineAt(l, kBlock0 + kActionsOffset) = u"\t\tAllAction=" + std::u16string(2001, u'0'); },
                        false},
        ProfileFileCase{"allSlotsLoadedWhateverTheCount",
                        [](Lines& l) {
                            // 1992 zeros fill actions 0 to 248, so the last eight digits land in
                            // slot 249. They are loaded although the count is 0.
                            LineAt(l, kBlock0 + kActionsOffset) =
                                u"\t\tAllAction=" + std::u16string(1992, u'0') + u"E5007F81";
                        },
                        true,
                        [](const ProfileRecord& r) {
                            EXPECT_EQ(r.keys[0].macro.actionCount, 0);
                            EXPECT_EQ(r.keys[0].macro.actions[249], MacroAction::FromBytes(0xE5, 0x00, 0x7F, 0x81));
                        }},
        ProfileFileCase{"actionCount300KeptButLimited",
                        [](Lines& l) { LineAt(l, kBlock0 + kCountOffset) = u"\t\tMacroActionNum=300"; }, true,
                        [](const ProfileRecord& r) {
                            // The stored count stays as the file has it, while ValidActionCount
                            // limits it to 0 to 250. Code that walks the actions has to use the
                            // limited one.
                            EXPECT_EQ(r.keys[0].macro.actionCount, 300);
                            EXPECT_EQ(r.keys[0].macro.ValidActionCount(), 250);
                        },
                        false}, // an import whose macro claims more steps than a macro holds is damaged
        ProfileFileCase{"actionCountNegativeKeptButLimited",
                        [](Lines& l) { LineAt(l, kBlock0 + kCountOffset) = u"\t\tMacroActionNum=-1"; }, true,
                        [](const ProfileRecord& r) {
                            EXPECT_EQ(r.keys[0].macro.actionCount, -1);
                            EXPECT_EQ(r.keys[0].macro.ValidActionCount(), 0);
                        },
                        false},
        ProfileFileCase{"keyValueOfFourDigits", [](Lines& l) { LineAt(l, kBlock0 + kValueOffset) = u"\tKey0Value=7002"; },
                        true,
                        [](const ProfileRecord& r) {
                            // Two digits make one byte, and a byte the text does not reach becomes
                            // zero: 7002 gives 70, 02, 00.
                            EXPECT_EQ(r.keys[0].KeyFunctionCode, (std::array<uint8_t, 3>{0x70, 0x02, 0x00}));
                        }},
        ProfileFileCase{"shortListsReadAsZero",
                        [](Lines& l) {
                            // The list ends after two of the ten modes. The others must read as
                            // zero instead of keeping the sample's speeds, such as 9 for mode 9.
                            LineAt(l, kSpeedLine) = u"\tLighting1Speed=05|0";
                            LineAt(l, kFixedColourLine) = u"\tLighting1FixedColor=";
                        },
                        true,
                        [](const ProfileRecord& r) {
                            EXPECT_EQ(r.lighting.Lighting1Speed[0], 5);
                            EXPECT_EQ(r.lighting.Lighting1Speed[1], 0);
                            EXPECT_EQ(r.lighting.Lighting1Speed[9], 0);
                            EXPECT_EQ(r.lighting.Lighting1FixedColor[3][0], 0u);
                        }},
        ProfileFileCase{"badNumbers",
                        [](Lines& l) {
                            LineAt(l, kMaskLine) = u"DPIOffOnFlagValue=zz";
                            LineAt(l, kMaskLine + 17) = u"\tCurrentDPILevelValue=-1";
                        },
                        true,
                        [](const ProfileRecord& r) {
                            EXPECT_EQ(r.DPIOffOnFlagValue, 0);
                            // -1 ends up as 0xFF in the one-byte field. CurrentDpiLevel() then
                            // answers 0, since 0xFF is no stage.
                            EXPECT_EQ(r.CurrentDPILevelValue, 0xFF);
                            EXPECT_EQ(r.CurrentDpiLevel(), 0);
                        }},
        ProfileFileCase{"hugeStepIndexKept",
                        [](Lines& l) { LineAt(l, kStage1XLine) = u"\tXYSetting1ValueX=FFFF7"; }, true,
                        [](const ProfileRecord& r) {
                            // The result is 0xFFFF and not 0xFFF7, the low 16 bits of FFFF7. As
                            // 65535 is not below 240 steps, DpiStepX falls back to the stage's
                            // default, 7.
                            EXPECT_EQ(r.XYSettingValueX[0], 0xFFFF);
                            EXPECT_EQ(r.DpiStepX(0, 240), 7);
                        }},
        ProfileFileCase{"lightingModeOutOfRange",
                        [](Lines& l) { LineAt(l, kSpeedLine - 2) = u"\tLighting1ModeValue=FF0000"; }, true,
                        [](const ProfileRecord& r) { EXPECT_EQ(r.lighting.LightingMode(), 1); }},
        ProfileFileCase{"extraLinesAfterBlock9",
                        [](Lines& l) {
                            // Whatever follows the last block is ignored, even lines that would
                            // refuse the file further up.
                            l.push_back(u"garbage without equals");
                            l.push_back(u"");
                        },
                        true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileFileTest, MissingSlotFileIsResetAndWritten)
{
    // The read reports false even though it leaves a good file behind: the result tells whether
    // the profile came from disk.
    EXPECT_FALSE(ReadProfileFile(2, SlotText(2), ProfileReadMode::Slot));
    EXPECT_TRUE(SameBytes(ReadBytes(SlotPath(2)), Utf16Bytes(JoinLines(GoldenLines(2)))));
}

// A read error is no proof the file is damaged: the profile takes its defaults for this run,
// but the file is never rewritten. Cut at the start, inside the header, mid-file and one byte
// before the end.
class ProfileReadErrorTest : public ProfileFileTest, public ::testing::WithParamInterface<size_t>
{};

TEST_P(ProfileReadErrorTest, SlotFileIsNotRewritten)
{
    InitProfileDefaults(g_Profiles[1], 1);
    // The name sets the file apart from the defaults; without it a forbidden rewrite would produce
    // the same bytes and pass.
    g_Profiles[1].pairs[0].value = u"Mine";
    ASSERT_TRUE(WriteProfileFile(1, SlotText(1)));
    const std::string intact = ReadBytes(SlotPath(1));
    g_Profiles[1] = SampleRecord();
    {
        // The fault must hit inside the file, so SIZE_MAX is brought down to the last byte. The
        // braces end the fault before the file is read again for comparison.
        ReadFault fault(SlotPath(1), std::min(GetParam(), intact.size() - 1));
        EXPECT_FALSE(ReadProfileFile(1, SlotText(1), ProfileReadMode::Slot));
    }
    ProfileRecord defaults = SampleRecord();
    InitProfileDefaults(defaults, 1);
    EXPECT_EQ(g_Profiles[1], defaults);
    EXPECT_TRUE(SameBytes(ReadBytes(SlotPath(1)), intact));

    ProfileRecord scratch;
    ReadFault fault(SlotPath(1), std::min(GetParam(), intact.size() - 1));
    // The status keeps a read error apart from damaged content, and that difference decides
    // whether the slot file may be rewritten.
    EXPECT_EQ(ParseProfileFile(SlotPath(1), scratch).status, ProfileReadStatus::Unreadable);
}

// The defaults in memory must not reach the intact file either: no save writes it until a read
// of it succeeds, while the other slots and exports elsewhere are written as usual.
TEST_P(ProfileReadErrorTest, SavesLeaveTheSlotFileUntilItReadsAgain)
{
    for (int p = 0; p < 5; ++p) {
        InitProfileDefaults(g_Profiles[p], p);
    }
    g_Profiles[1].pairs[0].value = u"Mine";
    ASSERT_TRUE(SaveAllProfiles());
    const ProfileRecord mine = g_Profiles[1];
    const std::string intact = ReadBytes(SlotPath(1));
    {
        ReadFault fault(SlotPath(1), std::min(GetParam(), intact.size() - 1));
        EXPECT_FALSE(ReadProfileFile(1, SlotText(1), ProfileReadMode::Slot));
    }
    g_Profiles[0].pairs[0].value = u"Changed";
    // One closed slot makes the whole save report false, yet the others are still written, as the
    // changed name in slot 0 shows.
    EXPECT_FALSE(SaveAllProfiles());
    EXPECT_TRUE(SameBytes(ReadBytes(SlotPath(1)), intact));
    EXPECT_TRUE(SameBytes(ReadBytes(SlotPath(0)), BytesOf(g_Profiles[0])));
    EXPECT_FALSE(WriteProfileFile(1, SlotText(1)));
    // The guard belongs to the file, not to the profile index, so profile 3 cannot get round it.
    EXPECT_FALSE(WriteProfileFile(3, SlotText(1))); // another profile over that file
    EXPECT_TRUE(SameBytes(ReadBytes(SlotPath(1)), intact));
    const auto exported = m_folder.Path() / "export.psf";
    EXPECT_TRUE(WriteProfileFile(1, FromUtf8(exported.string())));
    // The export holds the defaults now in memory, not the user's "Mine".
    EXPECT_TRUE(SameBytes(ReadBytes(exported), BytesOf(g_Profiles[1])));

    // An import of another file leaves the guard; reading the slot file itself lifts it.
    EXPECT_TRUE(ReadProfileFile(1, FromUtf8(exported.string()), ProfileReadMode::Import));
    EXPECT_FALSE(WriteProfileFile(1, SlotText(1)));
    EXPECT_TRUE(ReadProfileFile(1, SlotText(1), ProfileReadMode::Slot));
    // The slot read brings back the record from before the error, so the profile lost nothing and
    // may be saved again.
    EXPECT_EQ(g_Profiles[1], mine);
    g_Profiles[1].PollingRateName = u"125Hz";
    EXPECT_TRUE(SaveAllProfiles());
    EXPECT_TRUE(SameBytes(ReadBytes(SlotPath(1)), BytesOf(g_Profiles[1])));
}

TEST_P(ProfileReadErrorTest, ImportLeavesTheProfile)
{
    g_Profiles[1] = SampleRecord();
    const auto import = m_folder.Path() / "import.psf";
    ASSERT_TRUE(WriteProfileRecord(SampleRecord(), import));
    // Makes memory differ from the import file in one early field, so an import that stopped
    // halfway would show by putting the file's name there.
    g_Profiles[1].pairs[0].value = u"Before";
    const ProfileRecord before = g_Profiles[1];
    ReadFault fault(import, std::min(GetParam(), ReadBytes(import).size() - 1));
    EXPECT_FALSE(ReadProfileFile(1, FromUtf8(import.string()), ProfileReadMode::Import));
    EXPECT_EQ(g_Profiles[1], before);
}

// UTF-16 units have two bytes, so 1 and 9 cut a unit in half while 2 and 5000 fall between units.
INSTANTIATE_TEST_SUITE_P(All, ProfileReadErrorTest, ::testing::Values(0, 1, 2, 9, 5000, SIZE_MAX),
                         [](const auto& info) {
                             return info.param == SIZE_MAX ? std::string("lastByte")
                                                           : "after" + std::to_string(info.param);
                         });

// The mode decides and not the path: even on the slot's own file a refused import neither resets
// the profile nor repairs the file.
TEST_F(ProfileFileTest, ImportOfTheSlotPathItselfIsStillAnImport)
{
    g_Profiles[0] = SampleRecord();
    ASSERT_TRUE(WriteProfileFile(0, SlotText(0)));
    WriteBytes(SlotPath(0), Utf16Bytes(u"[Setting]\n")); // damaged: the header only
    const ProfileRecord before = g_Profiles[0];
    EXPECT_FALSE(ReadProfileFile(0, SlotText(0), ProfileReadMode::Import));
    EXPECT_EQ(g_Profiles[0], before);
    EXPECT_TRUE(SameBytes(ReadBytes(SlotPath(0)), Utf16Bytes(u"[Setting]\n")));
}

TEST_F(ProfileFileTest, ReadOnlySlotFileCountsAsMissing)
{
    InitProfileDefaults(g_Profiles[1], 1);
    ASSERT_TRUE(WriteProfileFile(1, SlotText(1)));
    ::chmod(SlotPath(1).c_str(), 0444);
    g_Profiles[1] = SampleRecord();
    // The content is intact, yet the read is refused and the profile takes its defaults, just as
    // if there were no file.
    EXPECT_FALSE(ReadProfileFile(1, SlotText(1), ProfileReadMode::Slot));
    ProfileRecord defaults = SampleRecord();
    InitProfileDefaults(defaults, 1);
    EXPECT_EQ(g_Profiles[1], defaults); // the rewrite fails silently; the defaults stay
}
