/*
 * Checks the single-copy lock and the show-request socket of SingleInstance with real files,
 * sockets and processes. Where a case needs another user or a crash, the test forks: InChild runs
 * a body under a given uid and brings back its status and text, while LockHolder keeps a lock in a
 * process that can be killed. The parent first lays out folders and leftovers, then the start
 * under test calls TryLock and, once that succeeds, Listen. The socket tests share a thread with
 * the listening copy, so they run the event loop through QTest::qWaitFor or qWait to let it handle
 * requests.
 */
#include "app/SingleInstance.h"

#include "../settings/TempFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Two users for the tests that need them (run as root); any ids without a home will do.
constexpr uid_t kUser = 65534;
constexpr uid_t kOtherUser = 65533;

QString Folder(const TempFolder& folder)
{
    return QString::fromStdString(folder.Path().string());
}

// Called in a forked child only, as the change cannot be undone there. When the uid is already the
// current one nothing happens, so tests that need no second user also run without root.
void BecomeUser(uid_t uid)
{
    if (uid == geteuid()) {
        return;
    }
    // The user id goes last: once root is given up, the process may no longer change its groups.
    // The uid serves as the group id too.
    if (setgroups(0, nullptr) != 0 || setgid(uid) != 0 || setuid(uid) != 0) {
        // Ends the child at once with a status that the bodies here do not return (they use 0 and
        // 1), so a failed switch is not taken for a result of the test.
        _exit(90);
    }
}

/// Runs `body` in a child process as `uid` and returns its result (the exit status); the text it
/// leaves in `said` comes back through a pipe.
int InChild(uid_t uid, const std::function<int(std::string& said)>& body, std::string* said = nullptr)
{
    int fds[2];
    if (pipe(fds) != 0) {
        return -1;
    }
    // The body runs on the child's copy of the test's objects: what it changes in captured
    // variables does not reach the parent. Only the exit status and the text sent through the pipe
    // do.
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        BecomeUser(uid);
        std::string text;
        const int code = body(text);
        [[maybe_unused]] ssize_t written = write(fds[1], text.data(), text.size());
        // _exit skips the destructors and exit handlers of the state copied from the parent, which
        // still uses its folder and the test framework. Objects local to the body are already
        // destroyed by now.
        _exit(code);
    }
    // The parent must drop its own write end, or read would never report the end of the text and
    // the loop below would hang.
    close(fds[1]);
    std::string text;
    char buffer[256];
    ssize_t got;
    // Reads to the end before waiting for the child. The other way round, a child whose text fills
    // the pipe would block in write while the parent blocks in waitpid.
    while ((got = read(fds[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, size_t(got));
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (said != nullptr) {
        *said = text;
    }
    // A child ended by a signal gives -1, which no body returns, so a crash or an alarm differs
    // from both 0 and 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// A copy of the program in another process that holds the lock of `folder` until it is killed.
class LockHolder
{
public:
    explicit LockHolder(const QString& folder, uid_t uid)
    {
        int fds[2];
        if (pipe(fds) != 0) {
            // Leaves m_pid at -1 and m_locked false, so Locked() reports the failure and Kill()
            // has nothing to do.
            return;
        }
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            BecomeUser(uid);
            // Made after the fork and the change of user, so the lock is taken by this process
            // under that uid. The object lives until the process is killed, since the loop below
            // does not end.
            SingleInstance holder(folder);
            const char locked = holder.TryLock() ? 1 : 0;
            [[maybe_unused]] ssize_t written = write(fds[1], &locked, 1);
            // pause returns after a handled signal, hence the loop.
            while (true) {
                pause();
            }
        }
        close(fds[1]);
        char locked = 0;
        // Blocks until the child has tried the lock, so the constructor returns with the outcome
        // known. If the child dies first, read gives 0 and the holder counts as not locked.
        m_locked = read(fds[0], &locked, 1) == 1 && locked == 1;
        close(fds[0]);
    }
    ~LockHolder() { Kill(); }
    bool Locked() const { return m_locked; }
    /// Ends it as a crash would, holding the lock.
    void Kill()
    {
        // SIGKILL lets no destructor run, so whatever the holder has on disk stays there. waitpid
        // returns once the process is gone, so a following TryLock does not race with its end.
        // Resetting m_pid turns the destructor's later call into a no-op and keeps a reused pid
        // from being hit.
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }

private:
    pid_t m_pid = -1;
    bool m_locked = false;
};

/// The user the lock tests run as: as root a plain user, so file modes count.
uid_t PlainUser()
{
    return geteuid() == 0 ? kUser : geteuid();
}

/// Makes `folder` one of `uid`, as the runtime folder is.
void GiveTo(const TempFolder& folder, uid_t uid)
{
    // Without root the folder already belongs to the user the test runs as, so there is nothing to
    // change.
    if (geteuid() == 0) {
        EXPECT_EQ(chown(folder.Path().c_str(), uid, uid), 0);
    }
}

TEST(SingleInstanceTest, SecondStartDeliversTheShowRequest)
{
    TempFolder folder;
    SingleInstance first(Folder(folder));
    ASSERT_TRUE(first.TryLock());
    int shows = 0;
    ASSERT_TRUE(first.Listen([&] { ++shows; }));

    SingleInstance second(Folder(folder));
    EXPECT_FALSE(second.TryLock());
    // TryLock returns false both when another copy runs and when something goes wrong. An empty
    // Failure() marks the first case, in which sending a show request makes sense.
    EXPECT_TRUE(second.Failure().isEmpty()) << second.Failure().toStdString();
    EXPECT_TRUE(second.SendShowRequest());
    // Waiting runs the event loop in which the first copy receives the request. The second request
    // is sent only after the first has been shown, so the two cannot be merged into one show.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows == 1; }));
    EXPECT_TRUE(second.SendShowRequest());
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows == 2; }));
}

