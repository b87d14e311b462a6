#pragma once

#include <QString>

#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QTimer;

/// One running copy per user: the first copy holds an advisory lock on a file in a private
/// folder, and a local socket beside it carries the show request from a second start.
///
/// The kernel releases the lock with the process that held it, so whatever a copy that crashed
/// or was killed left behind (the file, its contents, an old socket) never stops the next start.
class SingleInstance
{
public:
    /// The show request on the socket.
    static constexpr char kShowRequest[] = "show\n";
    /// Connections served at once; more are closed at once.
    static constexpr int kMaxConnections = 4;
    /// A connection that has sent no whole line by then is closed.
    static constexpr int kConnectionTimeoutMs = 1000;
    /// Show requests closer together than this are run as one (at its start and at its end).
    static constexpr int kShowIntervalMs = 250;

    /// Lock and socket live in `folder`; empty: the user's runtime folder (XDG_RUNTIME_DIR), or
    /// without a usable one the private folder "quellix-<uid>" in the temporary folder.
    explicit SingleInstance(const QString& folder = {});
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    /// Takes the lock; true for the first copy. False when another live copy holds it (Failure()
    /// empty), or when the folder or the lock file cannot be used (Failure() says why).
    bool TryLock();
    /// Why the last TryLock could not take the lock, for stderr; empty when another copy has it.
    QString Failure() const { return m_failure; }

    /// The first copy: listens for show requests and calls `onShow` on the UI thread, at most once
    /// per kShowIntervalMs. Only after TryLock succeeded; false when the socket could not be opened.
    bool Listen(std::function<void()> onShow);
    /// A second copy: sends the show request to the first. False when no copy listens (it is still
    /// starting, or gone): nothing was delivered.
    bool SendShowRequest(int timeoutMs = 1000) const;

    QString LockPath() const;
    QString SocketPath() const;
    /// Connections the first copy holds open now.
    int OpenConnections() const { return m_openConnections; }

private:
    /// Makes sure m_folder is a folder of this user that nobody else may enter; false with
    /// m_failure set otherwise.
    bool PrepareFolder();
    void Accept(QLocalSocket* socket);
    void ReadRequest(QLocalSocket* socket);
    void Drop(QLocalSocket* socket);
    void RequestShow();

    QString m_folder;
    bool m_createFolder = false; // the fallback folder is ours to make
    QString m_failure;
    int m_lockFd = -1;
    std::unique_ptr<QLocalServer> m_server;
    std::unique_ptr<QTimer> m_showInterval;
    bool m_showAgain = false;
    int m_openConnections = 0;
    std::function<void()> m_onShow;
};
