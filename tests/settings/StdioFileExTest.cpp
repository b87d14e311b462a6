#include "settings/StdioFileEx.h"

#include "tests/settings/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Utf16Bytes(std::u16string_view text, bool bom = true)
{
    std::string out = bom ? std::string("\xFF\xFE", 2) : std::string();
    for (char16_t c : text) {
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>(c >> 8));
    }
    return out;
}

std::vector<std::u16string> ReadAllLines(const std::filesystem::path& path)
{
    CStdioFileEx file;
    EXPECT_TRUE(file.Open(path, CStdioFileEx::kReadFlags));
    std::vector<std::u16string> lines;
    std::u16string line;
    while (file.ReadString(line)) {
        lines.push_back(line);
    }
    EXPECT_TRUE(line.empty());
    return lines;
}

} // namespace

TEST(StdioFileExTest, WritesBomAndUnitsUnchanged)
{
    TempFolder folder;
    const auto path = folder.Path() / "a.ini";
    CStdioFileEx file;
    ASSERT_TRUE(file.Open(path, CStdioFileEx::kWriteFlags));
    EXPECT_TRUE(file.WriteString(u"[Setting]\n"));
    EXPECT_TRUE(file.WriteString(u"\u4E2D=1\n"));
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(ReadBytes(path), Utf16Bytes(u"[Setting]\n\u4E2D=1\n"));
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
}

struct ReadCase
{
    const char* name;
    std::string bytes;
    std::vector<std::u16string> expected;
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class StdioFileExReadTest : public ::testing::TestWithParam<ReadCase>
{};

TEST_P(StdioFileExReadTest, ReadsLines)
{
    TempFolder folder;
    const auto path = folder.Path() / "r.txt";
    WriteBytes(path, GetParam().bytes);
    EXPECT_EQ(ReadAllLines(path), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    All, StdioFileExReadTest,
    ::testing::Values(ReadCase{"plain", Utf16Bytes(u"a=1\nb=2\n"), {u"a=1", u"b=2"}},
                      ReadCase{"noFinalLineFeed", Utf16Bytes(u"a\nlast"), {u"a", u"last"}},
                      ReadCase{"emptyLineIsLineFeed", Utf16Bytes(u"a\n\nb\n"), {u"a", u"\n", u"b"}},
                      ReadCase{"carriageReturnKept", Utf16Bytes(u"\r\nx\r\n"), {u"\r", u"x\r"}},
                      ReadCase{"longLineWhole",
                               Utf16Bytes(std::u16string(128, u'x') + u"\n" + std::u16string(300, u'y')),
                               {std::u16string(128, u'x'), std::u16string(300, u'y')}},
                      ReadCase{"noBomLosesFirstUnit", Utf16Bytes(u"[Setting]\n", false), {u"Setting]"}},
                      ReadCase{"empty", std::string(), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StdioFileExTest, FailedOpenLeavesOldFile)
{
    TempFolder folder;
    CStdioFileEx file;
    EXPECT_FALSE(file.Open(folder.Path() / "missing" / "a.ini", CStdioFileEx::kWriteFlags));
    EXPECT_FALSE(file.Open(folder.Path() / "none.ini", CStdioFileEx::kReadFlags));

    const auto path = folder.Path() / "locked.ini";
    WriteBytes(path, Utf16Bytes(u"old\n"));
    ::chmod(path.c_str(), 0444);
    EXPECT_FALSE(file.Open(path, CStdioFileEx::kWriteFlags));
    EXPECT_FALSE(file.Open(path, CStdioFileEx::kReadFlags)); // readers ask for write access too
    EXPECT_EQ(ReadBytes(path), Utf16Bytes(u"old\n"));
}

TEST(StdioFileExTest, UnclosedWriteReplacesOnlyWhenComplete)
{
    TempFolder folder;
    const auto path = folder.Path() / "a.ini";
    WriteBytes(path, Utf16Bytes(u"old\n"));
    {
        CStdioFileEx file;
        ASSERT_TRUE(file.Open(path, CStdioFileEx::kWriteFlags));
        file.WriteString(u"new\n");
        EXPECT_EQ(ReadBytes(path), Utf16Bytes(u"old\n")); // still the old file while writing
    }
    EXPECT_EQ(ReadBytes(path), Utf16Bytes(u"new\n"));
}

TEST(StdioFileExTest, IsFileUnicodeNeedsBothBomBytes)
{
    TempFolder folder;
    const auto path = folder.Path() / "u.txt";
    WriteBytes(path, "\xFF\xFE");
    EXPECT_TRUE(CStdioFileEx::IsFileUnicode(path));
    WriteBytes(path, "\xFF");
    EXPECT_FALSE(CStdioFileEx::IsFileUnicode(path));
    WriteBytes(path, "ab");
    EXPECT_FALSE(CStdioFileEx::IsFileUnicode(path));
}
