// The library's settings store shared by processes: two that write at once both succeed, and the
// store is left whole with nothing beside it.
#include "settings_store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace varnel {
namespace {

namespace fs = std::filesystem;

class SettingsStoreTest : public ::testing::Test {
  protected:
    SettingsStoreTest() {
        if (const char* config = std::getenv("XDG_CONFIG_HOME")) m_strPrevious = config;
        std::string pattern = (fs::temp_directory_path() / "varnel-settings-XXXXXX").string();
        m_Folder = ::mkdtemp(pattern.data());
        ::setenv("XDG_CONFIG_HOME", m_Folder.c_str(), 1);
    }
    ~SettingsStoreTest() override {
        m_strPrevious.empty() ? ::unsetenv("XDG_CONFIG_HOME")
                              : ::setenv("XDG_CONFIG_HOME", m_strPrevious.c_str(), 1);
        fs::remove_all(m_Folder);
    }

    fs::path m_Folder;
    std::string m_strPrevious;
};

// A process that writes its own key `writes` times; exits with the number of failed writes.
pid_t Writer(const std::string& key, int writes) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    int failures = 0;
    for (uint32_t value = 1; value <= static_cast<uint32_t>(writes); ++value) {
        failures += WriteSettingsKey(key, {{"Value", value}}) ? 0 : 1;
    }
    std::_Exit(std::min(failures, 100));
}

TEST_F(SettingsStoreTest, TwoProcessesWritingAtOnceBothSucceed) {
    constexpr int kWrites = 150;
    const pid_t writers[] = {Writer("Test\\First", kWrites), Writer("Test\\Second", kWrites)};
    for (const pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "writes that failed";
    }
    // Each process read the store before it wrote, so one may have written over the other's
    // last value; what is there is whole.
    const SettingsKeyRead read = ReadSettingsKey("Test\\First");
    EXPECT_NE(read.status, SettingsKeyRead::Status::Unreadable);
    const fs::path folder = fs::path(SettingsFilePath()).parent_path();
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "only the store itself";
}

}  // namespace
}  // namespace varnel
