// Whether an update file fits the attached keypad, in its application and in its boot loader.
#include "firmware_file_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "device_test_fixture.h"
#include "fake_flash.h"
#include "firmware_file.h"
#include "little_endian.h"
#include "lumo_api_library.h"

namespace varnel::testing {
namespace {

using program::FirmwareFileVerdict;

// Every report is answered by the fake flash, and Keypad().writes records what each check sent to
// the keypad.
class FirmwareFileCheckTest : public DeviceTest {
  protected:
    FirmwareFileCheckTest() {
        RespondWith([this](const Report& request) { return m_Flash.Respond(request); });
    }

    // The data block names the keypad at `at` (0 or 2044) as product, then vendor identifier.
    void RunBootLoaderNaming(uint32_t at, uint16_t productId) {
        // Gives the device the boot loader's interfaces, so the check finds the keypad in its boot
        // loader.
        Keypad().interfaces = BootLoaderInterfaces();
        // The block starts at 0x1F000 in area 3. For `at` = 2044, the product identifier goes to
        // 0x1F7FC and the vendor identifier to 0x1F7FE, both as 16-bit little-endian values.
        uint8_t* block = m_Flash.Area(3).data() + 0x1F000 + at;
        WriteLe16(block, productId);
        WriteLe16(block + 2, 0x1C6C);
    }

    FirmwareFileVerdict Check(const std::vector<uint8_t>& file) {
        return program::CheckFirmwareBytesFit(m_Api, file).verdict;
    }

    FakeFlash m_Flash;
    CLumoAPILibrary m_Api;
};

// Both files hold the same 100-byte image and differ only in their product identifier.
const std::vector<uint8_t> kForThisKeypad =
    PackFirmwareFile(std::vector<uint8_t>(100, 1), {kAppVid, kAppPid});
const std::vector<uint8_t> kForAnother =
    PackFirmwareFile(std::vector<uint8_t>(100, 1), {kAppVid, 0xC009});

TEST_F(FirmwareFileCheckTest, WhileTheApplicationRunsTheFilesIdentityMustBePresent) {
    EXPECT_EQ(Check(kForThisKeypad), FirmwareFileVerdict::Fits);
    EXPECT_EQ(Check(kForAnother), FirmwareFileVerdict::OtherKeypad);
}

TEST_F(FirmwareFileCheckTest, InTheBootLoaderTheDataBlockMustNameTheFilesKeypad) {
    struct Case {
        uint32_t at;
        uint16_t productId;
        FirmwareFileVerdict verdict;
    };
    const Case cases[] = {
        {0, kAppPid, FirmwareFileVerdict::Fits},
        {2044, kAppPid, FirmwareFileVerdict::Fits},
        {0, 0xC009, FirmwareFileVerdict::OtherKeypad},
    };
    for (const Case& c : cases) {
        // Area 3 is reset to 0x20000 bytes of 0xFF before each case, so the naming from the
        // previous case does not linger.
        m_Flash.Area(3).assign(0x20000, 0xFF);
        RunBootLoaderNaming(c.at, c.productId);
        const program::FirmwareFileCheck check =
            program::CheckFirmwareBytesFit(m_Api, kForThisKeypad);
        EXPECT_EQ(check.verdict, c.verdict) << c.at << " " << c.productId;
        // Every case reports the keypad as being in its boot loader, whatever the verdict.
        EXPECT_TRUE(check.keypadInBootLoader);
    }
}

TEST_F(FirmwareFileCheckTest, DamagedAndOversizedFilesAreRefusedWithoutAskingTheKeypad) {
    std::vector<uint8_t> noTag = kForThisKeypad;
    // Flipping bit 0x20 of byte 3 is enough for the file to no longer count as an update file.
    noTag[3] ^= 0x20;
    // 511 bytes, one short of the 512 bytes that the huge-file case shows are not counted in
    // imageSize.
    const std::vector<uint8_t> shortened(kForThisKeypad.begin(), kForThisKeypad.begin() + 511);
    const std::vector<uint8_t> oversized =
        PackFirmwareFile(std::vector<uint8_t>(0x1F001, 0), {kAppVid, kAppPid});
    EXPECT_EQ(Check(noTag), FirmwareFileVerdict::NotAnUpdateFile);
    EXPECT_EQ(Check(shortened), FirmwareFileVerdict::NotAnUpdateFile);
    EXPECT_EQ(Check({}), FirmwareFileVerdict::NotAnUpdateFile);
    EXPECT_EQ(Check(oversized), FirmwareFileVerdict::TooLarge);
    EXPECT_EQ(Check(PackFirmwareFile({}, {kAppVid, kAppPid})), FirmwareFileVerdict::EmptyImage);
    // None of these files caused a single report to be sent to the keypad.
    EXPECT_TRUE(Keypad().writes.empty());
}

TEST_F(FirmwareFileCheckTest, AFileThatCannotBeReadSaysWhyAndAHugeOneIsNotRead) {
    const std::string folder = ::testing::TempDir();
    // The process id in the name keeps runs started at the same time from sharing one file.
    const std::string huge = folder + "huge-" + std::to_string(::getpid()) + ".quf";
    std::ofstream(huge, std::ios::binary).close();
    // Sets the size to 1 GiB without writing any data.
    std::filesystem::resize_file(huge, 1u << 30);  // sparse: no disk, and never read
    struct Case {
        std::string path;
        FirmwareFileVerdict verdict;
        std::string error;
    };
    // Each unreadable path gives its own error text; the huge file gives TooLarge with no error.
    const Case cases[] = {
        {"/nonexistent/firmware.quf", FirmwareFileVerdict::Unreadable, "No such file or directory"},
        {folder, FirmwareFileVerdict::Unreadable, "Is a directory"},
        {"/dev/zero", FirmwareFileVerdict::Unreadable, "Not a regular file"},
        {huge, FirmwareFileVerdict::TooLarge, ""},
    };
    for (const Case& c : cases) {
        const program::FirmwareFileCheck check = program::CheckFirmwareFileFits(m_Api, c.path);
        EXPECT_EQ(check.verdict, c.verdict) << c.path;
        EXPECT_EQ(check.error, c.error) << c.path;
    }
    // imageSize is the file size less 512, and it is known without reading the file.
    EXPECT_EQ(program::CheckFirmwareFileFits(m_Api, huge).imageSize, (1u << 30) - 512);
    std::filesystem::remove(huge);
    EXPECT_TRUE(Keypad().writes.empty());
}

}  // namespace
}  // namespace varnel::testing
