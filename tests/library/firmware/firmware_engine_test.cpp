// The firmware update through the API object against a fake keypad: the boot-loader refresh
// while the application runs, and the verified programming of the application flash while the
// boot loader runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <numeric>

#include "device_test_fixture.h"
#include "fake_flash.h"
#include "firmware_buffers.h"
#include "firmware_file.h"
#include "ldrom_images.h"
#include "little_endian.h"
#include "lumo_api_library.h"
#include "progress_recorder.h"
#include "text_encoding.h"

namespace varnel::testing {
namespace {

// Exercises the API object's firmware paths against a fake flash: the boot-loader refresh while
// the application runs, and the erase, program and verify of the application flash while the boot
// loader runs. Every report goes through Respond into FakeFlash, which holds area 1 (boot loader),
// area 2 (application) and area 3 (data block) and counts writes and erases per area. The built-in
// boot-loader images are swapped for generated ones for each test. The destructor restores them
// and also releases the firmware buffers and removes the temporary update file. Pattern makes
// those deterministic images from a seed.
std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
    std::vector<uint8_t> bytes(size);
    // Bytes step by 7 modulo 256 from the seed; 7 is odd, so the pattern only repeats every 256
    // bytes.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

// Generated images of the product sizes; no product image is ever used in tests.
std::map<uint16_t, std::vector<uint8_t>> GeneratedLdroms() {
    // Keyed by resource number; LdromResourceFor maps a product identifier onto one of these keys.
    return {{1002, Pattern(4040, 1)}, {1003, Pattern(3920, 2)}, {1004, Pattern(3884, 3)}};
}

class FirmwareEngineTest : public DeviceTest {
  protected:
    FirmwareEngineTest() {
        m_Api.SetDeviceId(kAppVid, kAppPid);
        // Every report reaches Respond, which may refuse a boot-loader write before passing
        // everything else to FakeFlash.
        RespondWith([this](const Report& request) { return Respond(request); });
        ReplaceLdromImagesForTesting(GeneratedLdroms());
    }
    ~FirmwareEngineTest() override {
        // Restoring the image set and freeing the global buffers keeps one test's images and file
        // data from reaching the next.
        ReplaceLdromImagesForTesting({});
        ReleaseFirmwareBuffers();
        std::filesystem::remove(m_strFile);
    }

    std::vector<Report> Respond(const Report& request) {
        // While m_bBootLoaderFlashStuck is set, an 0xF2 write to area 1 (report position 3) gets a
        // reply with status 0. Every other request goes on to FakeFlash.
        if (request[1] == 0xF2 && request[3] == 1 && m_bBootLoaderFlashStuck) {
            Report refused{};
            refused[1] = 0xF2;
            return {refused};
        }
        return m_Flash.Respond(request);
    }

    void RunBootLoader() { Keypad().interfaces = BootLoaderInterfaces(); }

    // The keypad's data block names it as product, then vendor identifier, at `at`.
    void PutBootDataIdentity(uint32_t at, uint16_t vendorId, uint16_t productId) {
        // The data block lies at 0x1F000 in area 3 and holds the identity as two little-endian
        // words, product first.
        uint8_t* block = m_Flash.Area(3).data() + 0x1F000 + at;
        WriteLe16(block, productId);
        WriteLe16(block + 2, vendorId);
    }

    std::u16string WriteUpdateFile(const std::vector<uint8_t>& image, FirmwareFileId id) {
        const std::vector<uint8_t> file = PackFirmwareFile(image, id);
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before its path is returned.
        std::ofstream(m_strFile, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()),
                   static_cast<std::streamsize>(file.size()));
        return Utf8ToUtf16(m_strFile);
    }

    std::vector<uint8_t> ApplicationFlash(size_t size) {
        return {m_Flash.Area(2).begin(), m_Flash.Area(2).begin() + static_cast<long>(size)};
    }

    bool Sent(uint8_t code, uint8_t argument) {
        for (const Report& r : Keypad().writes) {
            // Report positions 1 and 2 hold the request's code and argument.
            if (r[1] == code && r[2] == argument) return true;
        }
        return false;
    }

