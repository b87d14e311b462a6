// Every reader refuses a file larger than any file of its kind, or a line longer than any such
// file holds, as damaged, reading no further; the largest file the program writes is read whole.

#include "settings/ConfigFile.h"
#include "settings/Language.h"
#include "settings/MacroLibraryFile.h"
#include "settings/ProfileFile.h"
#include "tests/settings/ProfileTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <memory>
#include <unistd.h>

using namespace profiletest;

namespace {

constexpr size_t kField = kMaxFieldUnits;

std::u16string Text(size_t units, char16_t c = u'x')
{
    return std::u16string(units, c);
}

class FileLimitsTest : public SettingsTest
{
protected:
    std::filesystem::path ConfigPath() const { return ConfigDir() / "config.ini"; }
    std::filesystem::path LanguagePath() const { return ConfigDir() / "Lan_Tu.txt"; }

    /// A file of `bytes` that holds nothing but zeros, made without writing them.
    static void WriteSparse(const std::filesystem::path& path, uintmax_t bytes)
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(bytes)), 0);
        ::close(fd);
    }

    /// Every text of `record` `units` long, the last unit a lead surrogate.
    static void FillTexts(ProfileRecord& record, size_t units)
    {
        const std::u16string text = Text(units - 1) + u"\xD83D";
        for (SettingPair& pair : record.pairs) {
            pair.key = text;
            pair.value = text;
        }
        record.PollingRateName = text;
        record.lighting.Lighting1Name = text;
        record.lighting.Lighting2Name = text;
        for (KeyMapEntry& key : record.keys) {
            key.name = text;
            key.url = text;
            key.macro.name = text;
        }
    }
};

TEST_F(FileLimitsTest, LargestConfigIsReadAndAnyMoreIsDamaged)
{
    std::u16string text = u"[Setting]\n";
    for (int i = 0; i < ConfigTable::kPairCount; ++i) {
        text += Text(kField, u'k') + u"=" + Text(kField, u'v') + u"\n";
    }
    const std::string largest = Utf16Bytes(text);
    ASSERT_EQ(largest.size(), kConfigFileLimit.bytes);
    ConfigTable table;
    WriteBytes(ConfigPath(), largest);
    EXPECT_EQ(ParseConfigFile(ConfigPath(), table).status, ConfigReadStatus::Ok);
    EXPECT_EQ(table.pairs[16].value, Text(kField, u'v'));

    // A byte more, which a read would drop as the odd byte at the end.
    WriteBytes(ConfigPath(), largest + "x");
    EXPECT_EQ(ParseConfigFile(ConfigPath(), table).status, ConfigReadStatus::Damaged);
    // The same size with one line a unit longer.
    std::u16string longLine = text;
    longLine.insert(longLine.find(u'=') + 1, 1, u'v');
    longLine.erase(longLine.rfind(u'v'), 1);
    WriteBytes(ConfigPath(), Utf16Bytes(longLine));
    EXPECT_EQ(ParseConfigFile(ConfigPath(), table).status, ConfigReadStatus::Damaged);
}

TEST_F(FileLimitsTest, LongestTextsRoundTripCutToAField)
{
    ProfileRecord record;
    InitProfileDefaults(record, 0);
    FillTexts(record, kField + 3);
    const auto path = m_folder.Path() / "longest.psf";
    ASSERT_TRUE(WriteProfileRecord(record, path));
    EXPECT_LE(std::filesystem::file_size(path), kProfileFileLimit.bytes);
    ProfileRecord read;
    ASSERT_TRUE(ParseProfileFile(path, read)) << ParseProfileFile(path, read).detail;
    ProfileRecord expected = record;
    FillTexts(expected, kField + 1); // cut to a field, and the lone lead surrogate dropped
    for (SettingPair& pair : expected.pairs) {
        pair.key.resize(kField);
        pair.value.resize(kField);
    }
    expected.PollingRateName.resize(kField);
    expected.lighting.Lighting1Name.resize(kField);
    expected.lighting.Lighting2Name.resize(kField);
    for (KeyMapEntry& key : expected.keys) {
        key.name.resize(kField);
        key.url.resize(kField);
        key.macro.name.resize(kField);
    }
    EXPECT_EQ(read, expected);

    g_ConfigTable.InitConfigDefaults(g_DataFolder);
    g_ConfigTable.pairs[0].key = Text(kField + 9);
    ASSERT_TRUE(WriteConfigFile());
    ConfigTable table;
    ASSERT_TRUE(ParseConfigFile(ConfigPath(), table));
    EXPECT_EQ(table.pairs[0].key, Text(kField));

    auto library = std::make_unique<MacroLibrary>();
    library->AddMacroInSubfolder(Text(kField + 9), 0, 0);
    const std::u16string libraryPath = FromUtf8((m_folder.Path() / "longest.mlf").string());
    ASSERT_TRUE(WriteMacroLibraryFile(libraryPath, *library, MacroItemLocation::None()));
    auto readLibrary = std::make_unique<MacroLibrary>();
    ASSERT_TRUE(ReadMacroLibraryFile(libraryPath, *readLibrary));
    EXPECT_EQ(readLibrary->ItemAt(MacroItemLocation::AtStage2(0, 0, 0))->name, Text(kField));
}

