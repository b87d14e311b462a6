// quellix-uhid-mouse: the simulated mouse as kernel HID devices, so that the hidraw backend (and
// the program without QUELLIX_DEVICE) sees a mouse. Needs /dev/uhid: run as root after
// `modprobe uhid`. Commands, one per line on standard input, each answered by "ok" or "error: ...":
//   plug KIND | unplug KIND      KIND: wired, receiver, ble or all
//   vanish KIND                  the kind disappears after its next command, before the acknowledge
//   ack on | ack off             stop or resume acknowledging commands
//   link up | link down          the receiver's radio link, reported by an event report
//   event KIND [HEX...]          an input report: the given bytes, or a default event report
//   garbage KIND                 reports the program must survive
//   status                       the kinds served now
//   quit
#include "device/hid/MouseFirmware.h"
#include "tools/uhid-mouse/UhidMouse.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <poll.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int)
{
    g_stop = 1;
}

std::vector<ConnectionKind> KindsOf(const std::string& word)
{
    if (word == "all") {
        return {kAllConnectionKinds.begin(), kAllConnectionKinds.end()};
    }
    if (auto kind = KindFromName(word)) {
        return {*kind};
    }
    return {};
}

bool ParseHexBytes(std::istringstream& in, std::vector<uint8_t>& bytes)
{
    std::string word;
    while (in >> word) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
        if (ec != std::errc() || end != word.data() + word.size() || value > 0xFF) {
            return false;
        }
        bytes.push_back(static_cast<uint8_t>(value));
    }
    return true;
}

/// Runs one command line; returns the reply.
std::string RunCommand(UhidMouse& mouse, const std::string& line, bool& quit)
{
    MouseFirmware& firmware = mouse.Firmware();
    std::istringstream in(line);
    std::string verb, arg;
    in >> verb >> arg;
    if (verb.empty()) {
        return "";
    }
    if (verb == "quit") {
        quit = true;
        return "ok";
    }
    if (verb == "status") {
        std::string served;
        for (ConnectionKind kind : kAllConnectionKinds) {
            if (mouse.IsServed(kind)) {
                served += " " + std::string(KindName(kind));
            }
        }
        return "ok" + served;
    }
    if (verb == "ack" && (arg == "on" || arg == "off")) {
        firmware.SetNeverAcknowledge(arg == "off");
        return "ok";
    }
    if (verb == "link" && (arg == "up" || arg == "down")) {
        firmware.SetReceiverLink(arg == "up");
        // The receiver tells the host at once, in an event report.
        if (mouse.IsServed(ConnectionKind::Receiver)) {
            EventReportFields report;
            report.link = arg == "up" ? 1 : 0;
            firmware.PushInputReport(ConnectionKind::Receiver, report.Bytes());
        }
        return "ok";
    }
    auto kinds = KindsOf(arg);
    if (kinds.empty()) {
        return "error: unknown command or kind: " + line;
    }
    std::vector<uint8_t> bytes;
    if (verb == "event" && !ParseHexBytes(in, bytes)) {
        return "error: bad hex byte in: " + line;
    }
    for (ConnectionKind kind : kinds) {
        if (verb == "plug") {
            firmware.Plug(kind);
            if (!mouse.IsServed(kind)) {
                return "error: " + mouse.LastError();
            }
        } else if (verb == "unplug") {
            firmware.Unplug(kind);
        } else if (verb == "vanish") {
            firmware.VanishAfterNextCommand(kind);
        } else if (verb == "garbage") {
            firmware.PushGarbageReports(kind);
        } else if (verb == "event") {
            firmware.PushInputReport(kind, bytes.empty() ? EventReportFields{}.Bytes() : bytes);
        } else {
            return "error: unknown command: " + verb;
        }
    }
    return "ok";
}

} // namespace

int main(int argc, char** argv)
{
    std::string kinds = "all";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--kinds" && i + 1 < argc) {
            kinds = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--kinds all|wired,receiver,ble]\n", argv[0]);
            return 2;
        }
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGPIPE, SIG_IGN);

    SystemClock clock;
    auto firmware = std::make_shared<MouseFirmware>(clock);
    UhidMouse mouse(firmware);
    std::istringstream list(kinds);
    std::string name;
    while (std::getline(list, name, ',')) {
        std::vector<ConnectionKind> chosen = KindsOf(name);
        if (chosen.empty()) {
            std::fprintf(stderr, "unknown kind: %s\n", name.c_str());
            return 2;
        }
        for (ConnectionKind kind : chosen) {
            firmware->Plug(kind);
            if (!mouse.IsServed(kind)) {
                std::fprintf(stderr, "quellix-uhid-mouse: %s\n", mouse.LastError().c_str());
                return 1;
            }
        }
    }
    std::cout << "ready" << std::endl;

    bool quit = false;
    bool input = true;
    std::string pending;
    while (!quit && !g_stop) {
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        // The model's timed behaviour (the end of pairing) moves on while nothing is typed.
        int ready = input ? poll(&fd, 1, 100) : (usleep(100 * 1000), 0);
        firmware->Tick();
        if (ready <= 0) {
            continue;
        }
        char buffer[512];
        ssize_t n = read(STDIN_FILENO, buffer, sizeof(buffer));
        if (n <= 0) {
            input = false; // standard input closed: serve until a signal
            continue;
        }
        pending.append(buffer, static_cast<size_t>(n));
        size_t end;
        while (!quit && (end = pending.find('\n')) != std::string::npos) {
            std::string reply = RunCommand(mouse, pending.substr(0, end), quit);
            pending.erase(0, end + 1);
            if (!reply.empty()) {
                std::cout << reply << std::endl;
            }
        }
    }
    return 0;
}
