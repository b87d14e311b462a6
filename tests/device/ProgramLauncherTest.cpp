#include "device/ProgramLauncher.h"

#include "../settings/TempFolder.h"
#include "settings/TextParse.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// A folder with a script that writes its arguments into a FIFO beside it, so a test can wait
/// for the program by reading (no sleep), and a marker a shell would create.
class ProgramLauncherTest : public ::testing::Test
{
protected:
    ProgramLauncherTest()
    {
        fifo = folder.Path() / "out";
        EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    }

    std::filesystem::path WriteScript(const std::string& name)
    {
        const std::filesystem::path path = folder.Path() / name;
        // Builtins only: the test may run it with a PATH that holds nothing else.
        std::ofstream(path) << "#!/bin/sh\necho \"$#:${0##*/}\" > \"${0%/*}/out\"\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    }

    /// Waits (up to ten seconds) for the program's line.
    std::string ReadOutput()
    {
        const int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        std::string text;
        pollfd waiting{fd, POLLIN, 0};
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (fd >= 0 && text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline &&
               poll(&waiting, 1, 10000) > 0) {
            char buffer[256];
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got > 0) {
                text.append(buffer, static_cast<size_t>(got));
            } else if (got == 0 && !text.empty()) {
                break;
            }
        }
        if (fd >= 0) {
            close(fd);
        }
        return text.substr(0, text.find('\n'));
    }

    TempFolder folder;
    std::filesystem::path fifo;
    SpawnLauncher launcher;
};

TEST_F(ProgramLauncherTest, StartsThePathAsOneProgramWithoutShell)
{
    const std::filesystem::path script = WriteScript("my tool; touch pwned");
    ASSERT_TRUE(launcher.Launch(FromUtf8(script.string())));
    EXPECT_EQ(ReadOutput(), "0:my tool; touch pwned"); // no arguments, nothing split off
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(ProgramLauncherTest, FailuresReturnFalse)
{
    EXPECT_FALSE(launcher.Launch(u""));
    EXPECT_FALSE(launcher.Launch(FromUtf8((folder.Path() / "missing").string())));
    const std::filesystem::path data = folder.Path() / "notes.txt";
    std::ofstream(data) << "not a program\n";
    EXPECT_FALSE(launcher.Launch(FromUtf8(data.string())));
    EXPECT_FALSE(launcher.Launch(u"no-such-program-quellix-test"));
    EXPECT_FALSE(launcher.Launch(std::u16string(u"/bin/true\0x", 11)));
}

TEST_F(ProgramLauncherTest, NameWithoutSlashIsLookedUpInPath)
{
    WriteScript("quellix-test-tool");
    const char* old = std::getenv("PATH");
    const std::string saved = old ? old : "";
    setenv("PATH", folder.Path().c_str(), 1);
    const bool started = launcher.Launch(u"quellix-test-tool");
    setenv("PATH", saved.c_str(), 1);
    ASSERT_TRUE(started);
    EXPECT_EQ(ReadOutput(), "0:quellix-test-tool");
}

} // namespace