// Lines after the ninth button block are no fault, so a profile padded with them past the largest
// one is well-formed but for its size.
TEST_F(FileLimitsTest, ProfileLargerThanAnyOrWithALongerLineIsDamaged)
{
    const std::u16string text = Fixture("DefaultProfile0.psf.txt");
    const auto path = m_folder.Path() / "profile.psf";
    ProfileRecord scratch;
    std::u16string padding;
    while (2 + 2 * (text.size() + padding.size()) <= kProfileFileLimit.bytes) {
        padding += u"Extra=" + Text(kField) + u"\n";
    }
    WriteBytes(path, Utf16Bytes(text + padding.substr(0, padding.find(u'\n') + 1)));
    EXPECT_EQ(ParseProfileFile(path, scratch).status, ProfileReadStatus::Ok);
    WriteBytes(path, Utf16Bytes(text + padding));
    EXPECT_EQ(ParseProfileFile(path, scratch).status, ProfileReadStatus::Damaged);

    // The longest line of all, a pair of two fields, and one unit more.
    std::vector<std::u16string> lines = SplitLines(text);
    lines[1] = Text(kField) + u"=" + Text(kField);
    WriteBytes(path, Utf16Bytes(JoinLines(lines)));
    EXPECT_EQ(ParseProfileFile(path, scratch).status, ProfileReadStatus::Ok);
    lines[1] += u"x";
    WriteBytes(path, Utf16Bytes(JoinLines(lines)));
    EXPECT_EQ(ParseProfileFile(path, scratch).status, ProfileReadStatus::Damaged);
}

// Nothing of the file is read: a read would fail, which would make it unreadable, not damaged.
TEST_F(FileLimitsTest, HugeFileIsNotReadAtAll)
{
    constexpr uintmax_t kHuge = uintmax_t{1} << 30;
    WriteSparse(ConfigPath(), kHuge);
    WriteSparse(SlotPath(2), kHuge);
    {
        ReadFault configFault(ConfigPath(), 0);
        ConfigTable table;
        EXPECT_EQ(ParseConfigFile(ConfigPath(), table).status, ConfigReadStatus::Damaged);
    }
    {
        ReadFault profileFault(SlotPath(2), 0);
        ProfileRecord scratch;
        EXPECT_EQ(ParseProfileFile(SlotPath(2), scratch).status, ProfileReadStatus::Damaged);
        // An import of it leaves the target as it was.
        InitProfileDefaults(g_Profiles[4], 4);
        const ProfileRecord before = g_Profiles[4];
        EXPECT_FALSE(ReadProfileFile(4, FromUtf8(SlotPath(2).string()), ProfileReadMode::Import));
        EXPECT_EQ(g_Profiles[4], before);
    }
    // Damaged, so the start rebuilds both from the defaults.
    EXPECT_FALSE(LoadConfig());
    EXPECT_LT(std::filesystem::file_size(ConfigPath()), 4096u);
    EXPECT_LT(std::filesystem::file_size(SlotPath(2)), 65536u);
}

TEST_F(FileLimitsTest, LanguageFileLargerThanAnyOrWithALongerLineIsDamaged)
{
    const std::u16string start = u"[Setting]\n0=\u4E2D\u6587\n1=one\n";
    std::u16string padded = start;
    while (2 + 2 * padded.size() <= kLanguageFileLimit.bytes) {
        padded += u"2=" + Text(kField) + u"\n";
    }
    WriteBytes(LanguagePath(), Utf16Bytes(padded));
    EXPECT_FALSE(LoadLanguage());
    EXPECT_EQ(LanguageText(1), u"");

    WriteBytes(LanguagePath(), Utf16Bytes(start + u"2=" + Text(kField) + u"\n3=three\n"));
    EXPECT_TRUE(LoadLanguage());
    EXPECT_EQ(LanguageText(3), u"three");
    WriteBytes(LanguagePath(), Utf16Bytes(start + u"0000000000000002=" + Text(kField + 1) + u"\n3=three\n"));
    EXPECT_FALSE(LoadLanguage());
    EXPECT_EQ(LanguageText(1), u"one"); // what came before the long line stays
    EXPECT_EQ(LanguageText(3), u"");
}

TEST_F(FileLimitsTest, MacroLibraryWithALongerLineOrMoreBlocksThanSlotsIsDamaged)
{
    const std::u16string header = u"[MacroLibrary]\nMacroKeyIndex=1\nSelect Locaton:stage=-1;stage0Index=0;"
                                  u"stage1Index=0;stage2Index=0;\n";
    const auto folder = [](int i, std::u16string_view name) {
        return u"\t\t++++++++MacroItemName=" + std::u16string(name) + u"\nMacroItemLocation:stage=0;stage0Index=" +
               ToDecimal(i) + u";stage1Index=0;stage2Index=0;\nMacroItemIsFolder=1\nMacroItemFolderIsOpen=0\n";
    };
    const auto path = m_folder.Path() / "library.mlf";
    const std::u16string pathText = FromUtf8(path.string());
    auto library = std::make_unique<MacroLibrary>();

    WriteBytes(path, Utf16Bytes(header + folder(0, u"first") + folder(1, Text(kField))));
    EXPECT_TRUE(ReadMacroLibraryFile(pathText, *library));
    WriteBytes(path, Utf16Bytes(header + folder(0, u"first") + folder(1, Text(kField + 1))));
    EXPECT_FALSE(ReadMacroLibraryFile(pathText, *library));
    EXPECT_EQ(library->stage0[0].name, u"first");
    EXPECT_FALSE(library->stage0[1].IsUsed());

    // Each block a folder on the same slot: no more blocks than slots can come from a save.
    const std::u16string block = u"=a\n=0;=0;=0;=0;\n=1\n=0\n";
    std::u16string many = header;
    many.reserve(header.size() + (kMacroLibrarySlots + 1) * block.size());
    for (uintmax_t i = 0; i < kMacroLibrarySlots; ++i) {
        many += block;
    }
    WriteBytes(path, Utf16Bytes(many));
    EXPECT_TRUE(ReadMacroLibraryFile(pathText, *library));
    WriteBytes(path, Utf16Bytes(many + block));
    EXPECT_FALSE(ReadMacroLibraryFile(pathText, *library));
}

} // namespace
