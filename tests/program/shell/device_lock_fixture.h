// Tests around the device lock: a lock folder of the test's own, and the ways another process
// takes part (asking for the lock, holding it).
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "device_lock.h"

namespace varnel::program {

class DeviceLockFixture : public ::testing::Test {
  protected:
    DeviceLockFixture() {
        char pattern[] = "/tmp/varnel-device-lock-XXXXXX";
        m_strFolder = ::mkdtemp(pattern);
        if (const char* previous = std::getenv("XDG_RUNTIME_DIR")) m_strPrevious = previous;
        ::setenv("XDG_RUNTIME_DIR", m_strFolder.c_str(), 1);
    }
    ~DeviceLockFixture() override {
        if (m_strPrevious.empty()) {
            ::unsetenv("XDG_RUNTIME_DIR");
        } else {
            ::setenv("XDG_RUNTIME_DIR", m_strPrevious.c_str(), 1);
        }
        std::filesystem::remove_all(m_strFolder);
    }

    // Whether another process could take the lock now (util-linux's flock, without waiting).
    static bool AnotherProcessGetsIt() {
        const std::string command = "flock -n '" + DeviceLock::LockPath() + "' true";
        return std::system(command.c_str()) == 0;
    }

    std::string m_strFolder;
    std::string m_strPrevious;
};

// The lock file held through an open file of its own, as another process holds it (flock locks
// belong to open files, so this process's device locks must wait for it).
class OtherProcessHold {
  public:
    OtherProcessHold()
        : m_nFile(::open(DeviceLock::LockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        EXPECT_GE(m_nFile, 0);
        EXPECT_EQ(::flock(m_nFile, LOCK_EX | LOCK_NB), 0) << "the lock was free";
    }
    ~OtherProcessHold() { Release(); }
    OtherProcessHold(const OtherProcessHold&) = delete;
    OtherProcessHold& operator=(const OtherProcessHold&) = delete;

    void Release() {
        if (m_nFile >= 0) ::close(m_nFile);
        m_nFile = -1;
    }

  private:
    int m_nFile;
};

}  // namespace varnel::program
