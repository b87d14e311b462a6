// The program as a process of its own: signals, kills, a second start, inherited descriptors.
#include "app/SingleInstance.h"

#include "../settings/TempFolder.h"
#include "ProbeProcess.h"

#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives the probe a temporary home, so its settings stay apart from those of the user running the
// tests.
ProbeProcess::Setup Probe(const TempFolder& home, std::vector<std::string> env = {})
{
    return {QUELLIX_PROBE, {}, home.Path(), std::move(env)};
}

TEST(ProgramProcessTest, BurstOfTerminationSignalsEndsTheProgramOnceAndSaves)
{
    // Before the apply, and while its progress box runs.
    for (int delayMs : {0, 300}) {
        TempFolder home;
        ProbeProcess program(Probe(home));
        ASSERT_TRUE(program.WaitFor("ready", 30000)) << program.Stderr();
        ASSERT_TRUE(program.Send("rate 1"));
        // The delay has to count from the change, so the command's answer is awaited first.
        ASSERT_TRUE(program.WaitFor("rate 1", 10000));
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        // Exit status 0 means the program ended by its own path; more signals arriving during the
        // shutdown must not start it again or kill the process.
        EXPECT_EQ(program.SignalUntilGone({SIGTERM, SIGINT, SIGHUP}, 30000), 0)
            << "hung or killed by a signal after " << delayMs << " ms\n"
            << program.Stderr();
        const SavedSettings saved = ReadSavedSettings(program.ConfigFolder());
        EXPECT_TRUE(saved.whole) << saved.fault;
        EXPECT_EQ(saved.pollingRate, 1) << "the change is saved (" << delayMs << " ms)";
    }
}

TEST(ProgramProcessTest, SignalAtAnyMomentAfterAChangeFindsItInItsFile)
{
    // A few moments across the apply (20 ms), its progress box (about 0.55 s) and the wait for the
    // save timer; bench_kill_loop runs many random ones.
    TempFolder home;
    const int kinds[] = {SIGTERM, SIGINT, SIGHUP};
    int button = 3;
    // One home serves all eight runs, so each later run starts from the file the run before it
    // left behind.
    for (int run = 0; run < 8; ++run) {
        // Gives 1, 2, 0, 1 and so on, so each run picks a button unlike the one before and really
        // changes the saved value.
        button = (button + 1) % 3;
        const int delayMs = run * 130;
        const KillRun result = ChangeThenSignal(QUELLIX_PROBE, home.Path(), button, delayMs, kinds[run % 3]);
        ASSERT_TRUE(result.started) << result.stderrText;
        EXPECT_EQ(result.exitStatus, 0) << "run " << run << "\n" << result.stderrText;
        EXPECT_TRUE(result.saved.whole) << "run " << run << ": " << result.saved.fault;
        EXPECT_TRUE(result.changeSaved) << "run " << run << ": signal " << delayMs << " ms after the change";
        EXPECT_EQ(result.saved.leftovers, 0) << "run " << run;
    }
}

/// A second start of the real program while the first copy is in one state or another.
struct SecondStartCase
{
    const char* name;
    bool firstListens;
    int exitStatus;
    const char* says; // on stderr
};

// GoogleTest finds this by name and prints the case's name in place of its raw bytes.
void PrintTo(const SecondStartCase& c, std::ostream* os)
{
    *os << c.name;
}

class SecondStartTest : public ::testing::TestWithParam<SecondStartCase>
{};

TEST_P(SecondStartTest, EndsWithAStatusThatSaysWhy)
{
    TempFolder home;
    ProbeProcess::Setup setup{QUELLIX_EXECUTABLE, {}, home.Path(), {}};
    std::filesystem::create_directories(home.Path() / "run");
    std::filesystem::permissions(home.Path() / "run", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    // The test process plays the first copy and holds the lock; the second start has to look in
    // the same run folder for the case to mean anything.
    SingleInstance first(QString::fromStdString((home.Path() / "run").string()));
    ASSERT_TRUE(first.TryLock());
    int shows = 0;
    if (GetParam().firstListens) {
        ASSERT_TRUE(first.Listen([&] { ++shows; }));
    }
    ProbeProcess second(setup);
    // Stays negative while the second copy runs. Poll is used because a blocking wait would keep
    // the first copy's loop from answering the show request.
    int status = -1;
    // The first copy lives in this process: its loop runs while the second one starts.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            status = second.Poll();
            return status >= 0;
        },
        30000));
    EXPECT_EQ(status, GetParam().exitStatus) << second.Stderr();
    // An empty text is found at position 0 in any output, so the firstListens case is judged by
    // its status and the show count.
    EXPECT_NE(second.Stderr().find(GetParam().says), std::string::npos) << second.Stderr();
    if (GetParam().firstListens) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return shows == 1; }));
    }
}

