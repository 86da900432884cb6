/*
 * Checks ExchangeLock, an exclusive lock on a named lock file that keeps exchanges with the keypad
 * apart within one process and also against another process holding the same file with flock.
 * Acquire takes a name and a time to wait and fails once that time passes while another holder
 * keeps the file; Release lets the next holder in, and LockPath says where the file lies. When the
 * runtime folder can be written by other users, the file goes to a private folder under TMPDIR
 * instead. CHidIO takes the lock at its first Write and holds it until Close, while
 * CLumoAPILibrary's presence test never takes it.
 */
#include "exchange_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "device_test_fixture.h"
#include "hid_io.h"
#include "lumo_api_library.h"
#include "scoped_environment.h"

namespace varnel::testing {
namespace {

class ExchangeLockTest : public DeviceTest {};

TEST_F(ExchangeLockTest, ExcludesASecondHolderUntilReleased) {
    ExchangeLock first;
    ExchangeLock second;
    ASSERT_TRUE(first.Acquire("test.lock", 0));
    // The second holder waits its 20 and gives up while the first still holds the lock.
    EXPECT_FALSE(second.Acquire("test.lock", 20));
    first.Release();
    EXPECT_TRUE(second.Acquire("test.lock", 0));
}

TEST_F(ExchangeLockTest, ExcludesAnotherProcessHoldingTheLockFile) {
    // Two pipes order the processes: the child reports L once it holds the file lock, waits for a
    // byte from the parent, unlocks and reports U.
    int toParent[2], toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    const std::string path = ExchangeLock::LockPath("cross-process.lock");
    const pid_t child = ::fork();
    if (child == 0) {
        // Another process of the user, such as the running program, in the middle of an exchange.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0600);
        char byte = ::flock(fd, LOCK_EX) == 0 ? 'L' : 'E';
        if (::write(toParent[1], &byte, 1) != 1 || ::read(toChild[0], &byte, 1) != 1) _exit(1);
        ::flock(fd, LOCK_UN);
        byte = 'U';
        _exit(::write(toParent[1], &byte, 1) == 1 ? 0 : 1);
    }
    char byte = 0;
    ASSERT_EQ(::read(toParent[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'L');
    ExchangeLock lock;
    // The child's flock on the same path keeps ExchangeLock out too.
    EXPECT_FALSE(lock.Acquire("cross-process.lock", 30));
    ASSERT_EQ(::write(toChild[1], "x", 1), 1);
    ASSERT_EQ(::read(toParent[0], &byte, 1), 1);
    EXPECT_TRUE(lock.Acquire("cross-process.lock", 1000));
    int status = 0;
    ::waitpid(child, &status, 0);
    // Status 0 means each of the child's pipe reads and writes succeeded.
    EXPECT_EQ(status, 0);
}

TEST_F(ExchangeLockTest, ALockFileInAFolderOtherUsersCanWriteIsNeverUsed) {
    // Another user of the machine could write to the runtime folder: they made the lock file
    // first and hold it.
    const std::string runtime = std::getenv("XDG_RUNTIME_DIR");
    // Opening the runtime folder to all users makes it unfit for the lock file, and TMPDIR names
    // the folder used in its place.
    ASSERT_EQ(::chmod(runtime.c_str(), 0777), 0);
    ScopedEnvironment environment;
    environment.Set("TMPDIR", runtime + "/tmp");
    ASSERT_EQ(::mkdir((runtime + "/tmp").c_str(), 0700), 0);
    const int planted = ::open((runtime + "/planted.lock").c_str(), O_RDWR | O_CREAT, 0666);
    ASSERT_EQ(::flock(planted, LOCK_EX), 0);

    ExchangeLock lock;
    // The planted file stays locked, yet Acquire succeeds at once because its own lock file lies
    // under TMPDIR in a folder named by the user id.
    EXPECT_TRUE(lock.Acquire("planted.lock", 30)) << "no wait for a lock file of another user";
    EXPECT_EQ(ExchangeLock::LockPath("planted.lock"),
              runtime + "/tmp/varnel-" + std::to_string(::geteuid()) + "/planted.lock");
    ::close(planted);
}

TEST_F(ExchangeLockTest, AnExchangeHoldsTheLockFromItsFirstWriteUntilClose) {
    CHidIO io;
    ASSERT_TRUE(io.Open(kAppVid, kAppPid));
    ExchangeLock other;
    EXPECT_TRUE(other.Acquire("varnel-test-fake.lock", 0)) << "Open alone takes no lock";
    other.Release();
    uint8_t report[kHidReportSize] = {};
    ASSERT_TRUE(io.Write(report));
    // The first Write takes the exchange lock and keeps it until Close.
    EXPECT_FALSE(other.Acquire("varnel-test-fake.lock", 0));
    io.Close();
    EXPECT_TRUE(other.Acquire("varnel-test-fake.lock", 0));
}

TEST_F(ExchangeLockTest, AWaitingWriteGoesOnOnceTheOtherExchangeCloses) {
    ExchangeLock holder;
    ASSERT_TRUE(holder.Acquire("varnel-test-fake.lock", 0));
    // Releases after 30 ms, while the write below waits for the lock and then goes on.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        holder.Release();
    });
    CHidIO io;
    ASSERT_TRUE(io.Open(kAppVid, kAppPid));
    uint8_t report[kHidReportSize] = {};
    EXPECT_TRUE(io.Write(report));
    release.join();
}

TEST_F(ExchangeLockTest, PresenceTestNeverWaitsForTheLock) {
    ExchangeLock holder;
    ASSERT_TRUE(holder.Acquire("varnel-test-fake.lock", 0));
    CLumoAPILibrary api;
    const uint16_t identity[2] = {kAppVid, kAppPid};
    EXPECT_TRUE(api.IsDevicePresent(identity));
    // The presence test sent no report to the keypad.
    EXPECT_TRUE(Keypad().writes.empty());
}

}  // namespace
}  // namespace varnel::testing
