// Uploading the device macro list into the keypad's macro area and reading it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "device_image.h"
#include "device_test_fixture.h"
#include "fake_flash.h"
#include "little_endian.h"
#include "lumo_api_library.h"
#include "macro_lists.h"
#include "progress_recorder.h"

namespace varnel::testing {
namespace {

// Checks how a macro list is uploaded into the keypad's macro area, read back, erased, and how
// settings blocks are stored, all through a fake flash that answers every request report. The
// image is a 124-byte head, then 24 bytes per macro and 12 per cell. The first 4 bytes of the area
// hold the magic "KRAM". Everything after them goes in 56-byte chunks, and the magic is written
// last, so an upload that stops early leaves the area unmarked. The device macro list is shared by
// every test, so the fixture empties it before and after each one.
constexpr uint32_t kArea = 0x10000;

// Builds a macro whose cell i has delay i, so a cell's position can be checked after a read-back,
// for example cell 39 having delay 39. The name is copied up to the size of the header field.
DeviceMacro Macro(const char* name, size_t cells) {
    DeviceMacro macro;
    std::memcpy(macro.header.name, name, std::min(std::strlen(name), sizeof macro.header.name));
    macro.header.cellCount = static_cast<uint16_t>(cells);
    for (size_t i = 0; i < cells; ++i) {
        MacroCell cell;
        cell.code = 0x8001;
        cell.delay = static_cast<uint32_t>(i);
        cell.data[1] = static_cast<uint8_t>(4 + i % 20);
        macro.cells.push_back(cell);
    }
    return macro;
}

class DeviceTransferTest : public DeviceTest {
  protected:
    // Sends every request report to the fake flash, so uploads, reads and erases change its byte
    // area and counters.
    DeviceTransferTest() {
        m_Api.SetDeviceId(kAppVid, kAppPid);
        RespondWith([this](const Report& request) { return m_Flash.Respond(request); });
        DeviceMacros().clear();
    }
    ~DeviceTransferTest() override { DeviceMacros().clear(); }

    // Copies length bytes of the fake flash area, starting at offset at, into a string so that
    // byte runs compare and print in one expectation.
    std::string AreaText(uint32_t at, size_t length) {
        return std::string(m_Flash.Area().begin() + at, m_Flash.Area().begin() + at + length);
    }

