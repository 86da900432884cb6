#include "device_lock.h"

#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <thread>

#include "user_lock_folder.h"

namespace varnel::program {

namespace {

constexpr char kLockName[] = "varnel-keypad-transfer.lock";

constexpr std::chrono::milliseconds kProcessLockPoll{10};

// One advisory lock for the whole process: flock() locks belong to an open file, so two device
// locks of one process (nested calls that each make their own) must share one file, or the
// second would wait for the first forever.
struct ProcessLock {
    std::timed_mutex mutex;
    int holders = 0;
    int file = -1;
};

ProcessLock& SharedProcessLock() {
    static ProcessLock s_Lock;
    return s_Lock;
}

// Takes the file lock if no other process holds it; called with the mutex held and no holders.
bool TakeFileLockNow(ProcessLock& shared) {
    const int file = OpenUserLockFile(kLockName);
    if (file >= 0 && ::flock(file, LOCK_EX | LOCK_NB) != 0) {
        ::close(file);
        return false;
    }
    shared.file = file;
    return true;
}

}  // namespace

DeviceLock::~DeviceLock() {
    if (m_bHoldsProcessLock) ReleaseProcessLock();
}

std::string DeviceLock::LockPath() {
    return UserLockFile(kLockName);
}

// A lock file that cannot be opened does not stop the transfer: the lock then keeps only this
// process's threads apart.
void DeviceLock::TakeProcessLock() {
    ProcessLock& shared = SharedProcessLock();
    std::lock_guard guard(shared.mutex);
    m_bHoldsProcessLock = true;
    if (shared.holders++ > 0) return;
    shared.file = OpenUserLockFile(kLockName);
    if (shared.file < 0) return;
    while (::flock(shared.file, LOCK_EX) != 0 && errno == EINTR) {
    }
}

// Asks for the file lock again every kProcessLockPoll: flock cannot wait with a time-out. The
// process's own mutex gets the same deadline, as another thread may hold it while it waits in
// flock.
bool DeviceLock::TryProcessLockUntil(std::chrono::steady_clock::time_point deadline) {
    ProcessLock& shared = SharedProcessLock();
    for (;;) {
        {
            std::unique_lock guard(shared.mutex, deadline);
            if (!guard.owns_lock()) return false;
            if (shared.holders > 0 || TakeFileLockNow(shared)) {
                ++shared.holders;
                m_bHoldsProcessLock = true;
                return true;
            }
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(kProcessLockPoll, deadline - now));
    }
}

void DeviceLock::ReleaseProcessLock() {
    ProcessLock& shared = SharedProcessLock();
    std::lock_guard guard(shared.mutex);
    m_bHoldsProcessLock = false;
    if (--shared.holders > 0 || shared.file < 0) return;
    ::flock(shared.file, LOCK_UN);
    ::close(shared.file);
    shared.file = -1;
}

void DeviceLock::lock() {
    m_Mutex.lock();
    if (m_nDepth++ == 0) TakeProcessLock();
}

bool DeviceLock::try_lock() {
    return try_lock_for(std::chrono::milliseconds(0));
}

bool DeviceLock::try_lock_for(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    if (!m_Mutex.try_lock_until(deadline)) return false;
    if (m_nDepth == 0 && !TryProcessLockUntil(deadline)) {
        m_Mutex.unlock();
        return false;
    }
    ++m_nDepth;
    return true;
}

void DeviceLock::unlock() {
    if (--m_nDepth == 0) ReleaseProcessLock();
    m_Mutex.unlock();
}

}  // namespace varnel::program
