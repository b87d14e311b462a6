#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

/// A program under test in a process of its own: offscreen, against the simulated mouse, with its
/// own configuration and runtime folders under `home`. Its stdin and stdout are pipes to the test,
/// its stderr goes to a file; it inherits no other descriptor.
class ProbeProcess
{
public:
    struct Setup
    {
        std::string program;
        std::vector<std::string> args;
        std::filesystem::path home;
        /// More environment, "NAME=value"; a bare "NAME" removes it.
        std::vector<std::string> env;
    };

    explicit ProbeProcess(const Setup& setup);
    ~ProbeProcess();
    ProbeProcess(const ProbeProcess&) = delete;
    ProbeProcess& operator=(const ProbeProcess&) = delete;

    pid_t Pid() const { return m_pid; }
    bool Send(const std::string& line);
    /// The next line on stdout; nothing after `timeoutMs` or at its end.
    std::optional<std::string> ReadLine(int timeoutMs);
    /// Waits until `line` comes on stdout.
    bool WaitFor(const std::string& line, int timeoutMs);
    /// Waits for the end: the exit status, 128 + n when signal n ended it, -1 when it still ran after
    /// `timeoutMs` (it is then killed).
    int Wait(int timeoutMs);
    /// The exit status as Wait gives it once the process has ended; -1 while it runs.
    int Poll() { return Reap(false); }
    /// Sends the signals `kinds` in turn, without a pause, until the process is gone; then as Wait.
    int SignalUntilGone(const std::vector<int>& kinds, int timeoutMs);
    std::string Stderr() const;

    /// The folder of config.ini and the profile files.
    std::filesystem::path ConfigFolder() const;

private:
    int Reap(bool wait);

    std::filesystem::path m_home;
    pid_t m_pid = -1;
    int m_stdin = -1;
    int m_stdout = -1;
    std::string m_buffer;
    int m_status = -1;
};

/// What a run left in the configuration folder.
struct SavedSettings
{
    bool whole = false;   // config.ini and the five profile files read without a fault
    std::string fault;    // the first file that did not, and why
    int pollingRate = -1; // profile 0's polling-rate index
    int leftovers = 0;    // temporary files of saves cut short
};
SavedSettings ReadSavedSettings(const std::filesystem::path& configFolder);

/// One run of the kill loop: start the probe (over the files of the run before), click polling
/// button `button`, wait `delayMs`, send `signal`, wait for the end.
struct KillRun
{
    bool started = false;
    int exitStatus = -1;
    bool changeSaved = false;
    SavedSettings saved;
    std::string stderrText;
};
KillRun ChangeThenSignal(const std::string& probe, const std::filesystem::path& home, int button, int delayMs,
                         int signal);
