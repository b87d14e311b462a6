// quellix-uhid-mouse as a developer runs it: commands on its standard input, the mouse as the
// program's hidraw backend sees it.
#include "tests/kernel/KernelNodes.h"

#include "device/hid/ConnectionKind.h"
#include "device/hid/HidrawBackend.h"
#include "device/hid/MouseFirmware.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/// The tool as a child process with pipes on its standard input and output.
class ToolProcess
{
public:
    // Runs the program named by QUELLIX_UHID_MOUSE, or the one in the working directory. True
    // means only that the fork worked: when the exec fails, the child exits with 127 and the first
    // ReadLine returns "".
    bool Start()
    {
        const char* env = std::getenv("QUELLIX_UHID_MOUSE");
        const std::string path = env ? env : "./quellix-uhid-mouse";
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) {
            return false;
        }
        m_pid = fork();
        if (m_pid == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            // If the child kept this write end, the tool would hold its own input open and never
            // see it end.
            close(in[1]);
            close(out[0]);
            execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
            // _exit, unlike exit, does not flush stdio buffers copied from the test process or run
            // its exit handlers.
            _exit(127);
        }
        close(in[0]);
        // With this end still open here, ReadLine could not see the end of output when the tool
        // dies.
        close(out[1]);
        m_in = in[1];
        m_out = out[0];
        return m_pid > 0;
    }

    ~ToolProcess()
    {
        if (m_in >= 0) {
            close(m_in);
        }
        if (m_out >= 0) {
            close(m_out);
        }
        // Zero means the child is still running, so it is stopped and reaped. After Wait, m_pid is
        // -1 and this is skipped.
        if (m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }

    /// The next line the tool prints, waiting up to 10 s ("" on timeout or end of output).
    std::string ReadLine()
    {
        for (;;) {
            // One read may bring several lines or part of one; what follows the newline stays in
            // m_buffer for the next call.
            size_t end = m_buffer.find('\n');
            if (end != std::string::npos) {
                std::string line = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                return line;
            }
            pollfd fd{m_out, POLLIN, 0};
            char chunk[256];
            // The 10 s apply to each chunk, not to the whole line. A hangup also wakes poll, and
            // read then returns 0.
            ssize_t n = poll(&fd, 1, 10000) == 1 ? read(m_out, chunk, sizeof(chunk)) : 0;
            if (n <= 0) {
                return "";
            }
            m_buffer.append(chunk, static_cast<size_t>(n));
        }
    }

    /// Sends a command line and returns the tool's reply.
    std::string Command(const std::string& line)
    {
        std::string text = line + "\n";
        if (write(m_in, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            return "";
        }
        return ReadLine();
    }

    /// Waits for the tool to end; its exit status, or -1.
    int Wait()
    {
        int status = 0;
        // Blocks without a limit, so the tool must already have been told to end. Death by a
        // signal also gives -1.
        if (waitpid(m_pid, &status, 0) != m_pid) {
            return -1;
        }
        // The pid is reaped and may be reused, so the destructor must not signal it.
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    std::string m_buffer;
};

std::string NodeOf(ConnectionKind kind)
{
    return WaitForHidraw(MouseFirmware::Bus(kind), kMouseVendorId, ProductOf(kind));
}

TEST(UhidMouseToolTest, ServesTheThreeKindsAndFollowsItsCommands)
{
    ToolProcess tool;
    ASSERT_TRUE(tool.Start());
    // Command reads exactly one line per call, so this one must be taken first or every later
    // reply would be off by one.
    ASSERT_EQ(tool.ReadLine(), "ready");
    HidrawBackend backend;
    for (ConnectionKind kind : kAllConnectionKinds) {
        EXPECT_FALSE(NodeOf(kind).empty()) << KindName(kind);
    }
    EXPECT_EQ(tool.Command("status"), "ok wired receiver ble");

    // Taken before the unplug, as the path cannot be looked up afterwards.
    const std::string receiver = NodeOf(ConnectionKind::Receiver);
    EXPECT_EQ(tool.Command("unplug receiver"), "ok");
    EXPECT_TRUE(WaitForRemoval(receiver));
    EXPECT_EQ(tool.Command("status"), "ok wired ble");
    EXPECT_EQ(tool.Command("plug receiver"), "ok");
    EXPECT_FALSE(NodeOf(ConnectionKind::Receiver).empty());

    // Commands are acknowledged until told otherwise.
    auto handle = backend.Open(NodeOf(ConnectionKind::Wired));
    ASSERT_TRUE(handle);
    std::vector<uint8_t> command(32, 0);
    command[0] = 9;
    command[1] = 0x09; // debounce
    command[2] = 1;
    command[3] = 1;
    command[5] = 4;
    // The checksum is the sum of the other bytes: 9 + 9 + 1 + 1 + 4 = 24, or 0x18.
    command[4] = static_cast<uint8_t>(9 + 0x09 + 1 + 1 + 4);
    std::vector<uint8_t> ack(32, 0);
    ack[0] = 9;
    ASSERT_TRUE(handle->SetFeature(command));
    ASSERT_TRUE(handle->GetFeature(ack));
    EXPECT_NE(ack[1], 0);
    EXPECT_EQ(tool.Command("ack off"), "ok");
    ASSERT_TRUE(handle->SetFeature(command));
    // Clears the earlier acknowledge but keeps the report id in byte 0, which the next get needs.
    std::fill(ack.begin() + 1, ack.end(), 0);
    ASSERT_TRUE(handle->GetFeature(ack));
    EXPECT_EQ(ack[1], 0);

    // A whole report 7: the kernel may drop one shorter than its descriptor declares.
    std::string event = "event wired 07 01 04";
    // Bytes 0 to 2 are given above; 29 zeros bring the report to 32.
    for (int i = 3; i < 32; ++i) {
        event += " 00";
    }
    EXPECT_EQ(tool.Command(event), "ok");
    std::vector<uint8_t> report(64, 0);
    HidResult r = handle->Read(report, 5000);
    ASSERT_TRUE(r) << HidStatusName(r.status);
    EXPECT_EQ(r.length, 32u);
    EXPECT_EQ(report[0], 7);
    EXPECT_EQ(report[2], 4);

    EXPECT_EQ(tool.Command("vanish wired"), "ok");
    // As with the device itself, the set after a vanish still succeeds and the get fails.
    ASSERT_TRUE(handle->SetFeature(command));
    EXPECT_FALSE(handle->GetFeature(ack));

    // rfind from position 0 tests for a prefix: an unknown kind, and below it a byte that is not
    // hex, must each be answered with an error line.
    EXPECT_EQ(tool.Command("event nowhere").rfind("error:", 0), 0u);
    EXPECT_EQ(tool.Command("event wired 7g").rfind("error:", 0), 0u);
    EXPECT_EQ(tool.Command("quit"), "ok");
    EXPECT_EQ(tool.Wait(), 0);
}

} // namespace
