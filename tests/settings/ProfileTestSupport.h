#pragma once

#include "settings/ConfigDataFolder.h"
#include "settings/ConfigTable.h"
#include "settings/Globals.h"
#include "settings/Language.h"
#include "settings/ProfileRecord.h"
#include "settings/StdioFileEx.h"
#include "settings/TextParse.h"
#include "tests/settings/FileBytes.h"
#include "tests/settings/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace profiletest {

// The language texts the defaults use, with non-ASCII ones to show the files keep UTF-16.
struct TestText
{
    int number;
    const char16_t* text;
};
inline constexpr TestText kTestTexts[] = {
    {20, u"Left"},      {21, u"Right"},     {22, u"Middle"},    {23, u"Forward"},   {24, u"Back"},
    {27, u"Fire"},      {33, u"Special"},   {36, u"DPI lock"},  {42, u"DPI+"},      {85, u"\u914D\u7F6E1"},
    {86, u"Profile 2"}, {87, u"Profile 3"}, {88, u"Profile 4"}, {89, u"Profile 5"}, {100, u"Breathing \u00E9"},
};

inline void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to)
{
    for (size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

/// A UTF-8 fixture of data/ as UTF-16 text, with "@T<n>@" replaced by the test language text n
/// and "@DATA@" by `dataFolder`.
inline std::u16string Fixture(const std::string& name, std::u16string_view dataFolder = {})
{
    std::u16string text = FromUtf8(ReadBytes(std::filesystem::path(QUELLIX_TEST_DATA) / name));
    EXPECT_FALSE(text.empty()) << name;
    for (const TestText& t : kTestTexts) {
        ReplaceAll(text, u"@T" + ToDecimal(t.number) + u"@", t.text);
    }
    ReplaceAll(text, u"@DATA@", dataFolder);
    return text;
}

/// Lines of `text`, each without its line feed.
inline std::vector<std::u16string> SplitLines(std::u16string_view text)
{
    std::vector<std::u16string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos) {
            end = text.size();
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

inline std::u16string JoinLines(const std::vector<std::u16string>& lines)
{
    std::u16string text;
    for (const auto& line : lines) {
        text += line + u"\n";
    }
    return text;
}

/// While it lives, reads of `path` fail once `failAfter` bytes were read, as on a failing disk.
class ReadFault
{
public:
    ReadFault(const std::filesystem::path& path, size_t failAfter) { CStdioFileEx::FailReadsForTest(path, failAfter); }
    ~ReadFault() { CStdioFileEx::FailReadsForTest({}); }
    ReadFault(const ReadFault&) = delete;
    ReadFault& operator=(const ReadFault&) = delete;
};

/// A fresh settings state for each test: a temporary data folder with its config/ sub-folder,
/// the test language texts, sensor 0x3311, empty profiles and configuration.
class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_folder.Path().empty());
        g_DataFolder = FromUtf8(m_folder.Path().string()) + u"/";
        ASSERT_TRUE(CreateDataFolders(g_DataFolder));
        for (auto& text : g_LanguageText) {
            text.clear();
        }
        for (const TestText& t : kTestTexts) {
            g_LanguageText[t.number] = t.text;
        }
        g_SensorId = 0x3311;
        g_ConfigTable = ConfigTable();
        g_CurrentProfile = 0;
        g_Profiles.fill(ProfileRecord());
    }
    void TearDown() override
    {
        for (auto& text : g_LanguageText) {
            text.clear();
        }
        g_DataFolder.clear();
        g_SensorId = 0;
    }

    std::filesystem::path ConfigDir() const { return m_folder.Path() / "config"; }
    std::filesystem::path SlotPath(int p) const { return ConfigDir() / ("default" + std::to_string(p) + ".psf"); }
    std::u16string SlotText(int p) const { return FromUtf8(SlotPath(p).string()); }

    TempFolder m_folder;
};

} // namespace profiletest
