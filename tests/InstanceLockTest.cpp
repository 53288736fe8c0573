// One game at a time on a player's folder.
#include "files/InstanceLock.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Result = InstanceLock::Result;

// A second game holds the folder until it is killed, as a crash would end
// it: the lock goes with the process and the folder is free again.
TEST(InstanceLock, AFolderHeldByAnotherGameIsFreeOnceThatGameEnds)
{
    ScratchFolder folder;
    const std::string lockFile = folder.file(InstanceLock::kFileName);
    // The child reports through this pipe that it has the lock; without it the parent could try
    // the folder first.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        InstanceLock lock;
        const char held = lock.acquire(folder.path()) == Result::Held ? 'H' : '-';
        // _exit() leaves at once, without running the test program's exit handlers in the child.
        if (::write(pipeEnds[1], &held, 1) != 1)
            _exit(1);
        // The lock object stays alive in this loop, so the folder is held until the parent's kill;
        // pause() returns after a handled signal, hence the loop.
        for (;;)
            pause();
    }
    // With its own write end closed, the parent's read() returns 0 if the child dies before
    // writing, instead of waiting for good.
    close(pipeEnds[1]);
    char held = 0;
    ASSERT_EQ(read(pipeEnds[0], &held, 1), 1);
    close(pipeEnds[0]);
    ASSERT_EQ(held, 'H');

    InstanceLock lock;
    EXPECT_EQ(lock.acquire(folder.path()), Result::HeldByAnother);
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(readFile(lockFile), std::to_string(other) + "\n") << "the holder's id stays in the file";

    kill(other, SIGKILL);
    // Waits until the child is really gone, since kill() only sends the signal and the lock might
    // still be held on its return.
    ASSERT_EQ(waitpid(other, nullptr, 0), other);
    EXPECT_EQ(lock.acquire(folder.path()), Result::Held);
    EXPECT_TRUE(lock.held());
    EXPECT_EQ(readFile(lockFile), std::to_string(getpid()) + "\n");
}

TEST(InstanceLock, IsHeldForTheObjectsLifeAndLetGoAfter)
{
    ScratchFolder folder;
    // A pointer lets reset() end the first lock's life while the second object goes on.
    auto first = std::make_unique<InstanceLock>();
    ASSERT_EQ(first->acquire(folder.path()), Result::Held);
    EXPECT_EQ(first->acquire(folder.path()), Result::Held) << "taking it again is no clash with itself";
    InstanceLock second;
    EXPECT_EQ(second.acquire(folder.path()), Result::HeldByAnother);
    first.reset();
    EXPECT_EQ(second.acquire(folder.path()), Result::Held);
    second.release();
    EXPECT_FALSE(second.held());
    // The temporary takes the folder that release() freed, though second itself still exists.
    EXPECT_EQ(InstanceLock().acquire(folder.path()), Result::Held);
}

TEST(InstanceLock, TheFolderIsNamedWithEitherSeparatorOrNone)
{
    ScratchFolder scratch;
    ASSERT_EQ(mkdir(scratch.file("saves").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(scratch.file("saves/player").c_str(), 0755), 0);
    const std::string folders[] = {
        scratch.file("saves"),          scratch.file("saves/"),        scratch.file("saves\\"),
        scratch.path() + "\\saves",     scratch.file("saves\\player"), scratch.file("saves\\player\\"),
        scratch.file("saves//player/"),
    };
    for (const std::string& folder : folders) {
        // A new lock for each spelling: the one before has ended by then, so two names for the
        // same folder do not clash.
        InstanceLock lock;
        EXPECT_EQ(lock.acquire(folder), Result::Held) << folder;
        const std::string inside = folder.find("player") == std::string::npos ? "saves/" : "saves/player/";
        EXPECT_TRUE(fileExists(scratch.file(inside + InstanceLock::kFileName))) << folder;
    }
}

// Where no lock file can be made the game goes on without one. (The tests
// run as root, whom a folder's permissions do not stop.)
TEST(InstanceLock, NoLockFileMeansNoLockAndNoHarm)
{
    ScratchFolder scratch;
    writeFile(scratch.file("plain"), "a file, not a folder");
    writeFile(scratch.file("victim"), "someone else's file");
    ASSERT_EQ(mkdir(scratch.file("linked").c_str(), 0755), 0);
    // The link's target is read from inside linked, so ../victim is the victim file in the scratch
    // folder.
    ASSERT_EQ(symlink("../victim", scratch.file(std::string("linked/") + InstanceLock::kFileName).c_str()), 0);
    const struct {
        const char* what;
        std::string folder;
    } cases[] = {
        {"a folder that is not there", scratch.file("gone")},
        {"a file in place of the folder", scratch.file("plain")},
        {"a link in place of the lock file", scratch.file("linked")},
    };
    for (const auto& c : cases) {
        InstanceLock lock;
        EXPECT_EQ(lock.acquire(c.folder), Result::Unavailable) << c.what;
        EXPECT_FALSE(lock.held()) << c.what;
    }
    // Neither the link's target nor the missing folder may be touched: acquire() writes nothing
    // through the link and creates no folder.
    EXPECT_EQ(readFile(scratch.file("victim")), "someone else's file");
    EXPECT_FALSE(fileExists(scratch.file("gone")));
}

}  // namespace
