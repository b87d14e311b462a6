#include "app/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The names the original copy found itself by: its mutex and its window class.
constexpr char kMutexName[] = "20210610 Mouse 33XX";
constexpr char kWindowClass[] = "GamingMouse_ZUL";

// A show request is one short line; anything longer is not ours.
constexpr qint64 kMaxLine = 64;

QString FileSafe(QString name)
{
    return name.replace(' ', '-');
}

QString ErrnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

/// A folder of this user that nobody else may enter (as XDG_RUNTIME_DIR must be).
bool IsPrivateFolder(const QByteArray& path)
{
    struct stat st = {};
    return lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 077) == 0;
}

} // namespace

SingleInstance::SingleInstance(const QString& folder) : m_folder(folder)
{
    if (!m_folder.isEmpty()) {
        return;
    }
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/') && IsPrivateFolder(runtime)) {
        m_folder = QFile::decodeName(runtime);
        return;
    }
    // A fixed name in the shared temporary folder: someone else may have made it first, which
    // PrepareFolder refuses.
    m_folder = QDir(QDir::tempPath()).filePath(QStringLiteral("quellix-%1").arg(geteuid()));
    m_createFolder = true;
}

SingleInstance::~SingleInstance()
{
    if (m_server) {
        for (QLocalSocket* socket : m_server->findChildren<QLocalSocket*>()) {
            socket->disconnect();
        }
        m_server->close(); // removes the socket file while the lock is still ours
        m_server.reset();
    }
    if (m_lockFd >= 0) {
        close(m_lockFd);
    }
}

QString SingleInstance::LockPath() const
{
    return QDir(m_folder).filePath(QStringLiteral("quellix-%1.lock").arg(FileSafe(kMutexName)));
}

QString SingleInstance::SocketPath() const
{
    return QDir(m_folder).filePath(QStringLiteral("quellix-%1.socket").arg(kWindowClass));
}

bool SingleInstance::PrepareFolder()
{
    const QByteArray path = QFile::encodeName(m_folder);
    if (m_createFolder && mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        m_failure = QStringLiteral("cannot create the folder %1: %2").arg(m_folder, ErrnoText(errno));
        return false;
    }
    const int fd = open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        m_failure = QStringLiteral("cannot open the folder %1: %2").arg(m_folder, ErrnoText(errno));
        return false;
    }
    struct stat st = {};
    bool ok = fstat(fd, &st) == 0;
    if (!ok) {
        m_failure = QStringLiteral("cannot read the folder %1: %2").arg(m_folder, ErrnoText(errno));
    } else if (st.st_uid != geteuid()) {
        ok = false;
        m_failure = QStringLiteral("the folder %1 belongs to another user (uid %2); remove it or set XDG_RUNTIME_DIR")
                        .arg(m_folder)
                        .arg(st.st_uid);
    } else if ((st.st_mode & 077) != 0 && fchmod(fd, 0700) != 0) {
        ok = false;
        m_failure = QStringLiteral("cannot make the folder %1 private: %2").arg(m_folder, ErrnoText(errno));
    }
    close(fd);
    return ok;
}

bool SingleInstance::TryLock()
{
    m_failure.clear();
    if (m_lockFd >= 0) {
        return true;
    }
    if (!PrepareFolder()) {
        return false;
    }
    const QString lockPath = LockPath();
    const QByteArray path = QFile::encodeName(lockPath);
    // Read access is all a lock needs; nothing is ever written into the file. O_NONBLOCK: a fifo
    // at this name must not hold the start (fstat refuses it below).
    constexpr int kFlags = O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = open(path.constData(), kFlags, 0600);
    struct stat st = {};
    if (fd < 0 && errno == EACCES && lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) &&
        st.st_uid == geteuid() && chmod(path.constData(), 0600) == 0) {
        fd = open(path.constData(), kFlags, 0600); // our own file, made unreadable
    }
    if (fd < 0) {
        m_failure = QStringLiteral("cannot open the lock %1: %2").arg(lockPath, ErrnoText(errno));
        return false;
    }
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
        close(fd);
        m_failure = QStringLiteral("the lock %1 is not a file of this user").arg(lockPath);
        return false;
    }
    // Whatever the file holds, the lock lives only as long as the process that took it.
    int locked;
    do {
        locked = flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int error = errno;
        close(fd);
        if (error != EWOULDBLOCK) {
            m_failure = QStringLiteral("cannot lock %1: %2").arg(lockPath, ErrnoText(error));
        }
        return false;
    }
    m_lockFd = fd;
    return true;
}

bool SingleInstance::Listen(std::function<void()> onShow)
{
    if (m_lockFd < 0) {
        return false;
    }
    m_onShow = std::move(onShow);
    m_showInterval = std::make_unique<QTimer>();
    m_showInterval->setSingleShot(true);
    m_showInterval->setInterval(kShowIntervalMs);
    QObject::connect(m_showInterval.get(), &QTimer::timeout, [this] {
        if (m_showAgain && m_onShow) {
            m_showAgain = false;
            m_showInterval->start();
            m_onShow();
        }
    });
    // We hold the lock: a socket file left here belongs to a copy that is gone.
    QLocalServer::removeServer(SocketPath());
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->setMaxPendingConnections(kMaxConnections);
    QObject::connect(m_server.get(), &QLocalServer::newConnection, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            Accept(socket);
        }
    });
    return m_server->listen(SocketPath());
}

void SingleInstance::Accept(QLocalSocket* socket)
{
    if (m_openConnections >= kMaxConnections) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    ++m_openConnections;
    socket->setReadBufferSize(kMaxLine);
    auto* timeout = new QTimer(socket);
    timeout->setSingleShot(true);
    QObject::connect(timeout, &QTimer::timeout, socket, [this, socket] { Drop(socket); });
    timeout->start(kConnectionTimeoutMs);
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { ReadRequest(socket); });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, [this, socket] { Drop(socket); });
    if (socket->bytesAvailable() > 0) {
        ReadRequest(socket);
    }
}

void SingleInstance::ReadRequest(QLocalSocket* socket)
{
    if (socket->canReadLine()) {
        if (socket->readLine(kMaxLine + 1) == kShowRequest) {
            RequestShow();
        }
        Drop(socket); // one line per connection
    } else if (socket->bytesAvailable() >= kMaxLine) {
        Drop(socket); // no request of ours
    }
}

void SingleInstance::Drop(QLocalSocket* socket)
{
    if (socket->property("dropped").toBool()) {
        return;
    }
    socket->setProperty("dropped", true);
    --m_openConnections;
    socket->disconnect(); // abort would report the disconnection again
    socket->abort();
    socket->deleteLater();
}

void SingleInstance::RequestShow()
{
    if (m_showInterval->isActive()) {
        m_showAgain = true; // run once when the interval ends
        return;
    }
    m_showInterval->start();
    if (m_onShow) {
        m_onShow();
    }
}

bool SingleInstance::SendShowRequest(int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(SocketPath());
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
