// The device lock: nested takes by its holder, exclusion of another process's transfer, and
// timed takes that give up.
#include "device_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "device_lock_fixture.h"
#include "scoped_environment.h"

namespace varnel::program {
namespace {

// Each test gets a fresh temporary lock folder from DeviceLockFixture, so LockPath points into it
// and no two tests share a lock file.
class DeviceLockTest : public DeviceLockFixture {};

// Takes by the same holder nest. Two lock() calls need two unlock() calls, and another process
// stays shut out until the count drops back to zero. AnotherProcessGetsIt uses flock -n, so each
// check returns at once instead of waiting.
TEST_F(DeviceLockTest, HeldItKeepsOtherProcessesOutUntilTheOutermostRelease) {
    DeviceLock lock;
    EXPECT_TRUE(AnotherProcessGetsIt());
    lock.lock();
    lock.lock();  // its holder may take it again
    EXPECT_FALSE(AnotherProcessGetsIt());
    lock.unlock();
    EXPECT_FALSE(AnotherProcessGetsIt());
    lock.unlock();
    EXPECT_TRUE(AnotherProcessGetsIt());
}

// Within one process, a second DeviceLock's try_lock succeeds while the first one holds the lock.
// Releasing the inner take leaves the outer hold in force.
TEST_F(DeviceLockTest, TwoLocksOfOneProcessNestWithoutWaitingForEachOther) {
    DeviceLock outer;
    DeviceLock inner;
    outer.lock();
    ASSERT_TRUE(inner.try_lock());
    inner.unlock();
    EXPECT_FALSE(AnotherProcessGetsIt()) << "the outer lock still holds";
    outer.unlock();
    EXPECT_TRUE(AnotherProcessGetsIt());
}

TEST_F(DeviceLockTest, ALockFolderReachedThroughASymbolicLinkIsNeverUsed) {
    // Someone put a link where the runtime folder is expected, to a folder of their choice.
    const std::string elsewhere = m_strFolder + "/elsewhere";
    // The folder the link points to sits inside the test's own folder, so the check below can see
    // whether anything was created through the link.
    ASSERT_EQ(::mkdir(elsewhere.c_str(), 0700), 0);
    std::filesystem::create_directory_symlink(elsewhere, m_strFolder + "/runtime");
    ASSERT_EQ(::mkdir((m_strFolder + "/tmp").c_str(), 0700), 0);
    // ScopedEnvironment replaces both variables for this test only, on top of the fixture's own
    // XDG_RUNTIME_DIR.
    testing::ScopedEnvironment environment;
    environment.Set("XDG_RUNTIME_DIR", m_strFolder + "/runtime");
    environment.Set("TMPDIR", m_strFolder + "/tmp");

    DeviceLock lock;
    lock.lock();
    // Since the runtime folder is a link, the expected path falls back to TMPDIR with a per-user
    // subfolder named from the effective user id.
    EXPECT_EQ(DeviceLock::LockPath(), m_strFolder + "/tmp/varnel-" + std::to_string(::geteuid()) +
                                          "/varnel-keypad-transfer.lock");
    EXPECT_FALSE(AnotherProcessGetsIt());
    // Nothing may be created through the link, so its target must stay empty.
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
    lock.unlock();
}

using std::chrono::milliseconds;
using std::chrono::steady_clock;

TEST_F(DeviceLockTest, ATimedTakeGivesUpWhileAnotherProcessHoldsTheLockAndLeavesItUsable) {
    // OtherProcessHold takes the flock on a file opened separately, which this process's
    // DeviceLock has to wait for like any foreign holder.
    OtherProcessHold other;
    DeviceLock lock;
    const auto start = steady_clock::now();
    EXPECT_FALSE(lock.try_lock_for(milliseconds(100)));
    // The failed take must have waited out its full 100 ms rather than giving up at once.
    EXPECT_GE(steady_clock::now() - start, milliseconds(100));
    EXPECT_FALSE(lock.try_lock()) << "try_lock does not wait either";

    other.Release();
    // A zero timeout still takes a free lock, which shows the failed timed take and try_lock above
    // left nothing half held.
    ASSERT_TRUE(lock.try_lock_for(milliseconds(0)));
    EXPECT_FALSE(AnotherProcessGetsIt());
    lock.unlock();
    EXPECT_TRUE(AnotherProcessGetsIt()) << "the failed takes left nothing held";
}

TEST_F(DeviceLockTest, ATimedTakeGetsTheLockOnceAnotherProcessLetsGo) {
    OtherProcessHold other;
    std::thread release([&other] {
        std::this_thread::sleep_for(milliseconds(50));
        other.Release();
    });
    DeviceLock lock;
    const auto start = steady_clock::now();
    // The release comes after about 50 ms, far inside the 10 s timeout. The 5 s bound checks that
    // the take notices the release instead of sleeping out its whole timeout.
    EXPECT_TRUE(lock.try_lock_for(milliseconds(10000)));
    EXPECT_LT(steady_clock::now() - start, milliseconds(5000));
    release.join();
    EXPECT_FALSE(AnotherProcessGetsIt());
    lock.unlock();
}

TEST_F(DeviceLockTest, ATimedTakeWaitsForTheHoldingThreadButNotForItsHolder) {
    DeviceLock lock;
    lock.lock();
    // The holding thread takes the lock again even with a zero timeout. A second thread's timed
    // take fails until both nested holds are given back.
    ASSERT_TRUE(lock.try_lock_for(milliseconds(0))) << "its holder takes it again";
    std::thread other([&lock] { EXPECT_FALSE(lock.try_lock_for(milliseconds(50))); });
    other.join();
    lock.unlock();
    lock.unlock();
    std::thread after([&lock] {
        EXPECT_TRUE(lock.try_lock_for(milliseconds(0)));
        lock.unlock();
    });
    after.join();
}

TEST_F(DeviceLockTest, ATimedTakeGivesUpWhileAThreadOfThisProcessWaitsForAnotherProcess) {
    OtherProcessHold other;
    DeviceLock waiting;
    std::thread blocked([&waiting] {
        // This thread blocks in lock() on the foreign hold. The timed take below, on another
        // DeviceLock, must still give up near its 100 ms and not queue behind this waiter.
        waiting.lock();  // waits without end for the other process
        waiting.unlock();
    });
    // Gives the blocked thread time to start waiting before the timed take begins.
    std::this_thread::sleep_for(milliseconds(50));
    // Lets go after the timed take, or after two seconds should that take hang.
    std::promise<void> taken;
    std::thread release([&other, done = taken.get_future()] {
        // Normally set_value wakes this right after the timed take. The two-second limit frees
        // everything if the take hangs, so the test fails instead of hanging.
        done.wait_for(std::chrono::seconds(2));
        other.Release();
    });
    DeviceLock timed;
    const auto start = steady_clock::now();
    EXPECT_FALSE(timed.try_lock_for(milliseconds(100)));
    EXPECT_LT(steady_clock::now() - start, milliseconds(1000));
    taken.set_value();
    release.join();
    // blocked can only return after other.Release lets its lock() through, so it is joined last.
    blocked.join();
}

}  // namespace
}  // namespace varnel::program