TEST(SingleInstanceTest, FirstCopyStillStartingGetsNothing)
{
    TempFolder folder;
    SingleInstance first(Folder(folder));
    ASSERT_TRUE(first.TryLock()); // not listening yet
    SingleInstance second(Folder(folder));
    EXPECT_FALSE(second.TryLock());
    EXPECT_FALSE(second.SendShowRequest(200));
}

TEST(SingleInstanceTest, OnlyTheShowLineIsAShowRequest)
{
    TempFolder folder;
    SingleInstance first(Folder(folder));
    ASSERT_TRUE(first.TryLock());
    int shows = 0;
    ASSERT_TRUE(first.Listen([&] { ++shows; }));
    // Each on its own connection, the real request last: once it counts, the others were seen.
    for (const QByteArray& text :
         {QByteArray("hide\n"), QByteArray("showing\n"), QByteArray("SHOW\n"), QByteArray("show \n"), QByteArray("\n"),
          QByteArray(200, 's'), QByteArray("show\n")}) {
        QLocalSocket socket;
        socket.connectToServer(first.SocketPath());
        ASSERT_TRUE(socket.waitForConnected(1000));
        socket.write(text);
        socket.waitForBytesWritten(1000);
        ASSERT_TRUE(QTest::qWaitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; }))
            << "closed after its line: " << text.toStdString();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return shows > 0; }));
    EXPECT_EQ(shows, 1);
}

TEST(SingleInstanceTest, LockIsFreeAgainAfterTheFirstCopyEnds)
{
    TempFolder folder;
    {
        // The inner block ends the first copy before the next one is made, so both its lock and
        // its socket have been released through the destructor, unlike in the killed-process
        // cases.
        SingleInstance first(Folder(folder));
        ASSERT_TRUE(first.TryLock());
        ASSERT_TRUE(first.Listen([] {}));
    }
    SingleInstance next(Folder(folder));
    EXPECT_TRUE(next.TryLock());
    EXPECT_TRUE(next.Listen([] {})); // the old socket is gone or replaced
}

