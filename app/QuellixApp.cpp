#include "app/QuellixApp.h"

#include "app/Messages.h"
#include "app/QuellixDlg.h"
#include "app/SingleInstance.h"
#include "settings/Log.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>

#include <sys/socket.h>
#include <unistd.h>

CQuellixApp theApp;

namespace {

// The write end of the signal pipe; the handler may do nothing but write to it.
int g_signalWriteFd = -1;

void OnSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(g_signalWriteFd, &byte, 1);
}

void LogToStderr(LogLevel level, const std::string& message)
{
    if (level >= LogLevel::Warning) {
        std::fprintf(stderr, "quellix: %s\n", message.c_str());
    }
}

} // namespace

CQuellixApp::CQuellixApp() = default;

CQuellixApp::~CQuellixApp() = default;

BOOL CQuellixApp::InitInstance(AppServices services, const QString& lockFolder)
{
    SetLogSink(LogToStderr);
    m_guard = std::make_unique<SingleInstance>(lockFolder);
    if (!m_guard->TryLock()) {
        // Another copy runs; one that is still starting does not listen yet and gets nothing.
        m_guard->SendShowRequest();
        m_guard.reset();
        return FALSE;
    }

    m_pDlg = std::make_unique<CQuellixDlg>();
    m_pDlg->SetServices(std::move(services));
    if (!m_pDlg->Create(CQuellixDlg::kTemplateId)) {
        m_pDlg.reset();
        m_guard.reset();
        return FALSE;
    }
    CQuellixDlg* dlg = m_pDlg.get();
    const HWND hwnd = dlg->GetSafeHwnd();
    if (!m_guard->Listen([hwnd] { SendMessage(hwnd, WM_SHOW_EXISTING_INSTANCE, 0, 0); })) {
        LogWarning("the show request socket could not be opened");
    }
    // The session ends (logout) or the loop is left some other way: what waits is saved. Held by
    // m_appSignals, so that they end with this run.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        m_appSignals = std::make_unique<QObject>();
        QObject::connect(app, &QGuiApplication::commitDataRequest, m_appSignals.get(), [this] {
            if (m_pDlg) {
                m_pDlg->SavePendingChanges();
            }
        });
        QObject::connect(app, &QCoreApplication::aboutToQuit, m_appSignals.get(), [this] {
            if (m_pDlg) {
                m_pDlg->SavePendingChanges();
            }
        });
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
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
        LogWarning("no signal pipe: SIGTERM ends the program without saving");
        return;
    }
    g_signalWriteFd = fds[0];
    m_signalNotifier = std::make_unique<QSocketNotifier>(fds[1], QSocketNotifier::Read);
    QObject::connect(m_signalNotifier.get(), &QSocketNotifier::activated, [this, fd = fds[1]] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = read(fd, &byte, 1);
        OnTerminationSignal();
    });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(sig, &action, nullptr);
    }
}

void CQuellixApp::OnTerminationSignal()
{
    if (m_pDlg && m_pDlg->GetSafeHwnd() != nullptr) {
        m_pDlg->ExitProgram();
    } else {
        QCoreApplication::exit(0);
    }
}
