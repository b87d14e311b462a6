#include "settings/ConfigDataFolder.h"

#include "settings/TextParse.h"
#include "tests/settings/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

struct DataFolderCase
{
    const char* name;
    const char* xdgConfigHome;
    const char* home;
    const char16_t* expected;
};

class ComputeDataFolderTest : public ::testing::TestWithParam<DataFolderCase>
{};

TEST_P(ComputeDataFolderTest, FollowsTheBaseDirectoryRules)
{
    EXPECT_EQ(ComputeDataFolder(GetParam().xdgConfigHome, GetParam().home), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    All, ComputeDataFolderTest,
    ::testing::Values(DataFolderCase{"xdgSet", "/x/cfg", "/home/u", u"/x/cfg/GamingMouseData20251106C/"},
                      DataFolderCase{"xdgTrailingSlash", "/x/cfg//", "/home/u", u"/x/cfg/GamingMouseData20251106C/"},
                      DataFolderCase{"xdgRoot", "/", "/home/u", u"/GamingMouseData20251106C/"},
                      DataFolderCase{"xdgUnset", nullptr, "/home/u", u"/home/u/.config/GamingMouseData20251106C/"},
                      DataFolderCase{"xdgEmpty", "", "/home/u/", u"/home/u/.config/GamingMouseData20251106C/"},
                      DataFolderCase{"xdgRelativeIgnored", "cfg", "/home/u",
                                     u"/home/u/.config/GamingMouseData20251106C/"},
                      DataFolderCase{"nonAsciiHome", nullptr, "/home/J\xC3\xB6rg",
                                     u"/home/J\u00F6rg/.config/GamingMouseData20251106C/"},
                      DataFolderCase{"noHome", nullptr, nullptr, u""},
                      DataFolderCase{"relativeHome", nullptr, "home", u""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigDataFolderTest, CreatesTheFolderAndItsConfigFolder)
{
    TempFolder temp;
    const std::u16string folder = FromUtf8((temp.Path() / "a" / "GamingMouseData20251106C").string()) + u"/";
    ASSERT_TRUE(CreateDataFolders(folder));
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "a" / "GamingMouseData20251106C" / "config"));
    EXPECT_TRUE(CreateDataFolders(folder)); // already there
}

TEST(ConfigDataFolderTest, FailsWhereAFileIsInTheWay)
{
    TempFolder temp;
    std::ofstream(temp.Path() / "config") << "x";
    EXPECT_FALSE(CreateDataFolders(FromUtf8(temp.Path().string()) + u"/"));
    EXPECT_FALSE(CreateDataFolders(u""));
}

TEST(ConfigDataFolderTest, PrepareUsesTheEnvironment)
{
    TempFolder temp;
    const std::string saved = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    const bool wasSet = std::getenv("XDG_CONFIG_HOME") != nullptr;
    ::setenv("XDG_CONFIG_HOME", temp.Path().c_str(), 1);
    const std::u16string folder = PrepareDataFolder();
    if (wasSet) {
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
    EXPECT_EQ(folder, FromUtf8(temp.Path().string()) + u"/GamingMouseData20251106C/");
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "GamingMouseData20251106C" / "config"));
}

TEST(ConfigDataFolderTest, StartRemovesOnlyWhatCutShortSavesLeft)
{
    TempFolder temp;
    const std::filesystem::path config = temp.Path() / "config";
    std::filesystem::create_directories(config);
    struct Entry
    {
        const char* name;
        bool removed;
    };
    const Entry entries[] = {
        {"default0.psf.Ab3dE9", true},   {"config.ini.x1y2z3", true},    {"MacroLibraryFile.mlf.QQQQQQ", true},
        {"default0.psf", false},         {"default0.psf.tmp", false},    {"default0.psf.Ab3dE", false},
        {"default0.psf.Ab3dE9x", false}, {"default0.psf.Ab-dE9", false}, {"notes.txt.abcdef", false},
        {"default5.psf.abcdef", false},
    };
    for (const Entry& e : entries) {
        std::ofstream(config / e.name) << "x";
    }
    std::filesystem::create_directory(config / "default1.psf.folder");
    std::filesystem::create_symlink(config / "default0.psf", config / "default2.psf.linked");
    RemoveInterruptedSaves(FromUtf8(temp.Path().string()) + u"/");
    for (const Entry& e : entries) {
        EXPECT_EQ(std::filesystem::exists(config / e.name), !e.removed) << e.name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(config / "default1.psf.folder"));
    EXPECT_TRUE(std::filesystem::is_symlink(config / "default2.psf.linked"));
    RemoveInterruptedSaves(u""); // no data folder: nothing, and no crash
}