TEST(SingleInstanceTest, LiveCopyInAnotherProcessHoldsTheLockUntilItDies)
{
    const uid_t user = PlainUser();
    TempFolder folder;
    GiveTo(folder, user);
    LockHolder holder(Folder(folder), user);
    ASSERT_TRUE(holder.Locked());
    std::string said;
    // Used for both attempts, so only the holder's life differs between them: status 1 with no
    // failure text while it lives, 0 after Kill().
    const auto tryLock = [&](std::string& text) {
        SingleInstance next(Folder(folder));
        const bool locked = next.TryLock();
        text = next.Failure().toStdString();
        return locked ? 0 : 1;
    };
    EXPECT_EQ(InChild(user, tryLock, &said), 1);
    EXPECT_EQ(said, "") << "another copy is no failure";
    holder.Kill();
    EXPECT_EQ(InChild(user, tryLock, &said), 0) << said;
}

/// What a copy that ended badly, or an older version, may leave beside the lock.
struct LeftoverCase
{
    // Also becomes the last part of the test's name, so it must be unique in the list and consist
    // of letters, digits or underscores.
    const char* name;
    std::function<void(const TempFolder&, const QString& lockPath, uid_t user)> leave;
};

// Found by googletest through the argument's namespace; without it a failing case would be printed
// as raw bytes.
void PrintTo(const LeftoverCase& c, std::ostream* os)
{
    *os << c.name;
}

class LockLeftoverTest : public ::testing::TestWithParam<LeftoverCase>
{};

// Writes as the current user, then hands the file over. The mode is set last, so the umask has no
// say and a mode of 0000 does not get in the way of the writing.
void WriteFile(const QString& path, const std::string& text, uid_t user, mode_t mode = 0600)
{
    std::ofstream(path.toStdString()) << text;
    if (geteuid() == 0) {
        ASSERT_EQ(chown(path.toLocal8Bit().constData(), user, user), 0);
    }
    ASSERT_EQ(chmod(path.toLocal8Bit().constData(), mode), 0);
}

TEST_P(LockLeftoverTest, IsTakenOverAtOnce)
{
    const uid_t user = PlainUser();
    TempFolder folder;
    GiveTo(folder, user);
    // This temporary object only supplies the path; it never tries the lock. The leftover is
    // therefore in place before the start under test.
    const QString lockPath = SingleInstance(Folder(folder)).LockPath();
    GetParam().leave(folder, lockPath, user);

    std::string said;
    const int code = InChild(
        user,
        [&](std::string& text) {
            SingleInstance next(Folder(folder));
            // Both steps must succeed: a leftover lock file would stop TryLock, a leftover at the
            // socket path would stop Listen.
            const bool locked = next.TryLock() && next.Listen([] {});
            text = next.Failure().toStdString();
            return locked ? 0 : 1;
        },
        &said);
    EXPECT_EQ(code, 0) << said;
}

INSTANTIATE_TEST_SUITE_P(All, LockLeftoverTest,
                         ::testing::Values(LeftoverCase{"killedHolder",
                                                        [](const TempFolder& folder, const QString&, uid_t user) {
                                                            LockHolder holder(Folder(folder), user);
                                                            ASSERT_TRUE(holder.Locked());
                                                            holder.Kill();
                                                        }},
                                           LeftoverCase{"emptyFile", [](const TempFolder&, const QString& lock,
                                                                        uid_t user) { WriteFile(lock, "", user); }},
                                           LeftoverCase{"pidOfAnotherHost",
                                                        [](const TempFolder&, const QString& lock, uid_t user) {
                                                            // The text names a holder, but no process holds the
                                                            // lock, so what the file says must not keep the
                                                            // start from succeeding.
                                                            WriteFile(lock, "4242\nquellix\nelsewhere\n", user);
                                                        }},
                                           LeftoverCase{"unreadableFile",
                                                        [](const TempFolder&, const QString& lock, uid_t user) {
                                                            // Mode 0000 keeps even the owner from opening the
                                                            // file for reading or writing, but not root. This is
                                                            // why the start runs as PlainUser().
                                                            WriteFile(lock, "garbage", user, 0000);
                                                        }},
                                           LeftoverCase{"removalMarkOfAnOldVersion",
                                                        [](const TempFolder&, const QString& lock, uid_t user) {
                                                            WriteFile(lock, "1\n", user);
                                                            WriteFile(lock + QStringLiteral(".rmlock"), "", user);
                                                        }},
                                           LeftoverCase{"socketOfADeadCopy",
                                                        [](const TempFolder& folder, const QString&, uid_t user) {
                                                            LockHolder holder(Folder(folder), user);
                                                            const QString socket =
                                                                SingleInstance(Folder(folder)).SocketPath();
                                                            // The holder takes the lock but does not listen, so
                                                            // the socket path is free and a plain file can be
                                                            // put there. Listen has to get past it.
                                                            WriteFile(socket, "", user);
                                                            holder.Kill();
                                                        }}),
                         [](const auto& info) { return std::string(info.param.name); });

