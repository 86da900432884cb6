// The program's device lock: held around key-map and macro-area transfers so that no other
// transfer interleaves with them. Its holder may take it again; other threads wait. For as long
// as it is held it also holds an advisory lock that every process of the user shares, so that
// the running program and varnelctl never run two transfers at once; device locks of one process
// share that advisory lock. (Single exchanges outside transfers are kept apart by the library's
// own per-exchange lock.)
#pragma once

#include <chrono>
#include <mutex>
#include <string>

namespace varnel::program {

class DeviceLock {
  public:
    DeviceLock() = default;
    ~DeviceLock();
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

    void lock();
    void unlock();
    bool try_lock();
    // Waits at most `timeout` for the lock, first for the other threads of this process, then
    // for other processes. The user-interface side takes it this way: another program holding
    // the keypad must not freeze the window.
    bool try_lock_for(std::chrono::milliseconds timeout);

    // varnel-keypad-transfer.lock in the user's lock folder (user_lock_folder.h), a folder no
    // other user can change; empty when there is none.
    static std::string LockPath();

  private:
    void TakeProcessLock();
    bool TryProcessLockUntil(std::chrono::steady_clock::time_point deadline);
    void ReleaseProcessLock();

    std::recursive_timed_mutex m_Mutex;
    int m_nDepth = 0;
    bool m_bHoldsProcessLock = false;
};

}  // namespace varnel::program
