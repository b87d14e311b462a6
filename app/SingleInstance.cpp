#include "app/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <unistd.h>

namespace {

// The names the original copy found itself by: its mutex and its window class.
constexpr char kMutexName[] = "20210610 Mouse 33XX";
constexpr char kWindowClass[] = "GamingMouse_ZUL";

QString FileSafe(QString name)
{
    return name.replace(' ', '-');
}

} // namespace

SingleInstance::SingleInstance(const QString& folder)
{
    QString dir = folder;
    QString suffix;
    if (dir.isEmpty()) {
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    }
    if (dir.isEmpty()) {
        // A shared folder: the user id keeps the users apart.
        dir = QDir::tempPath();
        suffix = QStringLiteral("-%1").arg(getuid());
    }
    m_lockPath = QDir(dir).filePath(QStringLiteral("quellix-%1%2.lock").arg(FileSafe(kMutexName), suffix));
    m_socketPath = QDir(dir).filePath(QStringLiteral("quellix-%1%2.socket").arg(kWindowClass, suffix));
}

SingleInstance::~SingleInstance()
{
    if (m_server) {
        m_server->close();
    }
}

bool SingleInstance::TryLock()
{
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    m_lock->setStaleLockTime(0); // stale only when its process is gone
    if (m_lock->tryLock(0)) {
        return true;
    }
    m_lock.reset();
    return false;
}

bool SingleInstance::Listen(std::function<void()> onShow)
{
    if (!m_lock || !m_lock->isLocked()) {
        return false;
    }
    m_onShow = std::move(onShow);
    // We hold the lock: a socket file left here belongs to a copy that is gone.
    QLocalServer::removeServer(m_socketPath);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(m_server.get(), &QLocalServer::newConnection, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, [this, socket] {
                while (socket->canReadLine()) {
                    if (socket->readLine() == kShowRequest && m_onShow) {
                        m_onShow();
                    }
                }
                if (socket->bytesAvailable() > 64) {
                    socket->abort(); // not ours
                }
            });
        }
    });
    return m_server->listen(m_socketPath);
}

bool SingleInstance::SendShowRequest(int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(timeoutMs)) {
        return false;
    }
    socket.write(kShowRequest);
    const bool written = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) {
        socket.waitForDisconnected(timeoutMs);
    }
    return written;
}
