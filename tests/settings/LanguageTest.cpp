/*
 * Writes small language files into a temporary config folder, calls LoadLanguage and checks the
 * globals it leaves behind: the text table and the UI font's name, height and charset. A load
 * first picks a file through LanSetting.ini, then fills the numbered entries from it, and sets the
 * font only when the file was read to its end. The fixture points g_DataFolder at the temporary
 * folder and puts the globals back afterwards. As these are shared by the whole process, the tests
 * cannot run side by side in threads.
 */
#include "settings/Language.h"

#include "settings/Globals.h"
#include "settings/TextParse.h"
#include "tests/settings/FileBytes.h"
#include "tests/settings/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <sys/stat.h>

namespace {

const std::u16string kChineseFace = kChineseUiFace;
const std::u16string kChinese = u"\u4E2D\u6587";

void WriteUtf16(const std::filesystem::path& path, std::u16string_view text)
{
    WriteBytes(path, Utf16Bytes(text));
}

// Entry `n` of the English file the program ships; empty when it has none.
std::u16string ShippedEnglish(int n)
{
    // Read as UTF-8, unlike the UTF-16 files the tests write. If it cannot be opened, the loop
    // ends at once and the result is empty, which the caller must check.
    std::ifstream file(QUELLIX_LANG_DIR "/Lan_En.txt");
    // The equals sign is part of the key, so that entry 15 does not match a line starting with
    // "157=".
    const std::string key = std::to_string(n) + "=";
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') {
            // Otherwise a file with CRLF line ends would put a carriage return at the end of each
            // expected text.
            line.pop_back();
        }
        // With position 0, rfind tests just the start of the line, so "15=" is not found inside
        // "315=".
        if (line.rfind(key, 0) == 0) {
            return FromUtf8(line.substr(key.size()));
        }
    }
    return {};
}

// A data folder with a config/ sub-folder; the language globals start as at program start.
class LanguageFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directory(m_folder.Path() / "config");
        // Saved before the lines below overwrite them; TearDown depends on both copies.
        m_savedFolder = g_DataFolder;
        m_savedScale = g_DpiScale;
        // The folder text ends in a slash. An empty text means there is no data folder, which is a
        // case of its own further down.
        g_DataFolder = FromUtf8(m_folder.Path().string()) + u"/";
        // At scale 1 the heights are the plain -12 and 16 that the tests compare with.
        g_DpiScale = 1.0f;
        ResetFont();
    }
    void TearDown() override
    {
        g_DataFolder = m_savedFolder;
        g_DpiScale = m_savedScale;
        ResetFont();
        // The table outlives the test, so texts left in it could make a later test pass or fail by
        // its place in the order.
        for (auto& text : g_LanguageText) {
            text.clear();
        }
    }
    // A failed load leaves the font as it was, so each test must start from known values; a Tahoma
    // from an earlier test would otherwise look like a result of this one.
    static void ResetFont()
    {
        g_UiFontName = kChineseFace;
        g_UiFontHeight = -12;
        g_UiFontCharset = 134;
    }
    std::filesystem::path Config(const char* name) const { return m_folder.Path() / "config" / name; }
    void ExpectInitialFont() const
    {
        EXPECT_EQ(g_UiFontName, kChineseFace);
        EXPECT_EQ(g_UiFontHeight, -12);
        EXPECT_EQ(g_UiFontCharset, 134);
    }

    TempFolder m_folder;
    std::u16string m_savedFolder;
    float m_savedScale = 1.0f;
};

// Which file LanSetting.ini picks: each language file names itself in entry 1.
struct ChoiceCase
{
    const char* name;
    // No value and an empty string differ: the first writes no file, the second writes one without
    // any text.
    std::optional<std::u16string> setting; // none: no LanSetting.ini
    const char16_t* chosen;
};

class LanguageChoiceTest : public LanguageFixture, public ::testing::WithParamInterface<ChoiceCase>
{};

TEST_P(LanguageChoiceTest, PicksFile)
{
    // Both files are present in each case, so a wrong choice shows as the other file's entry 1 and
    // not merely as a failed load.
    WriteUtf16(Config("Lan_En.txt"), u"[Setting]\n0=English\n1=en file\n");
    WriteUtf16(Config("Lan_Tu.txt"), u"[Setting]\n0=" + kChinese + u"\n1=tu file\n");
    if (GetParam().setting) {
        WriteUtf16(Config("LanSetting.ini"), *GetParam().setting);
    }
    EXPECT_TRUE(LoadLanguage());
    EXPECT_EQ(g_LanguageText[1], GetParam().chosen);
}