    FakeFlash m_Flash;
    CLumoAPILibrary m_Api;
    bool m_bBootLoaderFlashStuck = false;
    // The process identifier keeps test binaries running at the same time from sharing one file.
    std::string m_strFile = std::filesystem::temp_directory_path() /
                            ("varnel-firmware-" + std::to_string(::getpid()) + ".quf");
};

TEST(LdromResource, ChosenByTheHighFourBitsOfTheProductIdentifier) {
    const std::pair<uint16_t, uint16_t> cases[] = {
        {0xC008, 1003}, {0xC000, 1003}, {0xB123, 1004}, {0xBFFF, 1004},
        {0x0000, 1002}, {0xA008, 1002}, {0xD008, 1002}, {0xF000, 1002},
    };
    for (const auto& [productId, resource] : cases) {
        EXPECT_EQ(LdromResourceFor(productId), resource) << std::hex << productId;
    }
}

TEST_F(FirmwareEngineTest, ABootLoaderEqualToTheBuiltInImageIsNotWritten) {
    const std::vector<uint8_t> image = GeneratedLdroms()[1003];
    // Area 1 already holds the 1003 image that this identity selects. Neither a write nor the
    // erase request (0xF1, 1) should follow.
    std::copy(image.begin(), image.end(), m_Flash.Area(1).begin());
    EXPECT_TRUE(m_Api.UpdateLdrom());
    EXPECT_EQ(m_Flash.areaWrites[1], 0);
    EXPECT_FALSE(Sent(0xF1, 1));
}

TEST_F(FirmwareEngineTest, ADifferentBootLoaderIsErasedWrittenAndVerified) {
    EXPECT_TRUE(m_Api.UpdateLdrom());
    const std::vector<uint8_t> image = GeneratedLdroms()[1003];
    EXPECT_TRUE(std::equal(image.begin(), image.end(), m_Flash.Area(1).begin()));
    // One write per 56-byte chunk, rounded up: (3920 + 55) / 56 = 70.
    EXPECT_EQ(m_Flash.areaWrites[1], (3920 + 55) / 56);
    EXPECT_EQ(m_Pauses, std::vector<unsigned>{80});
}

TEST_F(FirmwareEngineTest, ABootLoaderThatNeverVerifiesGivesUpAfterSixRefreshesAndStaysPut) {
    m_bBootLoaderFlashStuck = true;
    EXPECT_FALSE(m_Api.UpdateLdrom());
    // Each refresh attempt pauses 80 ms, so six pauses show six attempts before UpdateLdrom gives
    // up.
    EXPECT_EQ(m_Pauses, std::vector<unsigned>(6, 80));
    // Without a verified boot loader the restart request 0xF4, 0x01 is never sent.
    EXPECT_FALSE(Sent(0xF4, 0x01));
}

TEST_F(FirmwareEngineTest, ABootLoaderThatCannotBeReadIsNeverErased) {
    RespondWith([this](const Report& request) {
        // Only reads of area 1 go unanswered; everything else still reaches the fake flash.
        const bool bootLoaderRead = request[1] == 0xF3 && request[3] == 1;
        return bootLoaderRead ? std::vector<Report>{} : m_Flash.Respond(request);
    });
    EXPECT_FALSE(m_Api.UpdateLdrom());
    EXPECT_FALSE(Sent(0xF1, 1));
    EXPECT_EQ(m_Flash.areaWrites[1], 0);
}

TEST_F(FirmwareEngineTest, WithoutBuiltInImagesTheKeypadKeepsItsBootLoader) {
    ReplaceLdromImagesForTesting({{1, {0}}});  // a set that holds none of the three
    EXPECT_TRUE(m_Api.UpdateLdrom());
    EXPECT_EQ(m_Flash.areaWrites[1], 0);
    EXPECT_FALSE(Sent(0xF1, 1));
    ASSERT_EQ(m_Host.messages.size(), 1u);
    // The host is told exactly once that no image applies.
    EXPECT_NE(m_Host.messages[0].find("keeps its own boot loader"), std::string::npos);
}

TEST_F(FirmwareEngineTest,
       LoadingAFileWhileTheApplicationRunsRefreshesAndRestartsIntoTheBootLoader) {
    // The identity is cleared, so the identity afterwards has to come from the file.
    m_Api.SetDeviceId(0, 0);
    m_Api.LoadFirmwareFile(WriteUpdateFile(Pattern(100, 9), {kAppVid, kAppPid}).c_str());
    EXPECT_EQ(m_Api.m_usFileVID, kAppVid);
    EXPECT_EQ(m_Api.m_usDevPID, kAppPid);
    // Loading refreshes the boot loader, and its last report is the restart into the boot loader.
    EXPECT_GT(m_Flash.areaWrites[1], 0);
    ASSERT_FALSE(Keypad().writes.empty());
    EXPECT_EQ(Keypad().writes.back()[1], 0xF4);
    EXPECT_EQ(Keypad().writes.back()[2], 0x01);
}

TEST_F(FirmwareEngineTest, ExportWritesTheBuiltInImageAndNothingForAMissingOne) {
    const std::string path = m_strFile + ".ldrom";
    m_Api.ExportLdromResource(u"LDROM", 1004, Utf8ToUtf16(path).c_str());
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> written{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(written, GeneratedLdroms()[1004]);
    std::filesystem::remove(path);

    // 1005 is not in the generated set and OTHER is not the LDROM type, so neither call creates a
    // file.
    m_Api.ExportLdromResource(u"LDROM", 1005, Utf8ToUtf16(path).c_str());
    m_Api.ExportLdromResource(u"OTHER", 1004, Utf8ToUtf16(path).c_str());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(FirmwareEngineTest, InTheBootLoaderTheIdentityChangesOnlyWhenTheDataBlockConfirmsIt) {
    struct Case {
        const char* what;
        uint32_t at;
        uint16_t productId;
        bool confirmed;
    };
    const Case cases[] = {
        {"at the head", 0, 0xC00A, true},
        {"at the end of the first half", 2044, 0xC00A, true},
        {"another keypad", 0, 0xC00B, false},
        {"nothing", 8, 0xC00A, false},
    };
    for (const Case& c : cases) {
        // The block is reset to 0xFF each round, so an identity from an earlier case cannot be
        // found again.
        m_Flash.Area(3).assign(0x20000, 0xFF);
        PutBootDataIdentity(c.at, kAppVid, c.productId);
        RunBootLoader();
        m_Api.SetDeviceId(kAppVid, kAppPid);
        m_Api.LoadFirmwareFile(WriteUpdateFile(Pattern(10, 1), {kAppVid, 0xC00A}).c_str());
        // The file names 0xC00A. The device identity moves to it only when the data block holds
        // the same pair.
        EXPECT_EQ(m_Api.m_usDevPID, c.confirmed ? 0xC00A : kAppPid) << c.what;
        // No boot-loader refresh is made while the boot loader itself runs.
        EXPECT_EQ(m_Flash.areaWrites[1], 0) << c.what;
    }
}

TEST_F(FirmwareEngineTest, AFiftySevenByteImageIsProgrammedInTwoChunksWithProgress) {
    RunBootLoader();
    ProgressRecorder progress;
    m_Api.SetProgressWindow(&progress);
    const std::vector<uint8_t> image = Pattern(57, 3);
    EXPECT_TRUE(m_Api.ProgramAprom(image.data(), 57));
    // Progress goes per chunk: 56 of 57 bytes gives 5600 / 57 = 98 in integer arithmetic, then
    // 100.
    EXPECT_EQ(progress.percents, (std::vector<int>{98, 100}));
    EXPECT_EQ(m_Flash.areaWrites[2], 2);
    EXPECT_EQ(ApplicationFlash(57), image);
    EXPECT_EQ(m_Flash.applicationErases,
              (std::vector<std::pair<uint32_t, uint32_t>>{{0, 0x10000}}));
    // The erase pause follows the formula checked below: (0x10000 / 2048 + 1) * 40 = 33 * 40 =
    // 1320.
    EXPECT_EQ(m_Pauses, (std::vector<unsigned>{1320, 400}));
}

TEST_F(FirmwareEngineTest, AnImageBeyondTheFirst64KiBHasTheRestErasedToo) {
    RunBootLoader();
    std::fill(m_Flash.Area(2).begin(), m_Flash.Area(2).end(), 0x00);  // an earlier firmware
    const std::vector<uint8_t> image = Pattern(0x1F000, 5);
    EXPECT_TRUE(m_Api.ProgramAprom(image.data(), 0x1F000));
    EXPECT_EQ(m_Flash.applicationErases,
              (std::vector<std::pair<uint32_t, uint32_t>>{{0, 0x10000}, {0x10000, 0xF000}}));
    EXPECT_EQ(ApplicationFlash(0x1F000), image);
}

TEST_F(FirmwareEngineTest, AFailedVerificationStopsProgrammingWithBothMessages) {
    RunBootLoader();
    // The corruption hits the second chunk, which starts at address 56.
    m_Flash.corruptWriteAt = [](int area, uint32_t address) { return area == 2 && address == 56; };
    const std::vector<uint8_t> image = Pattern(200, 3);
    EXPECT_FALSE(m_Api.ProgramAprom(image.data(), 200));
    EXPECT_EQ(m_Host.messages,
              (std::vector<std::string>{"Write Verifyed Failed!", "Error Update(56/200)!"}));
    // Programming stops at the failing chunk, and the message gives its offset over the total.
    EXPECT_EQ(m_Flash.areaWrites[2], 2);
}

TEST_F(FirmwareEngineTest, WriteApromProgramsTheLoadedFileAndReleasesIt) {
    PutBootDataIdentity(0, kAppVid, kAppPid);
    RunBootLoader();
    const std::vector<uint8_t> image = Pattern(3000, 11);
    m_Api.LoadFirmwareFile(WriteUpdateFile(image, {kAppVid, kAppPid}).c_str());
    EXPECT_TRUE(m_Api.WriteAprom());
    EXPECT_EQ(ApplicationFlash(3000), image);
    // The global file buffer is released after programming, so a second WriteAprom has nothing to
    // program.
    EXPECT_TRUE(g_FileBuff.empty());
    EXPECT_FALSE(m_Api.WriteAprom()) << "the file was consumed";
}

TEST_F(FirmwareEngineTest, AFileForAnotherKeypadIsRefusedBeforeAnythingIsErased) {
    RunBootLoader();
    m_Api.LoadFirmwareFile(WriteUpdateFile(Pattern(300, 1), {kAppVid, 0xC009}).c_str());
    EXPECT_FALSE(m_Api.WriteAprom());
    // The message names the identifiers the file carries, and the refusal comes before any erase.
    EXPECT_EQ(m_Host.messages,
              std::vector<std::string>{"ret DecFirmware Update File Error(0x1C6C,0xC009)"});
    EXPECT_TRUE(m_Flash.applicationErases.empty());
    EXPECT_EQ(m_Flash.areaWrites[2], 0);
}

TEST_F(FirmwareEngineTest, AnEmptyImageIsRefusedBeforeAnythingIsErased) {
    PutBootDataIdentity(0, kAppVid, kAppPid);
    RunBootLoader();
    const std::vector<uint8_t> running = Pattern(3000, 4);
    std::copy(running.begin(), running.end(), m_Flash.Area(2).begin());
    const uint8_t none = 0;
    // A zero size is refused even with a valid pointer.
    EXPECT_FALSE(m_Api.ProgramAprom(&none, 0));
    m_Api.LoadFirmwareFile(WriteUpdateFile({}, {kAppVid, kAppPid}).c_str());
    EXPECT_FALSE(m_Api.WriteAprom()) << "a file that is only a header";
    EXPECT_TRUE(m_Flash.applicationErases.empty());
    EXPECT_EQ(m_Flash.areaWrites[2], 0);
    EXPECT_EQ(ApplicationFlash(3000), running);
}

TEST_F(FirmwareEngineTest, ApplicationErasesThatWrapOrRunPastTheFlashAreNeverSent) {
    RunBootLoader();
    // Each of these would either wrap around or reach past the 0x1F000-byte application flash.
    const std::pair<const char*, std::function<int()>> refused[] = {
        {"an end below the start", [&] { return m_Api.EraseApromRange(0x10000, 0x800); }},
        {"an end past the flash", [&] { return m_Api.EraseApromRange(0x10000, 0x1F800); }},
        {"a size past the flash", [&] { return m_Api.EraseApromSize(0x1F001); }},
        {"the largest size", [&] { return m_Api.EraseApromSize(0xFFFFFFFF); }},
    };
    for (const auto& [what, erase] : refused) EXPECT_EQ(erase(), 0) << what;
    EXPECT_TRUE(Keypad().writes.empty());
    EXPECT_TRUE(m_Pauses.empty()) << "no pause for an erase that was not sent";

    // An end exactly at 0x1F000 is accepted.
    EXPECT_EQ(m_Api.EraseApromRange(0x10000, 0x1F000), 1) << "the flash up to its end";
    EXPECT_EQ(m_Flash.applicationErases,
              (std::vector<std::pair<uint32_t, uint32_t>>{{0x10000, 0xF000}}));
    // The erase pause is 40 ms per 2048 bytes, in integer division, plus one: 0xF000 / 2048 = 30,
    // so (30 + 1) * 40 = 1240.
    EXPECT_EQ(m_Pauses, std::vector<unsigned>{(0xF000 / 2048 + 1) * 40});
}

TEST_F(FirmwareEngineTest, DecFirmwareKeepsTheImageLimits) {
    // 126976 is 0x1F000, the size of the whole application flash and the largest image accepted.
    const std::vector<uint8_t> largest = PackFirmwareFile(Pattern(126976, 1), {kAppVid, kAppPid});
    EXPECT_TRUE(m_Api.DecFirmware(largest.data(), static_cast<uint32_t>(largest.size())));
    EXPECT_EQ(g_APRomSize, 126976u);
    const std::vector<uint8_t> over = PackFirmwareFile(Pattern(126977, 1), {kAppVid, kAppPid});
    EXPECT_FALSE(m_Api.DecFirmware(over.data(), static_cast<uint32_t>(over.size())));
    const std::vector<uint8_t> header = PackFirmwareFile({}, {kAppVid, kAppPid});
    // 512 bytes is exactly the header, and the failed decode leaves g_APRomSize at 0.
    EXPECT_FALSE(m_Api.DecFirmware(header.data(), 512)) << "a header without an image";
    EXPECT_EQ(g_APRomSize, 0u);
    // One byte short of a full header.
    EXPECT_FALSE(m_Api.DecFirmware(header.data(), 511));
}

}  // namespace
}  // namespace varnel::testing
