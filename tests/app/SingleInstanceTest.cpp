#include "app/SingleInstance.h"

#include "../settings/TempFolder.h"

#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

QString Folder(const TempFolder& folder)
{
    return QString::fromStdString(folder.Path().string());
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
    EXPECT_TRUE(second.SendShowRequest());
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

TEST(SingleInstanceTest, OtherTextOnTheSocketIsNoShowRequest)
{
    TempFolder folder;
    SingleInstance first(Folder(folder));
    ASSERT_TRUE(first.TryLock());
    int shows = 0;
    ASSERT_TRUE(first.Listen([&] { ++shows; }));
    QLocalSocket socket;
    socket.connectToServer(first.SocketPath());
    ASSERT_TRUE(socket.waitForConnected(1000));
    // Lines are read in order: once the closing request counts, the lines before it were seen.
    socket.write("hide\nshowing\nshow\n");
    socket.waitForBytesWritten(1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shows > 0; }));
    EXPECT_EQ(shows, 1);
}

TEST(SingleInstanceTest, StaleLockOfACrashedCopyDoesNotStopAStart)
{
    TempFolder folder;
    const QString lockPath = SingleInstance(Folder(folder)).LockPath();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QLockFile lock(lockPath);
        lock.tryLock(0);
        _exit(lock.isLocked() ? 0 : 1); // dies holding it, as a crash does
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(QFile::exists(lockPath));

    SingleInstance next(Folder(folder));
    EXPECT_TRUE(next.TryLock());
    EXPECT_TRUE(next.Listen([] {}));
}

TEST(SingleInstanceTest, LockIsFreeAgainAfterTheFirstCopyEnds)
{
    TempFolder folder;
    {
        SingleInstance first(Folder(folder));
        ASSERT_TRUE(first.TryLock());
        ASSERT_TRUE(first.Listen([] {}));
    }
    SingleInstance next(Folder(folder));
    EXPECT_TRUE(next.TryLock());
    EXPECT_TRUE(next.Listen([] {})); // the old socket is gone or replaced
}

} // namespace
