/*
 * Runs a program as a child process with a controlled environment, talks to it line by line over
 * pipes, and reports how it ended and what settings it left on disk. The constructor forks and
 * executes; Send and ReadLine use the pipes, and the waiting calls all go through Reap, which
 * stores the exit status once it has been collected. ChangeThenSignal joins these into one run:
 * wait for "ready", change the polling rate, send a signal, wait for the end, then read the saved
 * files. The files are read after the process has gone, so nothing is still writing them.
 */
#include "ProbeProcess.h"

#include "settings/ConfigFile.h"
#include "settings/ConfigTable.h"
#include "settings/ProfileFile.h"
#include "settings/ProfileRecord.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves the declaration of this variable to the program that uses it.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll takes a negative timeout as "wait forever", which would turn a passed
// deadline into a hang.
int MsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

// Starts from the test's own environment and applies the defaults, then setup.env. With
// "QT_QPA_PLATFORM=xcb" in setup.env the offscreen entry is added first and then replaced; a bare
// "ASAN_OPTIONS" drops that default.
std::vector<std::string> Environment(const ProbeProcess::Setup& setup)
{
    std::vector<std::string> wanted = {
        "QT_QPA_PLATFORM=offscreen",
        "QUELLIX_DEVICE=simulated",
        "XDG_CONFIG_HOME=" + (setup.home / "config").string(),
        "XDG_RUNTIME_DIR=" + (setup.home / "run").string(),
        // Leaks at the end of a process are not what these runs look for; errors are.
        "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1",
    };
    wanted.insert(wanted.end(), setup.env.begin(), setup.env.end());
    // Without '=' find gives npos and substr returns the whole entry, so a bare name compares
    // equal to the name of a full entry.
    const auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        env.push_back(*e);
    }
    // Later entries win; a bare name removes.
    for (const std::string& w : wanted) {
        std::erase_if(env, [&](const std::string& entry) { return nameOf(entry) == nameOf(w); });
        if (w.find('=') != std::string::npos) {
            env.push_back(w);
        }
    }
    return env;
}

} // namespace

ProbeProcess::ProbeProcess(const Setup& setup) : m_home(setup.home)
{
    std::filesystem::create_directories(m_home / "config");
    std::filesystem::create_directories(m_home / "run");
    // Replaces the mode that the umask left, so that group and others have no access to the
    // runtime folder.
    std::filesystem::permissions(m_home / "run", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    // Everything exec needs is made before fork: after it only async-signal-safe calls.
    std::vector<std::string> argvText = {setup.program};
    argvText.insert(argvText.end(), setup.args.begin(), setup.args.end());
    // The pointer arrays below point into these strings, so both vectors must be complete before
    // the pointers are taken and must live until execve.
    const std::vector<std::string> envText = Environment(setup);
    std::vector<char*> argv;
    for (const std::string& a : argvText) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    // execve finds the end of both arrays by a null pointer.
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : envText) {
        envp.push_back(const_cast<char*>(e.c_str()));
    }
    envp.push_back(nullptr);
    const std::string errPath = (m_home / "stderr.txt").string();

    int in[2];
    int out[2];
    // The close-on-exec flag does not carry over to the copies made by dup2, so the child keeps
    // its standard descriptors while the original pipe ends go away.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
        return;
    }
    m_pid = fork();
    if (m_pid == 0) {
        // Truncated at each start, so a second run over the same home does not show the stderr of
        // the first.
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        // The program starts with what a desktop gives it: the three standard descriptors.
        close_range(3, ~0U, 0);
        // An ignored signal stays ignored across exec; without the reset the program would inherit
        // that from the test runner.
        signal(SIGPIPE, SIG_DFL);
        execve(argv[0], argv.data(), envp.data());
        // Reached when execve failed. _exit skips the exit handlers and stdio buffers copied from
        // the test, and 127 then appears as the exit status.
        _exit(127);
    }
    // The parent must drop the child's ends: while it held the write end of stdout itself,
    // ReadLine would not see the end of the stream.
    close(in[0]);
    close(out[1]);
    m_stdin = in[1];
    m_stdout = out[0];
    if (m_pid < 0) {
        close(m_stdin);
        close(m_stdout);
        m_stdin = m_stdout = -1;
    }
}

ProbeProcess::~ProbeProcess()
{
    // A status below 0 means the child has not been reaped. Once it has been, the system may give
    // its number to another process, so no signal may be sent.
    if (m_pid > 0 && m_status < 0) {
        kill(m_pid, SIGKILL);
        Reap(true);
    }
    if (m_stdin >= 0) {
        close(m_stdin);
    }
    if (m_stdout >= 0) {
        close(m_stdout);
    }
}

bool ProbeProcess::Send(const std::string& line)
{
    const std::string text = line + "\n";
    return m_stdin >= 0 && write(m_stdin, text.data(), text.size()) == ssize_t(text.size());
}

