/*
 * Checks how the data folder's path is worked out from two environment values, how that folder and
 * its "config" subfolder are created, and which leftovers of interrupted saves are removed. Folder
 * paths are UTF-16 strings ending in a slash, and an empty string stands for no usable folder.
 * File tests work inside a TempFolder, and one of them gets a genuine leftover from a child
 * process that is killed in the middle of a save.
 */
#include "settings/ConfigDataFolder.h"

#include "settings/StdioFileEx.h"
#include "settings/TextParse.h"
#include "tests/settings/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

// A null pointer stands for an unset variable, which is a different case from an empty one. The
// name becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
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
    // The values are passed in directly, so these cases do not touch the process environment.
    EXPECT_EQ(ComputeDataFolder(GetParam().xdgConfigHome, GetParam().home), GetParam().expected);
}

// An absolute first value wins and its trailing slashes collapse into one, so "/x/cfg//" and
// "/x/cfg" give the same folder. An unset, empty or relative one falls back to ".config" under the
// home folder. If the home is missing or relative too, the result is empty. The name with bytes C3
// B6 checks that UTF-8 input turns into the single character U+00F6.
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
    // The folder "a" does not exist yet, so missing parents have to be created as well.
    const std::u16string folder = FromUtf8((temp.Path() / "a" / "GamingMouseData20251106C").string()) + u"/";
    ASSERT_TRUE(CreateDataFolders(folder));
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "a" / "GamingMouseData20251106C" / "config"));
    EXPECT_TRUE(CreateDataFolders(folder)); // already there
}

TEST(ConfigDataFolderTest, FailsWhereAFileIsInTheWay)
{
    TempFolder temp;
    // A regular file named "config" takes the place where the subfolder should go.
    std::ofstream(temp.Path() / "config") << "x";
    EXPECT_FALSE(CreateDataFolders(FromUtf8(temp.Path().string()) + u"/"));
    EXPECT_FALSE(CreateDataFolders(u""));
}

TEST(ConfigDataFolderTest, PrepareUsesTheEnvironment)
{
    TempFolder temp;
    // Copied into a string, because the pointer that getenv returns may not survive the setenv
    // below.
    const std::string saved = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    // Kept apart from the value, since an empty string alone could not tell an unset variable from
    // an empty one.
    const bool wasSet = std::getenv("XDG_CONFIG_HOME") != nullptr;
    ::setenv("XDG_CONFIG_HOME", temp.Path().c_str(), 1);
    const std::u16string folder = PrepareDataFolder();
    // The environment belongs to the whole process, so it is restored before the results are
    // checked and before other tests run.
    if (wasSet) {
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
    EXPECT_EQ(folder, FromUtf8(temp.Path().string()) + u"/GamingMouseData20251106C/");
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "GamingMouseData20251106C" / "config"));
}

// The temporary file a save killed before its end leaves in `folder`, by a real process.
std::string TemporaryOfAKilledSave(const std::filesystem::path& folder)
{
    // The child works on its own copy of the process. SIGKILL cannot be caught, so no destructor
    // or cleanup runs there and the half-written file stays on disk.
    const pid_t child = ::fork();
    if (child == 0) {
        CStdioFileEx file;
        if (file.Open(folder / "config.ini", CStdioFileEx::kWriteFlags)) {
            file.WriteString(u"[Setting]\n");
            ::kill(::getpid(), SIGKILL);
        }
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // If the open fails, the child leaves through _exit instead of the signal, and this check
    // reports it.
    EXPECT_TRUE(WIFSIGNALED(status));
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The caller has put just config.ini into the folder, so another name has to be the
        // temporary file. With none left, the result is empty.
        if (entry.path().filename() != "config.ini") {
            return entry.path().filename().string();
        }
    }
    return {};
}

TEST(ConfigDataFolderTest, StartRemovesOnlyWhatCutShortSavesLeft)
{
    TempFolder temp;
    const std::filesystem::path config = temp.Path() / "config";
    std::filesystem::create_directories(config);
    std::ofstream(config / "config.ini") << "old";
    // Has to run before the other files are made, because the helper returns the first name that
    // is not config.ini.
    const std::string left = TemporaryOfAKilledSave(config);
    ASSERT_TRUE(CStdioFileEx::IsTemporaryName(left)) << left;
    struct Entry
    {
        const char* name;
        bool removed;
    };
    // A name counts as a leftover when ".quellix-save-" is followed by exactly twelve letters or
    // digits, as in "Ab3dE9xY0q1Z". The near misses have eleven, thirteen or none, a hyphen among
    // them, or no leading dot.
    const Entry entries[] = {
        {".quellix-save-Ab3dE9xY0q1Z", true},
        // The user's own files, however much they look like a settings file plus a suffix.
        {"config.ini.backup", false},
        {"default0.psf.orig01", false},
        {"Lan_En.txt.bak123", false},
        {"MacroLibraryFile.mlf.QQQQQQ", false},
        {"default0.psf", false},
        {"quellix-save-Ab3dE9xY0q1Z", false},
        {".quellix-save-Ab3dE9xY0q1", false},
        {".quellix-save-Ab3dE9xY0q1Zx", false},
        {".quellix-save-Ab3dE9-Y0q1Z", false},
        {".quellix-save-", false},
    };
    for (const Entry& e : entries) {
        std::ofstream(config / e.name) << "x";
    }
    // The folder and the link below have names that fit the pattern with twelve characters each,
    // so their file type alone has to keep them from being removed.
    std::filesystem::create_directory(config / ".quellix-save-folder00000A");
    std::filesystem::create_symlink(config / "default0.psf", config / ".quellix-save-linked000000");
    RemoveInterruptedSaves(FromUtf8(temp.Path().string()) + u"/");
    EXPECT_FALSE(std::filesystem::exists(config / left));
    EXPECT_TRUE(std::filesystem::is_regular_file(config / "config.ini"));
    for (const Entry& e : entries) {
        // The link's target, default0.psf, is among the names that have to remain.
        EXPECT_EQ(std::filesystem::exists(config / e.name), !e.removed) << e.name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(config / ".quellix-save-folder00000A"));
    EXPECT_TRUE(std::filesystem::is_symlink(config / ".quellix-save-linked000000"));
    RemoveInterruptedSaves(u""); // no data folder: nothing, and no crash
}