/// Something at the lock's name that is no lock file: the start says so and ends, never waits.
struct NoLockFileCase
{
    const char* name;
    // Returns 0 on success, as mkfifo, mkdir and symlink do.
    std::function<int(const char* path)> make;
};

void PrintTo(const NoLockFileCase& c, std::ostream* os)
{
    *os << c.name;
}

class NoLockFileTest : public ::testing::TestWithParam<NoLockFileCase>
{};

TEST_P(NoLockFileTest, IsRefusedWithAReason)
{
    TempFolder folder;
    const QString lockPath = SingleInstance(Folder(folder)).LockPath();
    ASSERT_EQ(GetParam().make(lockPath.toLocal8Bit().constData()), 0);
    std::string said;
    const int code = InChild(
        geteuid(),
        [&](std::string& text) {
            // Opening a fifo can wait for its other end. An alarm is not inherited through fork,
            // so it is set here in the child; its signal ends only that process and InChild then
            // gives -1, failing the check for 1.
            alarm(20); // a start that blocks ends by the alarm, not with a status
            SingleInstance next(Folder(folder));
            const bool locked = next.TryLock();
            text = next.Failure().toStdString();
            return locked ? 0 : 1;
        },
        &said);
    EXPECT_EQ(code, 1) << "hung or took the lock";
    EXPECT_NE(said.find(lockPath.toStdString()), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(All, NoLockFileTest,
                         ::testing::Values(NoLockFileCase{"fifo", [](const char* path) { return mkfifo(path, 0600); }},
                                           NoLockFileCase{"folder", [](const char* path) { return mkdir(path, 0700); }},
                                           NoLockFileCase{"link",
                                                          [](const char* path) { return symlink("/dev/null", path); }}),
                         [](const auto& info) { return std::string(info.param.name); });

/// Without XDG_RUNTIME_DIR the lock lives in "quellix-<uid>" of the shared temporary folder,
/// where another user may get first.
struct PrivateFolderCase
{
    const char* name;
    /// What the other user (or the user) did before the start; may set the runtime folder.
    std::function<void(const std::filesystem::path& shared, std::string& runtimeDir)> before;
    // True expects lock and socket to be obtained and the private folder to be checked; false
    // expects status 1 and `says` within the failure text.
    bool starts;
    const char* says; // part of the failure text
};

void PrintTo(const PrivateFolderCase& c, std::ostream* os)
{
    *os << c.name;
}

class PrivateFolderTest : public ::testing::TestWithParam<PrivateFolderCase>
{};

TEST_P(PrivateFolderTest, IsTheUsersOwnOrRefused)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as two users";
    }
    TempFolder sharedFolder;
    const std::filesystem::path shared = sharedFolder.Path();
    // The sticky bit lets every user add entries but not remove or rename those of others, so
    // kUser cannot simply clear away what kOtherUser put there.
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0); // as /tmp is
    std::string runtimeDir;
    GetParam().before(shared, runtimeDir);

    std::string said;
    const int code = InChild(
        kUser,
        [&](std::string& text) {
            // The environment is changed in the child, so other tests keep theirs. It must be set
            // before the SingleInstance below, which is given no folder and has to find one
            // itself.
            setenv("TMPDIR", shared.c_str(), 1);
            if (runtimeDir.empty()) {
                unsetenv("XDG_RUNTIME_DIR");
            } else {
                setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
            }
            SingleInstance copy;
            const bool started = copy.TryLock() && copy.Listen([] {});
            text = copy.Failure().toStdString();
            return started ? 0 : 1;
        },
        &said);

    const std::filesystem::path own = shared / ("quellix-" + std::to_string(kUser));
    if (GetParam().starts) {
        EXPECT_EQ(code, 0) << said;
        struct stat st = {};
        // lstat does not follow links, so a link to a proper folder would fail the S_ISDIR check.
        ASSERT_EQ(lstat(own.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_uid, kUser);
        // Exactly 0700 is asked for, so a folder found with 0777 must have been narrowed during
        // the start.
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    } else {
        EXPECT_EQ(code, 1);
        EXPECT_NE(said.find(GetParam().says), std::string::npos) << said;
    }
}