INSTANTIATE_TEST_SUITE_P(All, SecondStartTest,
                         ::testing::Values(SecondStartCase{"firstListens", true, 0, ""},
                                           SecondStartCase{"firstStillStarting", false, 1,
                                                           "did not take the show request"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramProcessTest, StartRefusesALockFolderOfAnotherUser)
{
    // Giving a folder to another user, as the chown below does, takes root's rights.
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as another user";
    }
    TempFolder home;
    TempFolder shared;
    // World-writable with the sticky bit, the usual mode of a shared temporary folder.
    ASSERT_EQ(chmod(shared.Path().c_str(), 01777), 0);
    // The test runs as root here, so the name is quellix-0; it has to match the folder the program
    // picks under TMPDIR.
    const std::filesystem::path squatted = shared.Path() / ("quellix-" + std::to_string(geteuid()));
    ASSERT_EQ(mkdir(squatted.c_str(), 0777), 0);
    ASSERT_EQ(chown(squatted.c_str(), 65533, 65533), 0);
    ProbeProcess program(
        {QUELLIX_EXECUTABLE, {}, home.Path(), {"XDG_RUNTIME_DIR", "TMPDIR=" + shared.Path().string()}});
    EXPECT_EQ(program.Wait(30000), 1);
    EXPECT_NE(program.Stderr().find("belongs to another user"), std::string::npos) << program.Stderr();
}

/// The descriptors a program started by a launch key inherits.
std::vector<std::string> InheritedDescriptors(const TempFolder& home, std::vector<std::string> env)
{
    const std::filesystem::path list = home.Path() / "fds.txt";
    // Tells the launched program where to write its list; the variable reaches it through the
    // probe.
    env.push_back("QUELLIX_FD_LIST=" + list.string());
    ProbeProcess program(Probe(home, env));
    EXPECT_TRUE(program.WaitFor("ready", 30000)) << program.Stderr();
    program.Send(std::string("launch ") + QUELLIX_FD_LIST_PROGRAM);
    EXPECT_TRUE(program.WaitFor("launched 1", 10000)) << program.Stderr();
    // The launch may be reported before the new program has written its list, so the file is
    // awaited for up to ten seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(list) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    program.Send("exit");
    EXPECT_EQ(program.Wait(30000), 0) << program.Stderr();
    std::vector<std::string> extra;
    std::ifstream in(list);
    for (std::string line; std::getline(in, line);) {
        // The space belongs to the match: a line for descriptor 10 starts with "10 " and is kept,
        // while one starting with "1 " is dropped.
        if (line.rfind("0 ", 0) != 0 && line.rfind("1 ", 0) != 0 && line.rfind("2 ", 0) != 0) {
            extra.push_back(line);
        }
    }
    // A missing file also gives an empty list, which the caller would take for success.
    EXPECT_TRUE(std::filesystem::exists(list)) << "the launched program did not run";
    return extra;
}

TEST(ProgramProcessTest, LaunchedProgramInheritsOnlyTheStandardDescriptors)
{
    // The simulated mouse with the report trace, and the hidraw backend's udev monitor and wake-up
    // descriptors (no mouse needed), each with the lock, the socket and the signal pipe.
    for (const bool hidraw : {false, true}) {
        // A fresh home per backend keeps an earlier list or trace from standing in for this run's.
        TempFolder home;
        std::vector<std::string> env = {"QUELLIX_HID_TRACE=" + (home.Path() / "trace.txt").string()};
        if (hidraw) {
            env.push_back("QUELLIX_DEVICE");
        }
        const std::vector<std::string> extra = InheritedDescriptors(home, env);
        std::ostringstream text;
        for (const std::string& line : extra) {
            text << line << "\n";
        }
        EXPECT_TRUE(extra.empty()) << (hidraw ? "hidraw" : "simulated") << ":\n" << text.str();
        // Shows that tracing was on, so its file was one of the descriptors that could have been
        // inherited.
        EXPECT_TRUE(std::filesystem::exists(home.Path() / "trace.txt"));
    }
}

} // namespace