    FakeFlash m_Flash;
    CLumoAPILibrary m_Api;
};

TEST_F(DeviceTransferTest, UploadWritesTheImageInChunksAndTheMagicLast) {
    DeviceMacros() = {Macro("one", 3), Macro("two", 40)};
    const std::vector<uint8_t> image = BuildDeviceImage(DeviceMacros());
    EXPECT_EQ(m_Api.WriteDeviceMacros(kArea, 0), 1);
    EXPECT_EQ(AreaText(kArea, image.size()), std::string(image.begin(), image.end()));
    ASSERT_FALSE(m_Flash.writeAddresses.empty());
    EXPECT_EQ(m_Flash.writeAddresses.front(), kArea + 4);
    EXPECT_EQ(m_Flash.writeAddresses.back(), kArea) << "magic last";
    // Number of 56-byte chunks needed for everything after the magic, rounded up. For the lists
    // "one" (3 cells) and "two" (40 cells) the image is 688 bytes, and (684 + 55) / 56 gives 13
    // chunks, plus one write for the magic.
    const size_t chunks = (image.size() - 4 + 55) / 56;
    EXPECT_EQ(m_Flash.writeAddresses.size(), chunks + 1);
}

TEST_F(DeviceTransferTest, EmptyListSendsNothing) {
    EXPECT_EQ(m_Api.WriteDeviceMacros(kArea, 0), 0);
    EXPECT_TRUE(Keypad().writes.empty());
}

TEST_F(DeviceTransferTest, ProgressIsSentOnlyWhenThePercentageChanges) {
    // 400 cells give 4948 bytes, and 4944 bytes after the magic need 89 chunks.
    DeviceMacros() = {Macro("big", 400)};  // 124 + 24 + 4800 bytes: 89 chunks
    ProgressRecorder progress;
    m_Api.SetProgressWindow(&progress);
    ASSERT_EQ(m_Api.WriteDeviceMacros(kArea, 0), 1);
    ASSERT_FALSE(progress.percents.empty());
    EXPECT_EQ(progress.percents.back(), 100);
    for (size_t i = 1; i < progress.percents.size(); ++i) {
        EXPECT_GT(progress.percents[i], progress.percents[i - 1]);
    }
    // The last percentage is kept between uploads: a new upload whose first percentage equals
    // it sends nothing for it. 160 bytes go in three chunks: 35, 70, 100.
    progress.percents.clear();
    // After the first chunk, 56 of the 160 bytes give 35 percent, which equals the preset value,
    // so no report is sent for it.
    m_Api.m_nProgress = 35;
    DeviceMacros() = {Macro("tiny", 1)};
    ASSERT_EQ(m_Api.WriteDeviceMacros(kArea, 0), 1);
    EXPECT_EQ(progress.percents, (std::vector<int>{70, 100}));
    // The recorder is local to this test, so the window is cleared before it goes out of scope.
    m_Api.SetProgressWindow(nullptr);
}

TEST_F(DeviceTransferTest, PlainUploadSendsNoProgress) {
    DeviceMacros() = {Macro("big", 100)};
    ProgressRecorder progress;
    m_Api.SetProgressWindow(&progress);
    EXPECT_EQ(m_Api.WriteDeviceMacrosPlain(kArea, 0), 1);
    EXPECT_TRUE(progress.percents.empty());
    m_Api.SetProgressWindow(nullptr);
}

TEST_F(DeviceTransferTest, AChunkThatKeepsFailingEndsTheWriteWithoutTheMagic) {
    DeviceMacros() = {Macro("big", 100)};
    // Refuses every write to the second chunk.
    m_Flash.refuseWriteAt = [](uint32_t address) { return address == kArea + 4 + 56; };
    EXPECT_EQ(m_Api.WriteDeviceMacros(kArea, 0), 0);
    // Retrying stops after four attempts at one chunk, and the write returns 0.
    EXPECT_EQ(m_Flash.writes, 1 + 4) << "the first chunk, then the second one four times";
    // The magic stays erased, so the partial image is not marked as valid.
    EXPECT_EQ(AreaText(kArea, 4), "\xFF\xFF\xFF\xFF");
}

TEST_F(DeviceTransferTest, AChunkRefusedOnceIsSentAgain) {
    DeviceMacros() = {Macro("m", 10)};
    bool refused = false;
    // Refuses only the first attempt at the first chunk, so the retry goes through and the upload
    // finishes with the magic in place.
    m_Flash.refuseWriteAt = [&refused](uint32_t address) {
        if (address != kArea + 4 || refused) return false;
        return refused = true;
    };
    EXPECT_EQ(m_Api.WriteDeviceMacros(kArea, 0), 1);
    EXPECT_EQ(AreaText(kArea, 4), "KRAM");
}

TEST_F(DeviceTransferTest, AKeypadUnpluggedDuringTheUploadEndsIt) {
    DeviceMacros() = {Macro("big", 300)};
    int writes = 0;
    RespondWith([this, &writes](const Report& request) {
        // Clearing the keypad's interfaces on the tenth report acts as an unplug. The upload must
        // then stop without sending an eleventh report.
        if (++writes == 10) Keypad().interfaces.clear();
        return m_Flash.Respond(request);
    });
    EXPECT_EQ(m_Api.WriteDeviceMacros(kArea, 0), 0);
    EXPECT_EQ(Keypad().writes.size(), 10u);
}

TEST_F(DeviceTransferTest, ReadBackGivesTheListThatWasWritten) {
    DeviceMacros() = {Macro("one", 3), Macro("two", 40)};
    ASSERT_EQ(m_Api.WriteDeviceMacros(kArea, 0), 1);
    DeviceMacros().clear();
    // The list is emptied first, so the two macros can only come from the read.
    EXPECT_EQ(m_Api.ReadDeviceMacros(kArea, 61440), 1);
    ASSERT_EQ(m_Api.GetDeviceMacroCount(), 2);
    EXPECT_EQ(std::string(m_Api.GetDeviceMacroInfo(1)), "two");
    ASSERT_EQ(m_Api.GetDeviceMacro(1)->cells.size(), 40u);
    EXPECT_EQ(uint32_t{m_Api.GetDeviceMacro(1)->cells[39].delay}, 39u);
    // The size is the 124-byte head plus 24 + 3 × 12 for "one" and 24 + 40 × 12 for "two", which
    // is 688 bytes.
    EXPECT_EQ(m_Api.GetDeviceImageSize(), 124u + 24 + 36 + 24 + 480);
}

TEST_F(DeviceTransferTest, AnErasedAreaReadsAsNoMacrosAndChangesNothing) {
    DeviceMacros() = {Macro("kept", 1)};
    EXPECT_EQ(m_Api.ReadDeviceMacros(kArea, 61440), 0);
    EXPECT_EQ(m_Api.GetDeviceMacroCount(), 1);
    // Without a valid magic, reading stops after the head, and the list is left as it was.
    EXPECT_EQ(m_Flash.reads, 3) << "only the 128-byte head: 56 + 56 + 16";
}

TEST_F(DeviceTransferTest, ReadingStopsBeforeAChunkAtOrBeyondTheLargestByteCount) {
    DeviceMacros() = {Macro("big", 200)};
    ASSERT_EQ(m_Api.WriteDeviceMacros(kArea, 0), 1);
    m_Flash.reads = 0;
    // With 112 as the largest byte count, the chunks at 0 and 56 are read. The chunk at 112 is not
    // read, because it is not below the limit.
    m_Api.ReadDeviceMacros(kArea, 112);
    EXPECT_EQ(m_Flash.reads, 3 + 2) << "head, then chunks at 0 and 56 only";
}

TEST_F(DeviceTransferTest, EraseOfTheDataAreaPausesPerStartedPage) {
    EXPECT_TRUE(m_Api.EraseDeviceArea(kArea, 2048));
    EXPECT_TRUE(m_Api.EraseDeviceArea(kArea, 2049));
    // The base fixture records each pause. A size of 2048 and a size of 2049 each pause 80.
    EXPECT_EQ(m_Pauses, (std::vector<unsigned>{80, 80}));
    EXPECT_TRUE(m_Api.EraseDeviceArea(kArea, 2047));
    EXPECT_EQ(m_Pauses.back(), 40u);
    ASSERT_EQ(m_Flash.erases.size(), 3u);
    // The erase is sent with the start and size exactly as given.
    EXPECT_EQ(m_Flash.erases[0], (std::pair<uint32_t, uint32_t>{kArea, 2048}));
}

TEST_F(DeviceTransferTest, DataAreaErasesThatWrapOrRunPastTheAreaAreNeverSent) {
    const std::pair<uint32_t, uint32_t> refused[] = {
        {kArea, 0xFFFFFFFF},   // would pause for 83,886 s
        {0x1F000, 0x1001},     // one byte past the end
        {0x20000, 1},          // starts at the end
        {0xFFFFF800, 0x1000},  // wraps to the start
    };
    // Each of these fails before anything reaches the keypad. The area ends at 0x20000, and
    // 0xFFFFF800 + 0x1000 wraps past 32 bits.
    for (const auto& [start, size] : refused) {
        EXPECT_FALSE(m_Api.EraseDeviceArea(start, size)) << std::hex << start << " " << size;
    }
    EXPECT_TRUE(Keypad().writes.empty());
    EXPECT_TRUE(m_Pauses.empty());

    // The last page ends exactly at 0x20000, so it is accepted.
    EXPECT_TRUE(m_Api.EraseDeviceArea(0x1F000, 0x1000)) << "the last page of the area";
    EXPECT_EQ(m_Flash.erases, (std::vector<std::pair<uint32_t, uint32_t>>{{0x1F000, 0x1000}}));
}

TEST_F(DeviceTransferTest, SettingsBlocksCarryTheIdentityWordAndTheData) {
    uint8_t data[232];
    for (int i = 0; i < 232; ++i) data[i] = static_cast<uint8_t>(i);
    m_Api.WriteSettingsBlock(2, data);
    // Block n is stored at (n + 250) × 512. For block 2 that is 129024.
    const uint32_t address = (2 + 250) * 512;
    // The block starts with the identity word, and the 232 data bytes follow at offset 4.
    EXPECT_EQ(ReadLe32(m_Flash.Area().data() + address), (0x1C6Cu << 16) | 0xC009u);
    EXPECT_EQ(m_Flash.Area()[address + 4 + 231], 231);
    // The first report sent carries 0xF6 as its command byte.
    EXPECT_EQ(Keypad().writes[0][1], 0xF6) << "announced first";
    EXPECT_EQ(m_Pauses, (std::vector<unsigned>{20, 50}));
    uint8_t back[232] = {};
    m_Api.ReadSettingsBlock(2, back);
    EXPECT_EQ(0, std::memcmp(back, data, 232));
}

}  // namespace
}  // namespace varnel::testing
