#include "app/QuellixApp.h"

#include "app/Messages.h"
#include "app/QuellixDlg.h"
#include "app/SingleInstance.h"
#include "settings/Log.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <future>

#include <fcntl.h>
#include <unistd.h>

CQuellixApp theApp;

namespace {

// The signal pipe, made once per process and never closed: a handler may run on any thread at
// any time, also while the program ends. Both ends are non-blocking.
int g_signalReadFd = -1;
std::atomic<int> g_signalWriteFd{-1};
// Set by the handler; the pipe only wakes the UI thread and may drop bytes when it is full.
std::atomic<bool> g_terminationRequested{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the signal handler may only touch lock-free atomics");

constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};

void OnSignal(int)
{
    const int savedErrno = errno;
    g_terminationRequested.store(true);
    // The program is ending now: the kernel drops the ones after this, so a flood of them cannot
    // keep every thread in this handler.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (int sig : kTerminationSignals) {
        sigaction(sig, &ignore, nullptr);
    }
    const char byte = 1;
    // Never blocks: with the pipe full the UI thread is woken already.
    [[maybe_unused]] const ssize_t written = write(g_signalWriteFd.load(std::memory_order_relaxed), &byte, 1);
    errno = savedErrno;
}

bool OpenSignalPipe()
{
    if (g_signalReadFd >= 0) {
        return true;
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        return false;
    }
    g_signalReadFd = fds[0];
    g_signalWriteFd.store(fds[1]);
    return true;
}

void DrainSignalPipe()
{
    char bytes[256];
    while (read(g_signalReadFd, bytes, sizeof bytes) > 0) {
    }
}

void LogToStderr(LogLevel level, const std::string& message)
{
    if (level >= LogLevel::Warning) {
        std::fprintf(stderr, "quellix: %s\n", message.c_str());
    }
}

void SayOnStderr(const QString& text)
{
    std::fprintf(stderr, "quellix: %s\n", text.toLocal8Bit().constData());
}

} // namespace

CQuellixApp::CQuellixApp() = default;

CQuellixApp::~CQuellixApp() = default;

int CQuellixApp::Run()
{
    if (!InitInstance()) {
        return StartExitCode();
    }
    InstallTerminationHandlers();
    const int code = QCoreApplication::exec();
    ExitInstance();
    return code;
}

BOOL CQuellixApp::InitInstance(AppServices services, const QString& lockFolder)
{
    SetLogSink(LogToStderr);
    m_nStartExitCode = 0;
    m_guard = std::make_unique<SingleInstance>(lockFolder);
    if (!m_guard->TryLock()) {
        if (!m_guard->Failure().isEmpty()) {
            SayOnStderr(QStringLiteral("cannot start: ") + m_guard->Failure());
            m_nStartExitCode = 1;
        } else if (!m_guard->SendShowRequest()) {
            // Still starting (it listens once its window exists), or hung.
            SayOnStderr(
                QStringLiteral("another copy runs but did not take the show request at %1").arg(m_guard->SocketPath()));
            m_nStartExitCode = 1;
        }
        m_guard.reset();
        return FALSE;
    }

    // Fontconfig reads its set-up and the list of fonts on first use, which takes a while: that
    // runs on another core while the main window reads the settings and makes its controls. Only
    // the font database, which may be used from any thread; the first paint needs it, so the
    // start waits for it, and no thread outlives a start that fails.
    std::future<void> fonts = std::async(std::launch::async, [] { QFontDatabase::families(); });
    m_pDlg = std::make_unique<CQuellixDlg>();
    m_pDlg->SetServices(std::move(services));
    const bool created = m_pDlg->Create(CQuellixDlg::kTemplateId);
    fonts.wait();
    if (!created) {
        SayOnStderr(QStringLiteral("cannot start: the main window could not be created"));
        m_nStartExitCode = 1;
        m_pDlg.reset();
        m_guard.reset();
        return FALSE;
    }
    CQuellixDlg* dlg = m_pDlg.get();
    const HWND hwnd = dlg->GetSafeHwnd();
    if (!m_guard->Listen([hwnd] { SendMessage(hwnd, WM_SHOW_EXISTING_INSTANCE, 0, 0); })) {
        LogWarning("the show request socket could not be opened");
    }
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Held by m_appSignals, so that they end with this run.
        m_appSignals = std::make_unique<QObject>();
        QObject::connect(app, &QGuiApplication::commitDataRequest, m_appSignals.get(), [this] { OnSessionEnd(); });
        QObject::connect(app, &QCoreApplication::aboutToQuit, m_appSignals.get(), [this] { OnSessionEnd(); });
    }
    return TRUE;
}

int CQuellixApp::ExitInstance()
{
    m_signalNotifier.reset();
    m_appSignals.reset();
    m_pDlg.reset(); // destroys the window: its destroy handling saves
    m_guard.reset();
    return 0;
}

void CQuellixApp::InstallTerminationHandlers()
{
    if (!OpenSignalPipe()) {
        LogWarning("no signal pipe: SIGTERM ends the program without saving");
        return;
    }
    DrainSignalPipe();
    g_terminationRequested.store(false);
    m_bTerminating = false;
    m_signalNotifier = std::make_unique<QSocketNotifier>(g_signalReadFd, QSocketNotifier::Read);
    QObject::connect(m_signalNotifier.get(), &QSocketNotifier::activated, [this] {
        DrainSignalPipe();
        if (g_terminationRequested.load()) {
            OnTerminationSignal();
        }
    });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : kTerminationSignals) {
        sigaction(sig, &action, nullptr);
    }
}

void CQuellixApp::OnSessionEnd()
{
    if (m_pDlg) {
        m_pDlg->SavePendingChanges();
    }
}

void CQuellixApp::OnTerminationSignal()
{
    // The first signal ends the program; the ones after it find it ending.
    if (m_bTerminating) {
        return;
    }
    m_bTerminating = true;
    if (m_pDlg && m_pDlg->GetSafeHwnd() != nullptr) {
        m_pDlg->ExitProgram();
    } else {
        QCoreApplication::exit(0);
    }
}