// English is picked in the cases where the text left to compare begins with capital "EN": ENGLISH,
// EN, "EN=" and EN followed by a carriage return. A [ChangeLanguage] line is passed over and the
// next one is cut after its equals sign, but only if something stands on both sides: "=EN" stays
// whole and so gives the Chinese file. Without the header the first line is taken uncut, so
// "Language=EN" does not count as English.
INSTANTIATE_TEST_SUITE_P(
    All, LanguageChoiceTest,
    ::testing::Values(ChoiceCase{"upperEnglish", u"[ChangeLanguage]\nLanguage=ENGLISH\n", u"en file"},
                      ChoiceCase{"exactlyEn", u"[ChangeLanguage]\nLanguage=EN\n", u"en file"},
                      ChoiceCase{"lowerEnglish", u"[ChangeLanguage]\nLanguage=english\n", u"tu file"},
                      ChoiceCase{"lowerEn", u"[ChangeLanguage]\nLanguage=en\n", u"tu file"},
                      ChoiceCase{"mixedCase", u"[ChangeLanguage]\nLanguage=En\n", u"tu file"},
                      ChoiceCase{"chinese", u"[ChangeLanguage]\nLanguage=TU\n", u"tu file"},
                      ChoiceCase{"noHeaderFirstLineEn", u"EN\n", u"en file"},
                      ChoiceCase{"noHeaderKeyIsNotSkipped", u"Language=EN\n", u"tu file"},
                      ChoiceCase{"secondLineWithoutEquals", u"[ChangeLanguage]\nENGLISH\n", u"en file"},
                      ChoiceCase{"equalsFirstKeepsLine", u"[ChangeLanguage]\n=EN\n", u"tu file"},
                      ChoiceCase{"emptyValueKeepsLine", u"[ChangeLanguage]\nEN=\n", u"en file"},
                      ChoiceCase{"carriageReturnKept", u"[ChangeLanguage]\nLanguage=EN\r\n", u"en file"},
                      ChoiceCase{"headerOnly", u"[ChangeLanguage]\n", u"tu file"},
                      ChoiceCase{"emptyFile", u"", u"tu file"}, ChoiceCase{"noFile", std::nullopt, u"tu file"}),
    [](const auto& info) { return std::string(info.param.name); });

// What a language file leaves behind.
struct FileCase
{
    const char* name;
    std::u16string content;
    // False does not mean an empty table: entries read before the faulty line stay.
    bool loaded;
    std::map<int, std::u16string> texts; // entries to check; every other entry must be empty,
                                         // but for the stand-ins of texts newer than the file
    const char16_t* font;                // the face afterwards; Tahoma comes with 16 and charset 1
};

class LanguageFileTest : public LanguageFixture, public ::testing::WithParamInterface<FileCase>
{};

TEST_P(LanguageFileTest, Loads)
{
    const FileCase& c = GetParam();
    WriteUtf16(Config("LanSetting.ini"), u"[ChangeLanguage]\nLanguage=EN\n");
    WriteUtf16(Config("Lan_En.txt"), c.content);
    g_LanguageText[42] = u"from an earlier load";
    EXPECT_EQ(LoadLanguage(), c.loaded);
    // A copy from an older version lacks these: the shipped English stands in for each.
    std::map<int, std::u16string> standIns;
    for (int n : {157, 158, 159, 160, 161, 162, 163, 164, 315, 330, 331, 340}) {
        standIns[n] = ShippedEnglish(n);
        ASSERT_FALSE(standIns[n].empty()) << "entry " << n;
    }
    for (int n = 0; n < kLanguageTextCount; ++n) {
        const auto it = c.texts.find(n);
        const auto standIn = standIns.find(n);
        const std::u16string expected = it != c.texts.end()         ? it->second
                                        : standIn != standIns.end() ? standIn->second
                                                                    : u"";
        EXPECT_EQ(g_LanguageText[n], expected) << "entry " << n;
    }
    EXPECT_EQ(g_UiFontName, c.font);
    if (g_UiFontName == u"Tahoma") {
        EXPECT_EQ(g_UiFontHeight, 16);
        EXPECT_EQ(g_UiFontCharset, 1);
    } else {
        EXPECT_EQ(g_UiFontHeight, -12);
        EXPECT_EQ(g_UiFontCharset, 134);
    }
}

