// The program itself, started as a new user starts it: offscreen, against the simulated mouse,
// with an empty data folder.
#include "../settings/TempFolder.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace {

// True once the process catches SIGTERM, that is once its termination handling is in place.
bool CatchesSigterm(qint64 pid)
{
    // Linux only: the kernel lists a process's signal masks in this file. If the process has
    // ended, the file doesn't open, the loop reads nothing and the answer is false.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) == 0) {
            // The mask is hexadecimal, with signal n at bit n - 1. SIGTERM is 15, so bit 14
            // (0x4000) is tested. stoull skips the tab after the label.
            const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
            return (mask >> (SIGTERM - 1)) & 1;
        }
    }
    return false;
}

TEST(FirstStartTest, WritesTheDefaultFilesAndSaysNothingOnStderr)
{
    TempFolder folder;
    const std::filesystem::path runtime = folder.Path() / "run";
    // Qt prints a warning about a runtime folder that others can access, which would fail the
    // stderr check, so the mode is set to 0700 whatever the umask.
    std::filesystem::create_directory(runtime);
    ::chmod(runtime.c_str(), 0700);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Values inherited from the tester's shell must not reach the program. QT_LOGGING_RULES, for
    // one, could turn on log output to stderr.
    for (const char* name : {"QUELLIX_HID_TRACE", "QUELLIX_SIMULATED_KINDS", "QT_LOGGING_RULES"}) {
        env.remove(QString::fromLatin1(name));
    }
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QUELLIX_DEVICE", "simulated");
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(folder.Path().string()));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));

    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(QUELLIX_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    const qint64 pid = program.processId();
    // A SIGTERM sent before the handler is in place would kill the process by default, and the
    // exit would count as a crash.
    ASSERT_TRUE(QTest::qWaitFor([&] { return CatchesSigterm(pid); }, 60000)) << "the program never became ready";
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(30000));

    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(program.readAllStandardError().toStdString(), "");
    const std::filesystem::path config = folder.Path() / "GamingMouseData20251106C" / "config";
    for (const char* name : {"config.ini", "default0.psf", "default1.psf", "default2.psf", "default3.psf",
                             "default4.psf", "Lan_En.txt", "Lan_Tu.txt", "LanSetting.ini"}) {
        std::error_code ec;
        // On failure file_size returns the largest possible value, which is above 2, so ec has to
        // be tested as well.
        const auto size = std::filesystem::file_size(config / name, ec);
        EXPECT_TRUE(!ec && size > 2) << name;
    }
}

} // namespace
