// The suite's one reader and one writer of files: regular files only and within the caller's
// limit; atomic replacement that follows symbolic links and clears what killed saves left.
#include "file_io.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace varnel {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder from mkdtemp below the system's temporary directory, removed with
// all its contents afterwards.
class FileIoTest : public ::testing::Test {
  protected:
    FileIoTest() {
        std::string pattern = (fs::temp_directory_path() / "varnel-file-io-XXXXXX").string();
        m_Folder = ::mkdtemp(pattern.data());
    }
    ~FileIoTest() override { fs::remove_all(m_Folder); }

    fs::path File(const std::string& name) const { return m_Folder / name; }
    void Put(const std::string& name, const std::string& text) const {
        std::ofstream(File(name), std::ios::binary) << text;
    }
    static std::string Text(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Sorted, so the comparisons do not depend on directory order; names starting with a dot are
    // listed too.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_Folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::vector<uint8_t> Bytes(const std::string& text) {
        return {text.begin(), text.end()};
    }

    fs::path m_Folder;
};

// The limit is 3 bytes: "abc" and the empty file are read, "abcd" is refused with both sizes in
// the reason, and every refusal comes with no bytes.
TEST_F(FileIoTest, ReadsOnlyRegularFilesWithinTheLimitAndSaysWhyNot) {
    Put("three", "abc");
    Put("empty", "");
    Put("four", "abcd");
    // A relative link target is resolved against the link's folder, so "link" leads to "three".
    fs::create_symlink("three", File("link"));
    fs::create_directory(File("folder"));
    ASSERT_EQ(::mkfifo(File("pipe").c_str(), 0600), 0);
    using Status = FileRead::Status;
    struct Case {
        fs::path path;
        Status status;
        std::string reason;
        std::string bytes;
    };
    const Case cases[] = {
        {File("three"), Status::Read, "", "abc"},
        {File("empty"), Status::Read, "", ""},
        {File("link"), Status::Read, "", "abc"},
        {File("four"), Status::TooLarge, "Too large (4 bytes; at most 3)", ""},
        {File("folder"), Status::NotAFile, "Is a directory", ""},
        {"/dev/zero", Status::NotAFile, "Not a regular file", ""},
        {File("pipe"), Status::NotAFile, "Not a regular file", ""},  // and no wait for a writer
        {File("missing"), Status::CannotOpen, "No such file or directory", ""},
    };
    for (const Case& c : cases) {
        const FileRead read = ReadRegularFile(c.path.string(), 3);
        EXPECT_EQ(read.status, c.status) << c.path;
        EXPECT_EQ(read.Reason(), c.reason) << c.path;
        EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), c.bytes) << c.path;
    }
}

// Four kinds of link: relative, absolute, a chain of two links, and a dangling one whose target
// the save creates. Each save must leave the link itself in place with its old target.
TEST_F(FileIoTest, SavingThroughLinksReplacesTheFileTheyLeadToAndKeepsTheLinks) {
    fs::create_directory(File("real"));
    Put("real/relative", "old");
    Put("real/absolute", "old");
    Put("real/chained", "old");
    fs::create_symlink("real/relative", File("relative"));
    fs::create_symlink(File("real/absolute"), File("absolute"));
    // "hop" lives in real, so its target "chained" means real/chained, and the top-level "chained"
    // reaches it through two links.
    fs::create_symlink("chained", File("real/hop"));
    fs::create_symlink("real/hop", File("chained"));
    fs::create_symlink("real/new", File("dangling"));  // the save creates the file
    for (const std::string name : {"relative", "absolute", "chained", "dangling"}) {
        const fs::path link = File(name);
        const fs::path before = fs::read_symlink(link);
        ASSERT_EQ(ReplaceFileAtomically(link.string(), Bytes("new " + name)), 0) << name;
        EXPECT_TRUE(fs::is_symlink(link)) << name;
        EXPECT_EQ(fs::read_symlink(link), before) << name;
        EXPECT_EQ(Text(link), "new " + name);
    }
    EXPECT_EQ(Text(File("real/chained")), "new chained");
    EXPECT_EQ(Text(File("real/new")), "new dangling");
    // Three old files, the hop link and the new file make five.
    EXPECT_EQ(std::distance(fs::directory_iterator(File("real")), fs::directory_iterator()), 5)
        << "relative, absolute, chained, hop and new: no temporary file is left";
}

// A save killed in the middle of writing, as kill -9 would: the file size limit's signal ends the
// process inside the write.
pid_t KilledSave(const std::string& path) {
    // The fork means the kill ends only the child. No core dump, a 4096-byte file size limit and
    // SIGXFSZ's default action make writing the 65536 bytes kill it.
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit noCore{0, 0}, small{4096, 4096};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::setrlimit(RLIMIT_FSIZE, &small);
        ::signal(SIGXFSZ, SIG_DFL);
        ReplaceFileAtomically(path, std::vector<uint8_t>(65536, 'x'));
        // Reached only if the save returned without being killed, which makes the status check
        // below fail.
        std::_Exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
    // The pid is returned because the killed save's temporary file carries it in its name.
    return child;
}

TEST_F(FileIoTest, ASaveRemovesTheTemporaryFilesOfKilledSavesAndNothingElse) {
    Put("list.vmf", "old");
    const std::string dead = std::to_string(KilledSave(File("list.vmf").string()));
    const std::vector<std::string> left = Names();
    // Left behind are the untouched target and one temporary named after the dead pid, which sorts
    // first because of its leading dot.
    ASSERT_EQ(left.size(), 2u);
    EXPECT_TRUE(left[0].starts_with(".list.vmf.tmp." + dead + ".")) << left[0];
    EXPECT_EQ(Text(File("list.vmf")), "old");

    // The test's parent is a process that is still running, so a temporary named after it counts
    // as a save that may be in progress.
    const std::string running = std::to_string(::getppid());
    const std::vector<std::string> kept = {
        ".list.vmf.tmp." + running + ".3",  // a save that may still be going on
        ".other.vmf.tmp." + dead + ".0",    // another file's: its own save clears it
        "list.vmf.tmp.notes",               // not a temporary file's name
    };
    for (const std::string& name : kept) Put(name, "x");
    // Missing from the expected list below, so the save removes this name as well as the killed
    // save's temporary.
    Put("list.vmf.tmp." + dead, "x");  // as earlier versions named them

    ASSERT_EQ(ReplaceFileAtomically(File("list.vmf").string(), Bytes("new")), 0);
    EXPECT_EQ(Text(File("list.vmf")), "new");
    std::vector<std::string> expected = kept;
    expected.push_back("list.vmf");
    std::sort(expected.begin(), expected.end());
    // Exactly the kept names and the replaced file remain.
    EXPECT_EQ(Names(), expected);
}

}  // namespace
}  // namespace varnel