// What `act` creates belongs to kOtherUser because it runs in a child under that uid. Being void,
// the helper may use ASSERT_EQ.
void AsOtherUser(const std::function<void()>& act)
{
    ASSERT_EQ(InChild(kOtherUser,
                      [&](std::string&) {
                          act();
                          return 0;
                      }),
              0);
}

INSTANTIATE_TEST_SUITE_P(
    All, PrivateFolderTest,
    ::testing::Values(PrivateFolderCase{"madeAtTheStart", [](const std::filesystem::path&, std::string&) {}, true, ""},
                      PrivateFolderCase{"madeByAnotherUser",
                                        [](const std::filesystem::path& shared, std::string&) {
                                            AsOtherUser([&] {
                                                const std::string own =
                                                    (shared / ("quellix-" + std::to_string(kUser))).string();
                                                mkdir(own.c_str(), 0777);
                                                // mkdir's mode is cut by the umask, for example 0777
                                                // to 0755 under 022; chmod restores it. With the
                                                // folder open to all, its owner is the one reason
                                                // left to refuse it.
                                                chmod(own.c_str(), 0777);
                                            });
                                        },
                                        false, "belongs to another user"},
                      PrivateFolderCase{"linkOfAnotherUser",
                                        [](const std::filesystem::path& shared, std::string&) {
                                            AsOtherUser([&] {
                                                const std::string theirs = (shared / "theirs").string();
                                                mkdir(theirs.c_str(), 0777);
                                                chmod(theirs.c_str(), 0777);
                                                const std::string own =
                                                    (shared / ("quellix-" + std::to_string(kUser))).string();
                                                // The target is open to all, so following the link
                                                // would work and place the lock in a folder of
                                                // kOtherUser. The expected text shows that opening
                                                // is refused.
                                                [[maybe_unused]] int linked = symlink(theirs.c_str(), own.c_str());
                                            });
                                        },
                                        false, "cannot open the folder"},
                      PrivateFolderCase{"ownFolderLeftOpen",
                                        [](const std::filesystem::path& shared, std::string&) {
                                            const std::string own =
                                                (shared / ("quellix-" + std::to_string(kUser))).string();
                                            mkdir(own.c_str(), 0777);
                                            chmod(own.c_str(), 0777);
                                            // Right owner but too wide a mode: this one is
                                            // accepted, and the test then finds it at 0700.
                                            ASSERT_EQ(chown(own.c_str(), kUser, kUser), 0);
                                        },
                                        true, ""},
                      PrivateFolderCase{"runtimeFolderOfAnotherUser",
                                        [](const std::filesystem::path& shared, std::string& runtimeDir) {
                                            // kUser cannot enter this 0700 folder. The start must
                                            // still succeed, using its own folder under `shared`,
                                            // which the test checks afterwards.
                                            runtimeDir = (shared / "run-other").string();
                                            mkdir(runtimeDir.c_str(), 0700);
                                            ASSERT_EQ(chown(runtimeDir.c_str(), kOtherUser, kOtherUser), 0);
                                        },
                                        true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

/// The first copy, listening.
class ShowSocketTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(first.TryLock());
        ASSERT_TRUE(first.Listen([this] { ++shows; }));
    }

    std::unique_ptr<QLocalSocket> Connect()
    {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(first.SocketPath());
        // EXPECT is used because ASSERT cannot return from a function with a result. A caller thus
        // gets a socket even when connecting failed.
        EXPECT_TRUE(socket->waitForConnected(1000));
        return socket;
    }

    // A socket that never connected has this state too, so the answer means closed by the server
    // only after a successful Connect().
    static bool Closed(const QLocalSocket& socket) { return socket.state() == QLocalSocket::UnconnectedState; }

    // Declared before `first`, which is built from it and is destroyed before it; swapping the two
    // would use the folder before it exists.
    TempFolder folder;
    SingleInstance first{Folder(folder)};
    int shows = 0;
};

TEST_F(ShowSocketTest, AConnectionCarriesOneRequest)
{
    auto socket = Connect();
    QByteArray flood;
    for (int i = 0; i < 2000; ++i) {
        flood += SingleInstance::kShowRequest;
    }
    socket->write(flood);
    socket->flush();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Closed(*socket); }));
    // A show held back by the rate limit would come within this time, so the count of 1 is final:
    // the other 1999 requests were dropped, not delayed.
    QTest::qWait(2 * SingleInstance::kShowIntervalMs);
    EXPECT_EQ(shows, 1);
}

