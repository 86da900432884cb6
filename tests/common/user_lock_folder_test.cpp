// The folder of the lock files that the suite's processes share: only a folder no other user
// can change is ever taken, and there is always one to fall back on.
#include "user_lock_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "scoped_environment.h"

namespace varnel::testing {
namespace {

namespace fs = std::filesystem;

class UserLockFolderTest : public ::testing::Test {
  protected:
    UserLockFolderTest() {
        char pattern[] = "/tmp/varnel-lock-folder-test-XXXXXX";
        m_Root = ::mkdtemp(pattern);
        m_Environment.Unset("XDG_RUNTIME_DIR");
        m_Environment.Set("TMPDIR", Path("tmp"));
        m_Environment.Set("XDG_CACHE_HOME", Path("cache"));
        MakeFolder("tmp", 0700);
    }
    ~UserLockFolderTest() override {
        std::error_code ec;
        fs::remove_all(m_Root, ec);
    }

    std::string Path(const std::string& name) const { return (m_Root / name).string(); }
    void MakeFolder(const std::string& name, mode_t mode) {
        ASSERT_EQ(::mkdir(Path(name).c_str(), 0700), 0) << name;
        ASSERT_EQ(::chmod(Path(name).c_str(), mode), 0) << name;  // whatever the umask
    }
    static std::string UserFolderIn(const std::string& folder) {
        return folder + "/varnel-" + std::to_string(::geteuid());
    }
    static mode_t Mode(const std::string& path) {
        struct stat status {};
        return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
    }

    fs::path m_Root;
    ScopedEnvironment m_Environment;
};

TEST_F(UserLockFolderTest, OnlyARealFolderOfTheUsersThatOthersCannotWriteIsPrivate) {
    MakeFolder("elsewhere", 0700);
    enum class Made { Nothing, Folder, Link, File, ForeignFolder };
    const struct Case {
        const char* name;
        Made made;
        mode_t mode;
        bool create;
        bool isPrivate;
    } cases[] = {
        {"created", Made::Nothing, 0, true, true},
        {"missing", Made::Nothing, 0, false, false},
        {"owner only", Made::Folder, 0700, false, true},
        {"readable by all", Made::Folder, 0755, false, true},
        {"group-writable", Made::Folder, 0770, true, false},
        {"writable by all", Made::Folder, 0777, true, false},
        {"sticky, writable by all", Made::Folder, 01777, true, false},
        {"link to a private folder", Made::Link, 0, true, false},
        {"file", Made::File, 0, true, false},
        {"another user's", Made::ForeignFolder, 0700, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path(c.name);
        switch (c.made) {
            case Made::Nothing:
                break;
            case Made::Folder:
            case Made::ForeignFolder:
                MakeFolder(c.name, c.mode);
                break;
            case Made::Link:
                fs::create_directory_symlink(Path("elsewhere"), path);
                break;
            case Made::File:
                std::fclose(std::fopen(path.c_str(), "w"));
                break;
        }
        if (c.made == Made::ForeignFolder && ::lchown(path.c_str(), 65534, 65534) != 0) {
            continue;  // only root can give a folder away
        }
        EXPECT_EQ(IsPrivateFolder(path, c.create), c.isPrivate);
    }
    EXPECT_EQ(Mode(Path("created")), 0700u);
    EXPECT_TRUE(fs::is_symlink(Path("link to a private folder"))) << "left as it was";
}

TEST_F(UserLockFolderTest, TheLockFolderIsTheFirstPrivateOneAndNeverOneSomeoneElsePrepared) {
    // Someone else made the user's folder in the temporary folder first: a link to theirs.
    m_Environment.Set("TMPDIR", Path("taken"));
    MakeFolder("taken", 0700);
    MakeFolder("theirs", 0777);
    fs::create_directory_symlink(Path("theirs"), UserFolderIn(Path("taken")));
    EXPECT_EQ(UserLockFolder(), Path("cache") + "/varnel-keypad");
    EXPECT_EQ(Mode(Path("cache") + "/varnel-keypad"), 0700u);
    const int fd = OpenUserLockFile("transfer.lock");
    EXPECT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(Mode(Path("cache") + "/varnel-keypad/transfer.lock"), 0600u);
    EXPECT_TRUE(fs::is_empty(Path("theirs")));

    // Without a runtime folder: the user's own folder in the temporary folder, made 0700.
    m_Environment.Set("TMPDIR", Path("tmp"));
    EXPECT_EQ(UserLockFile("x.lock"), UserFolderIn(Path("tmp")) + "/x.lock");
    EXPECT_EQ(Mode(UserFolderIn(Path("tmp"))), 0700u);
    // A runtime folder that others may write to is passed over; a private one is taken.
    MakeFolder("open runtime", 0777);
    m_Environment.Set("XDG_RUNTIME_DIR", Path("open runtime"));
    EXPECT_EQ(UserLockFolder(), UserFolderIn(Path("tmp")));
    MakeFolder("runtime", 0700);
    m_Environment.Set("XDG_RUNTIME_DIR", Path("runtime"));
    EXPECT_EQ(UserLockFolder(), Path("runtime"));

    // A lock file is never opened through a link, even in the user's own folder.
    fs::create_symlink(Path("theirs") + "/file", Path("runtime") + "/linked.lock");
    EXPECT_EQ(OpenUserLockFile("linked.lock"), -1);
    EXPECT_TRUE(fs::is_empty(Path("theirs")));
}

TEST_F(UserLockFolderTest, ALockFolderRemovedSinceItWasFoundIsMadeAgain) {
    ASSERT_EQ(UserLockFolder(), UserFolderIn(Path("tmp")));
    fs::remove_all(UserFolderIn(Path("tmp")));  // a cleaner of the temporary folder
    const int fd = OpenUserLockFile("transfer.lock");
    EXPECT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(Mode(UserFolderIn(Path("tmp"))), 0700u);
}

}  // namespace
}  // namespace varnel::testing