// A number out of range is skipped and reading goes on: 999, -1, 500 and 99999999999 are dropped,
// yet 499 after them is stored. A line with no number, no equals sign or no text ends the read
// instead: after "12=" entry 13 is not stored, the load returns false and the font stays, though
// entry 0 already said English. A file read to its end gives Tahoma unless entry 0 is the Chinese
// name, even when entry 0 is absent.
INSTANTIATE_TEST_SUITE_P(
    All, LanguageFileTest,
    ::testing::Values(
        FileCase{"english", u"[Setting]\n0=English\n20=Left\n", true, {{0, u"English"}, {20, u"Left"}}, u"Tahoma"},
        FileCase{"chinese", u"[Setting]\n0=" + kChinese + u"\n", true, {{0, kChinese}}, kChineseUiFace},
        FileCase{"textKeepsLaterEquals", u"[Setting]\n5=a=b\n", true, {{5, u"a=b"}}, u"Tahoma"},
        FileCase{"laterLineReplaces", u"[Setting]\n7=x\n7=y\n", true, {{7, u"y"}}, u"Tahoma"},
        FileCase{"leadingSpaceInNumber", u"[Setting]\n 3=three\n", true, {{3, u"three"}}, u"Tahoma"},
        FileCase{"notANumberIsEntry0", u"[Setting]\nabc=Hello\n", true, {{0, u"Hello"}}, u"Tahoma"},
        FileCase{"lastLineWithoutLineFeed", u"[Setting]\n4=four", true, {{4, u"four"}}, u"Tahoma"},
        FileCase{"carriageReturnKept", u"[Setting]\n4=four\r\n", true, {{4, u"four\r"}}, u"Tahoma"},
        FileCase{"headerOnly", u"[Setting]\n", true, {}, u"Tahoma"},
        FileCase{"newerTextOfTheFileKept", u"[Setting]\n157=own\n", true, {{157, u"own"}}, u"Tahoma"},
        FileCase{"outOfRangeIgnored",
                 u"[Setting]\n999=x\n-1=y\n500=z\n99999999999=w\n499=last\n0=English\n",
                 true,
                 {{0, u"English"}, {499, u"last"}},
                 u"Tahoma"},
        FileCase{"emptyTextEndsRead",
                 u"[Setting]\n0=English\n1=one\n12=\n13=thirteen\n",
                 false,
                 {{0, u"English"}, {1, u"one"}},
                 kChineseUiFace},
        FileCase{"blankLineEndsRead", u"[Setting]\n0=English\n\n2=two\n", false, {{0, u"English"}}, kChineseUiFace},
        FileCase{"noNumberEndsRead", u"[Setting]\n1=one\n=x\n", false, {{1, u"one"}}, kChineseUiFace},
        FileCase{"noEqualsEndsRead", u"[Setting]\n1=one\ntwo\n", false, {{1, u"one"}}, kChineseUiFace},
        FileCase{"wrongHeader", u"[Settings]\n0=English\n", false, {}, kChineseUiFace},
        FileCase{"headerWithCarriageReturn", u"[Setting]\r\n0=English\n", false, {}, kChineseUiFace},
        FileCase{"empty", u"", false, {}, kChineseUiFace}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LanguageFixture, MissingFileLeavesTextsEmptyAndFontAlone)
{
    WriteUtf16(Config("LanSetting.ini"), u"[ChangeLanguage]\nLanguage=EN\n");
    // Were the loader to fall back to the other language, entry 0 would be filled and the font
    // would turn to Tahoma.
    WriteUtf16(Config("Lan_Tu.txt"), u"[Setting]\n0=English\n"); // not the chosen file
    g_LanguageText[3] = u"stale";
    EXPECT_FALSE(LoadLanguage());
    EXPECT_EQ(g_LanguageText[0], u"");
    EXPECT_EQ(g_LanguageText[3], u"");
    ExpectInitialFont();
}

// Without a data folder nothing is read: a config/ in the working folder belongs to someone else.
struct NoDataFolderCase
{
    const char* name;
    std::optional<std::u16string> setting; // none: no LanSetting.ini
    const char* file;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type. Without it the parameter is printed as raw bytes, which include pointers.
void PrintTo(const NoDataFolderCase& c, std::ostream* os)
{
    *os << c.name;
}

class LanguageNoDataFolderTest : public LanguageFixture, public ::testing::WithParamInterface<NoDataFolderCase>
{};

TEST_P(LanguageNoDataFolderTest, ReadsNothingFromTheWorkingFolder)
{
    const NoDataFolderCase& c = GetParam();
    const auto work = m_folder.Path() / "work";
    // An empty g_DataFolder would make "config/..." a relative path, so this folder is laid out to
    // be found by just such a read.
    std::filesystem::create_directories(work / "config");
    if (c.setting) {
        WriteUtf16(work / "config" / "LanSetting.ini", *c.setting);
    }
    WriteUtf16(work / "config" / c.file, u"[Setting]\n0=English\n1=theirs\n");
    const auto saved = std::filesystem::current_path();
    std::filesystem::current_path(work);
    g_DataFolder.clear();
    g_LanguageText[1] = u"stale";
    // The result is kept so that the working folder, which belongs to the whole process, is set
    // back before any check runs.
    const bool loaded = LoadLanguage();
    std::filesystem::current_path(saved);

    EXPECT_FALSE(loaded);
    EXPECT_EQ(g_LanguageText[0], u"");
    EXPECT_EQ(g_LanguageText[1], u"");
    ExpectInitialFont();
}

INSTANTIATE_TEST_SUITE_P(All, LanguageNoDataFolderTest,
                         ::testing::Values(NoDataFolderCase{"default", std::nullopt, "Lan_Tu.txt"},
                                           NoDataFolderCase{"english", u"[ChangeLanguage]\nLanguage=EN\n",
                                                            "Lan_En.txt"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LanguageFixture, ReadOnlyFileCountsAsMissing)
{
    // The readers ask for write access, so a read-only file is not read (as root too).
    WriteUtf16(Config("Lan_Tu.txt"), u"[Setting]\n0=English\n");
    ::chmod(Config("Lan_Tu.txt").c_str(), 0444);
    // The file is well-formed and is the one chosen without LanSetting.ini, so its mode is what
    // makes the load fail.
    EXPECT_FALSE(LoadLanguage());
    EXPECT_EQ(g_LanguageText[0], u"");
    ExpectInitialFont();
}

struct ScaleCase
{
    float scale;
    int chineseHeight; // an em height, so negative
    int englishHeight;
};

class LanguageScaleTest : public LanguageFixture, public ::testing::WithParamInterface<ScaleCase>
{};

TEST_P(LanguageScaleTest, FontHeightFollowsScale)
{
    // Must be set before the load, which works out the height; changing the scale later is not
    // tested here.
    g_DpiScale = GetParam().scale;
    WriteUtf16(Config("Lan_Tu.txt"), u"[Setting]\n0=" + kChinese + u"\n");
    ASSERT_TRUE(LoadLanguage());
    EXPECT_EQ(g_UiFontName, kChineseFace);
    EXPECT_EQ(g_UiFontHeight, GetParam().chineseHeight);
    EXPECT_EQ(g_UiFontCharset, 134);

    // The same file with the word in Latin letters gives Tahoma: the text of entry 0 decides the
    // font, not the file's name.
    WriteUtf16(Config("Lan_Tu.txt"), u"[Setting]\n0=Chinese\n");
    ASSERT_TRUE(LoadLanguage());
    EXPECT_EQ(g_UiFontName, u"Tahoma");
    EXPECT_EQ(g_UiFontHeight, GetParam().englishHeight);
    EXPECT_EQ(g_UiFontCharset, 1);
}

// Heights are cut toward zero, not rounded: at 1.1, 16 becomes 17.6 and then 17, and -12 becomes
// -13.2 and then -13.
INSTANTIATE_TEST_SUITE_P(All, LanguageScaleTest,
                         ::testing::Values(ScaleCase{1.0f, -12, 16}, ScaleCase{1.5f, -18, 24}, ScaleCase{2.0f, -24, 32},
                                           ScaleCase{1.1f, -13, 17}));

TEST_F(LanguageFixture, LanguageTextIsCheckedByNumber)
{
    WriteUtf16(Config("Lan_Tu.txt"), u"[Setting]\n499=last\n");
    ASSERT_TRUE(LoadLanguage());
    // 499 is the last valid number; one past it and a negative one give an empty text instead of
    // reaching outside the table.
    EXPECT_EQ(LanguageText(499), u"last");
    EXPECT_EQ(LanguageText(500), u"");
    EXPECT_EQ(LanguageText(-1), u"");
}

} // namespace
