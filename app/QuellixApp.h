#pragma once

#include "app/AppServices.h"
#include "platform/Types.h"

#include <memory>

class CQuellixDlg;
class QObject;
class QSocketNotifier;
class SingleInstance;

/// The program: one copy per user, whose main window lives until the user exits it, the last
/// mouse goes, the session ends or the process is told to terminate. Every one of these ways out
/// saves the settings that wait to be saved.
class CQuellixApp
{
public:
    CQuellixApp();
    ~CQuellixApp();

    /// The whole run once the application object exists: InitInstance, the termination
    /// handlers, the event loop, ExitInstance. Returns the process's exit status.
    int Run();

    /// Takes the single-instance lock, creates the main window and listens for show requests.
    /// FALSE when this start ends at once: another copy runs (it has been asked to show itself;
    /// exit status 0), or the lock could not be used or the running copy not reached (said on
    /// stderr; exit status 1). `lockFolder` empty: the user's runtime folder.
    BOOL InitInstance(AppServices services = {}, const QString& lockFolder = {});
    /// Destroys the main window (saving what waits) and releases the lock.
    int ExitInstance();
    /// The exit status of a start that InitInstance ended.
    int StartExitCode() const { return m_nStartExitCode; }

    CQuellixDlg* MainWindow() const { return m_pDlg.get(); }

    /// SIGTERM, SIGINT and SIGHUP, however many arrive, end the program once, the way the exit
    /// button does.
    void InstallTerminationHandlers();

private:
    /// The session ends, or the loop is left some other way: what waits is saved.
    void OnSessionEnd();
    void OnTerminationSignal();

    std::unique_ptr<SingleInstance> m_guard;
    std::unique_ptr<CQuellixDlg> m_pDlg;
    std::unique_ptr<QSocketNotifier> m_signalNotifier;
    std::unique_ptr<QObject> m_appSignals;
    int m_nStartExitCode = 0;
    bool m_bTerminating = false;
};

/// The one program object.
extern CQuellixApp theApp;
