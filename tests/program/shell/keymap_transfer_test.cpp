// The key map's transfers against a fake keypad data area.
#include "keymap_transfer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "device_test_fixture.h"
#include "fake_flash.h"
#include "lumo_api_library.h"
#include "scratch_recovery.h"

namespace varnel::testing {
namespace {

using namespace program;

// Each test drives a real CLumoAPILibrary against a FakeFlash; m_Lock and m_Scratch supply the
// lock and the recovery store that the transfer calls take.
class KeyMapTransferTest : public DeviceTest {
  protected:
    KeyMapTransferTest() {
        m_Api.SetDeviceId(kAppVid, kAppPid);
        // Every report is answered by m_Flash, which keeps the written bytes in Area() and records
        // the write addresses in order.
        RespondWith([this](const Report& request) { return m_Flash.Respond(request); });
    }

    // Reads the map straight from the fake area, past ReadKeyMap, so a test sees what the keypad
    // holds and not what the transfer code reports.
    KeyMapImage OnKeypad() {
        KeyMapImage image;
        std::memcpy(image.data(), m_Flash.Area().data() + kKeyMapAddress, kKeyMapSize);
        return image;
    }

    // Every second key (0, 2, 4, ...) gets the mouse-left bit and its own macro bit; being
    // deterministic, two calls compare equal.
    static KeyMapImage SomeMap() {
        KeyMapImage image = EmptyKeyMap();
        for (int key = 0; key < kKeypadKeys; key += 2) {
            WorkingEntry entry = WorkingEntryFor(key);
            SetBit(entry.data(), kMouseLeftBit);
            SetMacroBit(entry.data(), key);
            UpsertEntry(image, entry);
        }
        SwitchNumLockSync(image);
        return image;
    }

