#include "device/ProgramLauncher.h"

#include "settings/Log.h"
#include "settings/TextParse.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/// The file that exec would run for `name`: `name` itself when it holds a '/', else the first
/// executable match in PATH. Empty when there is none.
std::string ResolveProgram(const std::string& name)
{
    if (name.find('/') != std::string::npos) {
        return name;
    }
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const size_t colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        const std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        if (colon == std::string_view::npos) {
            return {};
        }
        dirs.remove_prefix(colon + 1);
    }
}

} // namespace

bool SpawnLauncher::Launch(const std::u16string& path)
{
    const std::string name = ToUtf8(path);
    if (name.empty() || name.find('\0') != std::string::npos) {
        return false;
    }
    const std::string program = ResolveProgram(name);
    if (program.empty()) {
        LogDebug("launch: no program " + name);
        return false;
    }
    // Everything the children use is prepared here: after fork only async-signal-safe calls.
    char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
    int status[2];
    if (pipe2(status, O_CLOEXEC) != 0) {
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(status[0]);
        close(status[1]);
        return false;
    }
    if (child == 0) {
        // The middle child starts the program and ends at once, so the program is reparented
        // and never becomes our zombie.
        close(status[0]);
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            setsid();
            execv(program.c_str(), argv);
            const int error = errno;
            [[maybe_unused]] ssize_t written = write(status[1], &error, sizeof error);
            _exit(127);
        }
        if (grandchild < 0) {
            const int error = errno;
            [[maybe_unused]] ssize_t written = write(status[1], &error, sizeof error);
        }
        _exit(0);
    }
    close(status[1]);
    int result = 0;
    while (waitpid(child, &result, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes on a successful exec; a failure writes its errno first.
    int error = 0;
    ssize_t got;
    do {
        got = read(status[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(status[0]);
    if (got > 0) {
        LogDebug("launch: cannot start " + program + ": error " + std::to_string(error));
        return false;
    }
    return true;
}
