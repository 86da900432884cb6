// Firmware updates with varnelctl against a running keypad simulator: the whole cycle, an update
// cut short by unplugging and completed by running it again, a failed verification, and files
// refused before the keypad is touched.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "process_runner.h"

namespace varnel::e2e {
namespace {

namespace fs = std::filesystem;

class VarnelctlFirmwareTest : public ::testing::Test {
  protected:
    VarnelctlFirmwareTest() {
        m_Folder = fs::temp_directory_path() /
                   ("varnelctl-firmware-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_Folder);
    }
    ~VarnelctlFirmwareTest() override { fs::remove_all(m_Folder); }
    void SetUp() override { ASSERT_TRUE(m_Sim.Ready()) << "simulator did not start"; }

    // Uses RunVarnelctl, not RunVarnelctlIn; only the files named in args are kept in m_Folder.
    CommandResult Ctl(const std::vector<std::string>& args) { return RunVarnelctl(m_Sim, args); }
    std::string Path(const std::string& name) const { return (m_Folder / name).string(); }

    // An application image of `size` bytes that the simulated keypad reports as `version`,
    // packed into an update file for `productId`.
    std::string UpdateFile(const std::string& name, size_t size, std::vector<char> version,
                           const std::string& productId = "C008") {
        std::string image(size, '\0');
        // Each byte is i * 13 + 5 taken modulo 256, for example 5, 18, 31, and at i = 20 the value
        // 265 gives 9, so neighbouring bytes differ and a misplaced or changed byte shows in
        // verification.
        for (size_t i = 0; i < size; ++i) image[i] = static_cast<char>(i * 13 + 5);
        // Puts the marker and the version bytes at offset 64, where the simulated keypad finds the
        // version it reports: {1, 2, 5} is reported as 1.25. Replacing 11 bytes keeps the size
        // only for a three-byte version, and size must be at least 64.
        image.replace(64, 11, "VARNELFW" + std::string(version.begin(), version.end()));
        std::ofstream(Path(name + ".bin"), std::ios::binary) << image;
        const CommandResult pack = Ctl({"firmware", "pack", Path(name + ".bin"), "--vid", "1C6C",
                                        "--pid", productId, "-o", Path(name + ".quf")});
        // EXPECT rather than ASSERT, since gtest's fatal assertions only work in functions
        // returning void; a failed pack still returns the path.
        EXPECT_EQ(pack.exitCode, 0) << pack.err;
        return Path(name + ".quf");
    }

    std::string State() { return m_Sim.Control({"state"}).out; }

    void WaitForBootLoader() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Polls every 20 ms for up to 10 seconds until list prints the boot loader as its only
        // line.
        while (Ctl({"list"}).out != "060B:2320  boot loader\n") {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no boot loader";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    SimulatorProcess m_Sim;
    fs::path m_Folder;
};

TEST_F(VarnelctlFirmwareTest, AnUpdateEndsWithTheKeypadRunningTheNewVersion) {
    const std::string file = UpdateFile("v125", 3000, {1, 2, 5});
    const CommandResult inspect = Ctl({"firmware", "inspect", file});
    // Inspect reports the file's target keypad, the image's 3000 bytes and whether the image fits.
    EXPECT_NE(inspect.out.find("Keypad:   1C6C:C008\nImage:    3000 bytes\nFits:     yes"),
              std::string::npos)
        << inspect.out;

    // --yes skips the confirmation, which the test has no terminal to answer.
    const CommandResult flash = Ctl({"firmware", "flash", file, "--yes"});
    ASSERT_EQ(flash.exitCode, 0) << flash.err;
    EXPECT_EQ(flash.out, "Firmware updated; the keypad runs version 1.25.\n");
    EXPECT_NE(flash.err.find("100%"), std::string::npos) << "progress is shown";
    // The version bytes [1,2,5] written into the image read back as firmware 1.25, in application
    // mode.
    EXPECT_EQ(Ctl({"--json", "info"}).out,
              R"({"mode":"application","identity":"1C6C:C008","firmware":"1.25",)"
              R"("firmware_bytes":[1,2,5],"step":1})"
              "\n");
}

TEST_F(VarnelctlFirmwareTest, AnUpdateCutShortByUnpluggingIsCompletedByRunningItAgain) {
    const std::string file = UpdateFile("v200", 6000, {2, 0, 0});
    // After this raw command the keypad is awaited as a boot loader, so the flash below starts in
    // boot-loader mode.
    ASSERT_EQ(Ctl({"raw", "command", "F4", "01"}).exitCode, 0);
    WaitForBootLoader();
    // The three reads of the data block take 222 reports; programming starts after them.
    ASSERT_EQ(m_Sim.Control({"fault", "unplug-after:260"}).exitCode, 0);
    // 38 reports into programming (260 minus 222) the simulator unplugs, so the update is cut
    // short mid-write.
    const CommandResult cut = Ctl({"firmware", "flash", file, "--yes"});
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_NE(cut.err.find("Error Update("), std::string::npos) << cut.err;
    EXPECT_NE(cut.err.find("Run firmware flash again"), std::string::npos) << cut.err;

    // Plugged back in, the keypad is still in the boot loader, as the next check confirms, and
    // flashing the same file again completes the update.
    ASSERT_EQ(m_Sim.Control({"plug"}).exitCode, 0);
    EXPECT_NE(State().find("mode: boot-loader"), std::string::npos);
    const CommandResult again = Ctl({"firmware", "flash", file, "--yes"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out, "Firmware updated; the keypad runs version 2.00.\n");
}

TEST_F(VarnelctlFirmwareTest, AFailedVerificationShowsBothMessagesAndStops) {
    const std::string file = UpdateFile("v110", 3000, {1, 1, 0});
    ASSERT_EQ(Ctl({"raw", "command", "F4", "01"}).exitCode, 0);
    WaitForBootLoader();
    // The fault makes verification fail; the flash must report it and stop there.
    ASSERT_EQ(m_Sim.Control({"fault", "verify-mismatch:3"}).exitCode, 0);
    const CommandResult r = Ctl({"firmware", "flash", file, "--yes"});
    EXPECT_EQ(r.exitCode, 1);
    const size_t verify = r.err.find("Write Verifyed Failed!");
    const size_t update = r.err.find("Error Update(112/3000)!");
    ASSERT_NE(verify, std::string::npos) << r.err;
    ASSERT_NE(update, std::string::npos) << r.err;
    // The verification message must come before the update error in standard error.
    EXPECT_LT(verify, update);
    // After the failed update the keypad is still in the boot loader.
    EXPECT_NE(State().find("mode: boot-loader"), std::string::npos);
}

TEST_F(VarnelctlFirmwareTest, FilesThatDoNotFitAreRefusedBeforeTheKeypadIsTouched) {
    // Packed for product C009, so its header names a keypad other than the simulated C008.
    const std::string other = UpdateFile("other", 3000, {9, 9, 9}, "C009");
    std::ofstream(Path("plain.bin"), std::ios::binary) << std::string(2000, 'x');
    // The first 512 bytes of other's update file followed by 0x1F001 zero bytes: the image is one
    // byte over the 126976-byte flash, and the expected message shows the size is what gets
    // reported for this file.
    std::string large(512 + 0x1F001, '\0');
    std::ifstream(other, std::ios::binary).read(large.data(), 512);
    std::ofstream(Path("large.quf"), std::ios::binary) << large;
    // An update file that is only a header: the keypad's header, no image.
    const std::string full = UpdateFile("full", 3000, {1, 0, 0});
    std::string header(512, '\0');
    std::ifstream(full, std::ios::binary).read(header.data(), 512);
    std::ofstream(Path("header.quf"), std::ios::binary) << header;
    // Snapshot taken after the helpers have packed their files, so only the refusals below are
    // compared.
    const std::string before = State();

    struct Case {
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {other, "meant for keypad 1C6C:C009"},
        {Path("plain.bin"), "not a keypad update file"},
        {Path("large.quf"), "larger than the keypad's 126976-byte application flash"},
        {Path("missing.quf"), "Cannot read"},
        {Path("header.quf"), "holds no application image"},
    };
    // Both flash and inspect must refuse each file; inspect's message may be on either stream, so
    // both are searched.
    for (const Case& c : cases) {
        const CommandResult r = Ctl({"firmware", "flash", c.file, "--yes"});
        EXPECT_EQ(r.exitCode, 1) << c.file;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        const CommandResult inspect = Ctl({"firmware", "inspect", c.file});
        EXPECT_EQ(inspect.exitCode, 1) << c.file;
        EXPECT_NE((inspect.out + inspect.err).find(c.message), std::string::npos)
            << inspect.out << inspect.err;
    }
    // An empty image must be refused by pack without creating the output file.
    std::ofstream(Path("empty.bin"), std::ios::binary).close();
    const CommandResult emptyPack = Ctl({"firmware", "pack", Path("empty.bin"), "--vid", "1C6C",
                                         "--pid", "C008", "-o", Path("empty.quf")});
    EXPECT_EQ(emptyPack.exitCode, 1);
    EXPECT_NE(emptyPack.err.find("is empty"), std::string::npos) << emptyPack.err;
    EXPECT_FALSE(fs::exists(Path("empty.quf")));
    EXPECT_EQ(State(), before);
    // Without --yes, the mismatched file is still refused with exit 1.
    EXPECT_EQ(Ctl({"firmware", "flash", other}).exitCode, 1);
    // Usage errors, an unknown subcommand or a malformed --vid, exit with 2, while refused files
    // exit with 1.
    EXPECT_EQ(Ctl({"firmware", "frobnicate"}).exitCode, 2);
    EXPECT_EQ(Ctl({"firmware", "pack", Path("plain.bin"), "--vid", "XYZ", "--pid", "1", "-o",
                   Path("x.quf")})
                  .exitCode,
              2);
}

}  // namespace
}  // namespace varnel::e2e
