#pragma once

#include <QString>

#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;

/// One running copy per user: a lock file says a copy runs, and a local socket beside it carries
/// the show request from a second start to the first copy.
///
/// The lock is released by the process's end, so a copy that crashed leaves a stale lock that the
/// next start takes over (the owner's process is checked, not the file's age).
class SingleInstance
{
public:
    /// The show request on the socket.
    static constexpr char kShowRequest[] = "show\n";

    /// Lock file and socket live in `folder`; empty: the user's runtime folder (XDG_RUNTIME_DIR), or
    /// the temporary folder with the user's name in the file names.
    explicit SingleInstance(const QString& folder = {});
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    /// Takes the lock; true for the first copy, false when another live copy holds it.
    bool TryLock();
    /// The first copy: listens for show requests and calls `onShow` on the UI thread for each.
    /// Only after TryLock succeeded; false when the socket could not be opened.
    bool Listen(std::function<void()> onShow);
    /// A second copy: sends the show request to the first. False when no copy listens (it is still
    /// starting, or gone): nothing was delivered.
    bool SendShowRequest(int timeoutMs = 1000) const;

    QString LockPath() const { return m_lockPath; }
    QString SocketPath() const { return m_socketPath; }

private:
    QString m_lockPath;
    QString m_socketPath;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
    std::function<void()> m_onShow;
};