// The deadline covers the whole call, not each read. Bytes after the newline stay in m_buffer for
// the next call, and so does an unfinished line when the time runs out.
std::optional<std::string> ProbeProcess::ReadLine(int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        // The buffer is searched before polling, because one read can bring several lines and poll
        // knows nothing of those already taken out of the pipe.
        const size_t end = m_buffer.find('\n');
        if (end != std::string::npos) {
            std::string line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            return line;
        }
        pollfd waiting{m_stdout, POLLIN, 0};
        if (m_stdout < 0 || poll(&waiting, 1, MsLeft(deadline)) <= 0) {
            return std::nullopt;
        }
        char buffer[512];
        const ssize_t got = read(m_stdout, buffer, sizeof buffer);
        // When the child closes its stdout poll reports a hang-up and read gives 0, which ends the
        // wait before the timeout.
        if (got <= 0) {
            return std::nullopt;
        }
        m_buffer.append(buffer, size_t(got));
    }
}

// Needs an exact match and discards the lines before it, so a later WaitFor cannot find them. The
// time left is passed on for each line, so chatter does not extend the wait.
bool ProbeProcess::WaitFor(const std::string& line, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (const auto got = ReadLine(MsLeft(deadline))) {
        if (*got == line) {
            return true;
        }
    }
    return false;
}

int ProbeProcess::Reap(bool wait)
{
    // A child can be collected by waitpid once; from then on the stored status answers.
    if (m_status >= 0 || m_pid <= 0) {
        return m_status;
    }
    int status = 0;
    pid_t got;
    do {
        got = waitpid(m_pid, &status, wait ? 0 : WNOHANG);
    } while (got < 0 && errno == EINTR);
    if (got == m_pid) {
        // A normal end gives its own code, while SIGKILL, signal 9, gives 128 + 9 = 137.
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return m_status;
}

int ProbeProcess::Wait(int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Reap(false) < 0) {
        if (Clock::now() >= deadline) {
            kill(m_pid, SIGKILL);
            Reap(true);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return m_status;
}

// The index wraps around the list, so two kinds go out as first, second, first and so on; the list
// needs at least one entry. A child that has ended but is not yet reaped still owns its number, so
// a signal sent in that gap reaches no other process.
int ProbeProcess::SignalUntilGone(const std::vector<int>& kinds, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (size_t i = 0; Reap(false) < 0; ++i) {
        if (Clock::now() >= deadline) {
            kill(m_pid, SIGKILL);
            Reap(true);
            return -1;
        }
        kill(m_pid, kinds[i % kinds.size()]);
    }
    return m_status;
}

std::string ProbeProcess::Stderr() const
{
    std::ifstream in(m_home / "stderr.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path ProbeProcess::ConfigFolder() const
{
    return m_home / "config" / "GamingMouseData20251106C" / "config";
}

// Stops at the first file that fails to parse, leaving whole false and leftovers uncounted at 0.
SavedSettings ReadSavedSettings(const std::filesystem::path& configFolder)
{
    SavedSettings saved;
    ConfigTable table;
    if (const ConfigReadResult config = ParseConfigFile(configFolder / "config.ini", table); !config) {
        saved.fault = "config.ini: " + config.detail;
        return saved;
    }
    for (int index = 0; index < 5; ++index) {
        ProfileRecord record;
        InitProfileDefaults(record, index);
        const std::string name = "default" + std::to_string(index) + ".psf";
        if (const ProfileReadResult profile = ParseProfileFile(configFolder / name, record); !profile) {
            saved.fault = name + ": " + profile.detail;
            return saved;
        }
        if (index == 0) {
            saved.pollingRate = record.PollingRateValue[0];
        }
    }
    saved.whole = true;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(configFolder, ec)) {
        const std::string name = entry.path().filename().string();
        // "default0.psf" has 7 + 1 + 4 = 12 characters, so the length check lets exactly one
        // character stand for the index. A name outside this list counts as a leftover.
        const bool ours = name == "config.ini" || name == "MacroLibraryFile.mlf" || name == "LanSetting.ini" ||
                          name == "Lan_En.txt" || name == "Lan_Tu.txt" ||
                          (name.size() == 12 && name.rfind("default", 0) == 0 && name.ends_with(".psf"));
        saved.leftovers += ours ? 0 : 1;
    }
    return saved;
}

KillRun ChangeThenSignal(const std::string& probe, const std::filesystem::path& home, int button, int delayMs,
                         int signal)
{
    KillRun run;
    ProbeProcess program({probe, {}, home, {}});
    run.started = program.WaitFor("ready", 30000);
    // The probe masks the number with 3 and answers with the result, so button must be 0 to 3: for
    // 5 it would answer "rate 1" and this wait would time out without a signal being sent.
    if (run.started && program.Send("rate " + std::to_string(button)) &&
        program.WaitFor("rate " + std::to_string(button), 10000)) {
        // The delay sets how far the program has come with saving when the signal hits it.
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(program.Pid(), signal);
    }
    run.exitStatus = program.Wait(30000);
    run.saved = ReadSavedSettings(program.ConfigFolder());
    // Compares values only. Over the files of an earlier run it is also true if that run had
    // already saved the same button, so successive runs need different buttons to tell.
    run.changeSaved = run.saved.pollingRate == button;
    run.stderrText = program.Stderr();
    return run;
}
