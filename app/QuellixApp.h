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

    /// Takes the single-instance lock, creates the main window and listens for show requests.
    /// FALSE when another copy runs: it has been asked to show itself (when it listens) and this
    /// start ends. `lockFolder` empty: the user's runtime folder.
    BOOL InitInstance(AppServices services = {}, const QString& lockFolder = {});
    /// Destroys the main window (saving what waits) and releases the lock.
    int ExitInstance();

    CQuellixDlg* MainWindow() const { return m_pDlg.get(); }

    /// SIGTERM, SIGINT and SIGHUP end the program the way the exit button does.
    void InstallTerminationHandlers();

private:
    void OnTerminationSignal();

    std::unique_ptr<SingleInstance> m_guard;
    std::unique_ptr<CQuellixDlg> m_pDlg;
    std::unique_ptr<QSocketNotifier> m_signalNotifier;
    std::unique_ptr<QObject> m_appSignals;
};

/// The one program object.
extern CQuellixApp theApp;
