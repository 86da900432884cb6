// Keypad backups: the file format with its checks, and a backup restored into a fake keypad.
#include "keypad_backup.h"

#include <gtest/gtest.h>

#include <cstring>

#include "crc32.h"
#include "device_test_fixture.h"
#include "fake_flash.h"
#include "keypad_macro_area.h"
#include "lumo_api_library.h"
#include "macro_lists.h"
#include "scratch_recovery.h"

namespace varnel::testing {
namespace {

using namespace program;

// Copies the name without its terminator and gives cell i a delay of 10 + i and data[1] of 4 + i,
// so the cells of one macro differ.
DeviceMacro Macro(const char* name, int cells) {
    DeviceMacro macro;
    std::memcpy(macro.header.name, name, std::strlen(name));
    macro.header.cellCount = static_cast<uint16_t>(cells);
    for (int i = 0; i < cells; ++i) {
        MacroCell cell;
        cell.code = 0x8001;
        cell.delay = 10 + static_cast<uint32_t>(i);
        cell.data[1] = static_cast<uint8_t>(4 + i);
        macro.cells.push_back(cell);
    }
    return macro;
}

// One assigned key (14, with macro bit 1), step 5 and two macros of 2 and 7 cells, so the key map,
// the step and the macro list all carry non-default values.
KeypadBackup SomeBackup() {
    KeypadBackup backup;
    backup.keyMap = EmptyKeyMap();
    WorkingEntry entry = WorkingEntryFor(14);
    SetMacroBit(entry.data(), 1);
    UpsertEntry(backup.keyMap, entry);
    SwitchNumLockSync(backup.keyMap);
    backup.step = 5;
    backup.macros = {Macro("copy", 2), Macro("paste", 7)};
    return backup;
}

TEST(KeypadBackupFile, RoundTripsAndRefusesDamage) {
    const std::vector<uint8_t> file = EncodeKeypadBackup(SomeBackup());
    std::string problem;
    const auto decoded = DecodeKeypadBackup(file, problem);
    ASSERT_TRUE(decoded.has_value()) << problem;
    // Encoding the decoded backup again must give the same bytes, so the round trip loses or
    // reorders nothing.
    EXPECT_EQ(EncodeKeypadBackup(*decoded), file);

    // Drops the trailing 4-byte checksum and appends Crc32 of the rest in the machine's byte
    // order, so only the decoder's content checks can reject these bytes.
    auto withCrc = [](std::vector<uint8_t> bytes) {  // damage that the checksum does not catch
        bytes.resize(bytes.size() - 4);
        const uint32_t crc = Crc32(bytes);
        bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&crc),
                     reinterpret_cast<const uint8_t*>(&crc) + 4);
        return bytes;
    };
    std::vector<uint8_t> flipped = file;
    flipped[30] ^= 1;
    std::vector<uint8_t> badStep = file;
    // Byte 10 is read as the step; 8 is refused as out of range.
    badStep[10] = 8;
    std::vector<uint8_t> tooMany = file;
    // The byte at 12 + 497 is read as the macro count, as the expected "claims 31 macros" shows.
    tooMany[12 + 497] = 31;
    std::vector<uint8_t> cellsBeyond = file;
    cellsBeyond[12 + 497 + 4 + 24] = 0xFF;
    // Empty input and 600 bytes of 'x' fail as not a backup; the flipped bit and the cut of 9
    // bytes fail the checksum; the last three pass it and fail the content checks.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* problem;
    } cases[] = {
        {"empty", {}, "not a keypad backup"},
        {"another file", std::vector<uint8_t>(600, 'x'), "not a keypad backup"},
        {"a flipped bit", flipped, "checksum"},
        {"cut short", std::vector<uint8_t>(file.begin(), file.end() - 9), "checksum"},
        {"a step out of range", withCrc(badStep), "damaged"},
        {"too many macros", withCrc(tooMany), "claims 31 macros"},
        {"cells beyond the file", withCrc(cellsBeyond), "truncated"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(DecodeKeypadBackup(c.bytes, why).has_value()) << c.what;
        // Each case must fail and its problem text must contain the expected phrase.
        EXPECT_NE(why.find(c.problem), std::string::npos) << c.what << ": " << why;
    }
}

// The responder answers step requests (0x09 in byte 1) itself from m_nStep and passes all others
// to the fake flash.
class KeypadBackupTest : public DeviceTest {
  protected:
    KeypadBackupTest() {
        m_Api.SetDeviceId(kAppVid, kAppPid);
        RespondWith([this](const Report& request) {
            if (request[1] == 0x09) {  // the step: 0xFF asks, anything else selects
                if (request[2] != 0xFF) m_nStep = request[2];
                // The reply carries the current step, so a selection is echoed back with its new
                // value.
                return std::vector<Report>{MakeReply({0x09, m_nStep})};
            }
            return m_Flash.Respond(request);
        });
        // DeviceMacros() outlives the fixture, so it is emptied both before and after each test to
        // keep macros from crossing tests.
        DeviceMacros().clear();
    }
    ~KeypadBackupTest() override { DeviceMacros().clear(); }

    FakeFlash m_Flash;
    CLumoAPILibrary m_Api;
    DeviceLock m_Lock;
    ScratchRecovery m_Scratch;
    uint8_t m_nStep = 0;
};

TEST_F(KeypadBackupTest, ARestoredBackupIsWhatTheKeypadReadsBack) {
    const KeypadBackup backup = SomeBackup();
    std::string problem;
    ASSERT_TRUE(RestoreKeypadBackup(m_Api, m_Lock, m_Scratch.Recovery(), backup, problem))
        << problem;
    // The restore sent step 5 through the 0x09 handler.
    EXPECT_EQ(m_nStep, 5);
    const auto again = ReadKeypadBackup(m_Api, m_Lock, problem);
    ASSERT_TRUE(again.has_value()) << problem;
    // Equal encodings mean the key map, the step and every macro cell survived the trip through
    // the keypad.
    EXPECT_EQ(EncodeKeypadBackup(*again), EncodeKeypadBackup(backup));
}

TEST_F(KeypadBackupTest, AKeypadThatDoesNotKeepWhatItIsGivenFailsTheRestore) {
    // One write inside the macro area is refused; the restore must fail and give a reason.
    m_Flash.refuseWriteAt = [](uint32_t address) { return address == kMacroAreaAddress + 60; };
    std::string problem;
    EXPECT_FALSE(RestoreKeypadBackup(m_Api, m_Lock, m_Scratch.Recovery(), SomeBackup(), problem));
    EXPECT_FALSE(problem.empty());
}

TEST_F(KeypadBackupTest, AnInvalidKeyMapIsNotBackedUp) {
    std::string problem;
    // Nothing was written to m_Flash, so the key map read back is not valid and the backup is
    // refused.
    EXPECT_FALSE(ReadKeypadBackup(m_Api, m_Lock, problem).has_value());
    EXPECT_NE(problem.find("not valid"), std::string::npos);
}

}  // namespace
}  // namespace varnel::testing
