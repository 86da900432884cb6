// Hostile files and paths given to varnelctl against a running keypad simulator: a folder, a
// device or an oversized file where a file is expected, and file names that are not text. Every
// one ends with a message and exit 1, never an abort, and changes neither the keypad nor the
// profiles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "process_runner.h"

namespace varnel::e2e {
namespace {

namespace fs = std::filesystem;

class VarnelctlFilesTest : public ::testing::Test {
  protected:
    VarnelctlFilesTest() {
        m_Folder = fs::temp_directory_path() /
                   ("varnelctl-files-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_Folder);
    }
    // Runs after TearDown and also when SetUp's assertions fail, so the folder is removed in every
    // case.
    ~VarnelctlFilesTest() override { fs::remove_all(m_Folder); }
    void SetUp() override {
        ASSERT_TRUE(m_Sim.Ready()) << "simulator did not start";
        // Every case below is judged against the state read after this clear, so the clear must
        // succeed first.
        ASSERT_EQ(Ctl({"keymap", "clear"}).exitCode, 0);
    }

    // varnelctl with the program's settings and documents inside the test's folder.
    CommandResult Ctl(const std::vector<std::string>& args) {
        return RunVarnelctlIn(m_Sim, m_Folder.string(), args);
    }
    std::string Path(const std::string& name) const { return (m_Folder / name).string(); }
    // A sparse file of `size` bytes.
    std::string SizedFile(const std::string& name, uintmax_t size) const {
        // The temporary stream creates or empties the file and closes it; resize_file then extends
        // it without writing any bytes, so the content reads as zeros.
        std::ofstream(Path(name), std::ios::binary).close();
        fs::resize_file(Path(name), size);
        return Path(name);
    }

    SimulatorProcess m_Sim;
    fs::path m_Folder;
};

TEST_F(VarnelctlFilesTest, EveryReaderRefusesWhatIsNoFileOfItsKindAndSaysWhy) {
    const std::string folder = m_Folder.string();
    const std::string zero = "/dev/zero";
    // 0x1F001 is 126977 bytes, one more than the keypad's 126976-byte application flash; the
    // backup below is 1 << 20, that is 1048576 bytes.
    const std::string hugeImage = SizedFile("huge.bin", 0x1F001);
    const std::string hugeBackup = SizedFile("huge.bak", 1 << 20);
    // Options appended after every image given to packing; the output o.quf must still be missing
    // once all cases have run.
    const std::vector<std::string> pack = {"--vid", "1C6C", "--pid", "C008", "-o", Path("o.quf")};
    const auto packing = [&](const std::string& image) {
        std::vector<std::string> args = {"firmware", "pack", image};
        args.insert(args.end(), pack.begin(), pack.end());
        return args;
    };
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"restore", folder}, "Is a directory"},
        {{"restore", zero}, "Not a regular file"},
        {{"restore", hugeBackup}, "Too large"},
        {{"firmware", "inspect", folder}, "Is a directory"},
        {{"firmware", "inspect", zero}, "Not a regular file"},
        {{"firmware", "flash", folder, "--yes"}, "Is a directory"},
        {packing(folder), "Is a directory"},
        {packing(zero), "Not a regular file"},
        {packing(hugeImage), "Too large"},
        {{"macro", "file", "show", zero}, "Not a regular file"},
        {{"macro", "file", "import", zero, "--into", Path("m.vmf")}, "Not a regular file"},
        {{"macro", "device", "upload", folder, "--yes"}, "Is a directory"},
        {{"profile", "import", zero, "Zero"}, "could not be read"},
        {{"profile", "import", folder, "Folder"}, "could not be read"},
    };
    // One snapshot before all cases and one after them, so a change made by any single case shows
    // in the final comparison.
    const std::string before = m_Sim.Control({"state"}).out;
    for (const Case& c : cases) {
        const CommandResult r = Ctl(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args[0] << " " << c.args[1] << " " << c.args[2];
        // Only a substring of standard error is required, so the message may carry the path or a
        // program prefix around it.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    EXPECT_EQ(m_Sim.Control({"state"}).out, before);
    // Zero is the name given to the /dev/zero import; a refused import must not add it to the
    // profile list.
    EXPECT_EQ(Ctl({"profile", "list"}).out.find("Zero"), std::string::npos);
    // Neither pack nor macro import may leave its output file behind when its input is refused.
    EXPECT_FALSE(fs::exists(Path("o.quf")));
    EXPECT_FALSE(fs::exists(Path("m.vmf")));
}

TEST_F(VarnelctlFilesTest, FileNamesThatAreNotTextAreWrittenAndReadButMakeNoProfileName) {
    const std::string latin1 = Path("caf\xE9.VPD");  // "café" in Latin-1: not UTF-8
    // Export writes to a path whose name holds a byte that is not valid UTF-8.
    const CommandResult exported = Ctl({"profile", "export", latin1});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // 2313 bytes is the same size the keymap tests expect of a saved profile, so the odd name did
    // not change what was written.
    EXPECT_EQ(fs::file_size(latin1), 2313u);

    const CommandResult named = Ctl({"profile", "import", latin1, "Cafe"});
    EXPECT_EQ(named.exitCode, 0) << named.err;
    const CommandResult unnamed = Ctl({"profile", "import", latin1});
    EXPECT_EQ(unnamed.exitCode, 1) << "a name that is not text makes no profile name";
    EXPECT_NE(unnamed.err.find("varnelctl: "), std::string::npos) << unnamed.err;
    // The search is case-sensitive, so Cafe from the named import does not match; only a name made
    // from the file name's bytes would.
    EXPECT_EQ(Ctl({"profile", "list"}).out.find("caf"), std::string::npos);
}

}  // namespace
}  // namespace varnel::e2e