    FakeFlash m_Flash;
    CLumoAPILibrary m_Api;
    DeviceLock m_Lock;
    ScratchRecovery m_Scratch;
};

TEST_F(KeyMapTransferTest, AFullWriteReadsBackAndSendsTheHeaderLast) {
    KeyMapImage edited = SomeMap();
    KeyMapImage device{};
    EXPECT_TRUE(WriteKeyMapFull(m_Api, m_Lock, m_Scratch.Recovery(), edited, device));
    EXPECT_EQ(device, edited);
    EXPECT_EQ(OnKeypad(), edited);
    ASSERT_FALSE(m_Flash.writeAddresses.empty());
    // The body goes first, 12 bytes in, and the bytes at the map's start go last, after the whole
    // body.
    EXPECT_EQ(m_Flash.writeAddresses.front(), kKeyMapAddress + 12);
    EXPECT_EQ(m_Flash.writeAddresses.back(), kKeyMapAddress);

    const KeyMapRead read = ReadKeyMap(m_Api, m_Lock);
    EXPECT_TRUE(read.present);
    EXPECT_TRUE(read.valid);
    EXPECT_EQ(read.image, edited);
}

TEST_F(KeyMapTransferTest, AnInterruptedFullWriteLeavesAMapTheNextReadCallsInvalid) {
    KeyMapImage edited = SomeMap();
    KeyMapImage device{};
    // Refuses one body write partway through, so the start of the map is never written.
    m_Flash.refuseWriteAt = [](uint32_t address) { return address == kKeyMapAddress + 12 + 112; };
    EXPECT_FALSE(WriteKeyMapFull(m_Api, m_Lock, m_Scratch.Recovery(), edited, device));
    m_Flash.refuseWriteAt = nullptr;
    EXPECT_FALSE(ReadKeyMap(m_Api, m_Lock).valid);
}

TEST_F(KeyMapTransferTest, ADirectWriteSendsTheWholeImageHeaderLast) {
    KeyMapImage edited = SomeMap();
    edited[0] = 0;  // the signature is put back on the way out
    KeyMapImage device{};
    EXPECT_TRUE(WriteKeyMapDirect(m_Api, m_Scratch.Recovery(), edited, device));
    // Byte 0, cleared in edited, is back on the keypad; everything else arrives as given.
    EXPECT_EQ(OnKeypad(), SomeMap());
    EXPECT_EQ(m_Flash.writeAddresses.front(), kKeyMapAddress + 12);
    EXPECT_EQ(m_Flash.writeAddresses.back(), kKeyMapAddress);
    // At 56 bytes a chunk (the step the body-chunk case below uses), 485 bytes make eight full
    // chunks of 448 and a ninth of 37.
    EXPECT_EQ(m_Flash.writeAddresses.size(), 10u);  // 485 body bytes in 9 chunks, the header
}

TEST_F(KeyMapTransferTest, ALostReadReplyIsAskedAgainAndAReadCutShortIsNeitherValidNorInvalid) {
    KeyMapImage edited = SomeMap();
    KeyMapImage device{};
    ASSERT_TRUE(WriteKeyMapFull(m_Api, m_Lock, m_Scratch.Recovery(), edited, device));

    int lost = 0;
    m_Flash.loseReadAt = [&](uint32_t address) {
        // Post-increment makes this true only for the first request at offset 112 (lost goes from
        // 0 to 1), so one reply is lost and the retry gets through.
        return address == kKeyMapAddress + 112 && lost++ == 0;
    };
    const KeyMapRead retried = ReadKeyMap(m_Api, m_Lock);
    EXPECT_TRUE(retried.complete && retried.valid);
    EXPECT_EQ(retried.image, edited);

    // Now the reply at offset 112 never comes, so the read ends incomplete.
    m_Flash.loseReadAt = [](uint32_t address) { return address == kKeyMapAddress + 112; };
    const KeyMapRead cut = ReadKeyMap(m_Api, m_Lock);
    EXPECT_TRUE(cut.present);
    EXPECT_FALSE(cut.complete);
    EXPECT_FALSE(cut.valid);
    EXPECT_FALSE(cut.Invalid()) << "a map that did not arrive must never be repaired over";
}

TEST_F(KeyMapTransferTest, AWriteStopsAtTheFirstFailureWithoutTheConfigurationNotice) {
    struct Case {
        const char* what;
        std::function<bool(uint32_t)> refuse;
        // erased false makes the erase fail before the flash sees any request of the write.
        bool erased;
    };
    const Case cases[] = {
        {"erase refused", nullptr, false},
        {"body chunk refused", [](uint32_t a) { return a == kKeyMapAddress + 12 + 56; }, true},
        {"header refused", [](uint32_t a) { return a == kKeyMapAddress; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeFlash flash;
        std::vector<Report> sent;
        RespondWith([&](const Report& request) {
            sent.push_back(request);
            // Requests with 0xF1 in byte 1 get the reply {0xF1, 0} here and never reach the flash.
            if (!c.erased && request[1] == 0xF1) return std::vector<Report>{MakeReply({0xF1, 0})};
            return flash.Respond(request);
        });
        flash.refuseWriteAt = c.refuse;
        KeyMapImage edited = SomeMap();
        KeyMapImage device{};
        EXPECT_FALSE(WriteKeyMapFull(m_Api, m_Lock, m_Scratch.Recovery(), edited, device));
        // Whatever failed, no request with 0x07 in byte 1 (the configuration notice of the test's
        // name) is sent.
        for (const Report& request : sent) EXPECT_NE(request[1], 0x07);
        if (!c.erased) {
            EXPECT_EQ(flash.writes, 0);
        }
        // m_Scratch is shared by all three cases; after each failure the key map's recovery entry
        // must still be pending.
        EXPECT_TRUE(m_Scratch.Recovery().Pending(RecoveredArea::KeyMap));
    }
}

TEST_F(KeyMapTransferTest, AKeypadInItsBootLoaderOrAbsentIsNotRead) {
    Keypad().interfaces = BootLoaderInterfaces();
    const KeyMapRead boot = ReadKeyMap(m_Api, m_Lock);
    EXPECT_TRUE(boot.bootLoader);
    EXPECT_FALSE(boot.valid);
    Keypad().interfaces.clear();
    const KeyMapRead none = ReadKeyMap(m_Api, m_Lock);
    EXPECT_FALSE(none.present || none.bootLoader);
    // Neither read touched the flash.
    EXPECT_EQ(m_Flash.reads, 0);
}

}  // namespace
}  // namespace varnel::testing
