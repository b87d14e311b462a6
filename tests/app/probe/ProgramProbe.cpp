// The program as main() runs it, plus a few commands on stdin that stand for the user, so that
// tests can drive a real process: change a setting, start a program as a launch key does, exit.
//   rate N        clicks polling-rate button N (0..3); answers "rate N" once the handler ran
//   launch PATH   starts PATH through the program's launcher; answers "launched 1" or "launched 0"
//   exit          clicks the exit button
// It says "ready" once the main window is up.
#include "app/ControlIds.h"
#include "app/QuellixApp.h"
#include "app/QuellixDlg.h"
#include "device/ProgramLauncher.h"
#include "platform/Wnd.h"
#include "settings/TextParse.h"
#include "skin/ControlBase.h"
#include "skin/RadioButton.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <string>

#include <unistd.h>

namespace {

void Say(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

void Run(const std::string& command)
{
    CQuellixDlg* dlg = theApp.MainWindow();
    if (dlg == nullptr || dlg->GetSafeHwnd() == nullptr) {
        return;
    }
    if (command.rfind("rate ", 0) == 0) {
        const int button = std::stoi(command.substr(5)) & 3;
        // What the radio group does before it tells its window.
        g_RadioFlags = (g_RadioFlags & ~0xF0000u) | (0x10000u << button);
        SendMessage(dlg->GetSafeHwnd(), UINT(IDC_POLLING_RATE_FIRST + button), 0, SCE_CLICKED);
        Say("rate " + std::to_string(button));
    } else if (command.rfind("launch ", 0) == 0) {
        SpawnLauncher launcher;
        Say(launcher.Launch(FromUtf8(command.substr(7))) ? "launched 1" : "launched 0");
    } else if (command == "exit") {
        SendMessage(dlg->GetSafeHwnd(), IDC_EXIT, 0, SCE_CLICKED);
    }
}

void ListenToStdin()
{
    static std::string pending;
    auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, [notifier] {
        char buffer[512];
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            notifier->setEnabled(false);
            return;
        }
        pending.append(buffer, size_t(got));
        size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            const std::string command = pending.substr(0, end);
            pending.erase(0, end + 1);
            Run(command);
        }
    });
}

} // namespace

int main(int argc, char** argv)
{
    PreparePlatform();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quellix"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Runs inside the event loop, so after the start.
    QTimer::singleShot(0, [] {
        ListenToStdin();
        Say("ready");
    });
    return theApp.Run();
}