TEST_F(ShowSocketTest, IdleAndSurplusConnectionsAreClosed)
{
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int i = 0; i < 4 * SingleInstance::kMaxConnections; ++i) {
        idle.push_back(Connect());
    }
    int mostOpen = 0;
    QElapsedTimer clock;
    clock.start();
    const bool allClosed = QTest::qWaitFor(
        [&] {
            // Sampled at each check while the event loop runs, so the peak is kept even though
            // connections come and go.
            mostOpen = std::max(mostOpen, first.OpenConnections());
            return std::all_of(idle.begin(), idle.end(), [](const auto& s) { return Closed(*s); });
        },
        10 * SingleInstance::kConnectionTimeoutMs);
    EXPECT_TRUE(allClosed) << "idle connections are closed after their time";
    EXPECT_LE(mostOpen, SingleInstance::kMaxConnections);
    EXPECT_EQ(first.OpenConnections(), 0);

    auto late = Connect(); // the flood is over: requests are taken again
    late->write(SingleInstance::kShowRequest);
    late->flush();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows == 1; }));
}

TEST_F(ShowSocketTest, RequestsInQuickSuccessionAreShownOnceAtEachEndOfTheInterval)
{
    QElapsedTimer clock;
    clock.start();
    constexpr int kRequests = 20;
    for (int i = 0; i < kRequests; ++i) {
        auto socket = Connect();
        socket->write(SingleInstance::kShowRequest);
        socket->flush();
        // Each connection is finished before the next opens, so the requests reach the server one
        // by one and none is turned away for lack of room.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Closed(*socket); }));
    }
    const qint64 elapsed = clock.elapsed();
    // One show at the first request, then at most one per interval, and the last is never lost.
    // Bounded by the time the requests took, so a slow machine only loosens it; half an interval
    // each, as a coarse timer may end one a little early.
    EXPECT_GE(shows, 1);
    // The second show may come only when the interval ends, after all requests are in, so it is
    // waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows >= 2; }));
    QTest::qWait(2 * SingleInstance::kShowIntervalMs);
    // The 2 stands for the first show and the closing one. With an interval of, say, 500 ms and
    // requests taking 1200 ms, the limit is 2 + 1200 / 250 = 6; if they took 100 ms, it is exactly
    // 2.
    EXPECT_LE(shows, 2 + elapsed / (SingleInstance::kShowIntervalMs / 2));
}

} // namespace
