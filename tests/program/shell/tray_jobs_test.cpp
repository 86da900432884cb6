// The tray's keypad commands as the device worker runs them, against the in-process keypad:
// Numlock Sync switches the byte without losing the keypad's assignments, Factory Reset empties
// the keypad.
#include "tray_jobs.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <vector>

#include "in_process_keypad.h"
#include "keypad_protocol.h"
#include "lumo_api_library.h"
#include "scratch_recovery.h"

namespace varnel::testing {
namespace {

using namespace program;

// Tests tell maps apart by their one key (3, 5 or 7) and by the Numlock Sync byte.
KeyMapImage MapWithKey(int keyIndex, uint8_t numLockSync) {
    KeyMapImage map = EmptyKeyMap();
    UpsertEntry(map, WorkingEntryFor(keyIndex));
    map[kNumLockSyncOffset] = numLockSync;
    return map;
}

// The keypad starts with `map` programmed at the key map address of its data area.
InProcessKeypad::Options Holding(const KeyMapImage& map) {
    InProcessKeypad::Options options;
    options.state.dataArea.Program(kKeyMapAddress, map);
    return options;
}

class TrayJobsTest : public ::testing::Test {
  protected:
    // Reads what the keypad itself now holds, independent of what the job reported.
    KeyMapImage KeypadMap(const InProcessKeypad& keypad) const {
        KeyMapImage map{};
        keypad.State().dataArea.Read(kKeyMapAddress, map);
        return map;
    }

    JobResult Run(const DeviceJob& job) {
        // The job's two-int callback is ignored here.
        return job.run([](int, int) {});
    }

    // Built on each call from the fixture's API, lock and scratch recovery, so every job in a test
    // shares them.
    KeypadTransfers Transfers() { return {m_Api, m_Lock, m_Scratch.Recovery()}; }

    CLumoAPILibrary m_Api;
    DeviceLock m_Lock;
    ScratchRecovery m_Scratch;
    // Shared with the job; tests check the changed flag and the edited and device maps it leaves
    // there.
    std::shared_ptr<KeyMapOutcome> m_pOutcome = std::make_shared<KeyMapOutcome>();
};

// With no edited map given, the job reads the keypad's map, switches the byte from Off to On and
// writes it back. Key 3 survives, and the outcome's edited and device maps both equal what was
// written.
TEST_F(TrayJobsTest, NumLockSyncWithoutAMapReadFirstKeepsTheKeypadsAssignments) {
    const KeyMapImage held = MapWithKey(3, kNumLockSyncOff);
    InProcessKeypad keypad(Holding(held));
    const JobResult result = Run(NumLockSyncJob(Transfers(), std::nullopt, {}, m_pOutcome));
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    KeyMapImage expected = held;
    expected[kNumLockSyncOffset] = kNumLockSyncOn;
    EXPECT_EQ(KeypadMap(keypad), expected);
    EXPECT_TRUE(m_pOutcome->changed);
    EXPECT_EQ(m_pOutcome->edited, expected);
    EXPECT_EQ(m_pOutcome->device, expected);
}

// With an edited map given, the edited map is what gets written: key 7 with its byte switched from
// On to Off. The keypad's own key 3 is replaced.
TEST_F(TrayJobsTest, NumLockSyncWritesTheEditedMapWithItsByteSwitched) {
    InProcessKeypad keypad(Holding(MapWithKey(3, kNumLockSyncOff)));
    const KeyMapImage edited = MapWithKey(7, kNumLockSyncOn);
    const JobResult result = Run(NumLockSyncJob(Transfers(), edited, EmptyKeyMap(), m_pOutcome));
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    KeyMapImage expected = edited;
    expected[kNumLockSyncOffset] = kNumLockSyncOff;
    EXPECT_EQ(KeypadMap(keypad), expected);
    EXPECT_EQ(m_pOutcome->edited, expected);
}

// An erased keypad gives the empty map, which is written with the byte set to On.
TEST_F(TrayJobsTest, NumLockSyncOnAKeypadWithoutAMapWritesTheEmptyMapWithSyncOn) {
    InProcessKeypad keypad;  // erased: no key map
    ASSERT_TRUE(Run(NumLockSyncJob(Transfers(), std::nullopt, {}, m_pOutcome)).ok);
    KeyMapImage expected = EmptyKeyMap();
    expected[kNumLockSyncOffset] = kNumLockSyncOn;
    EXPECT_EQ(KeypadMap(keypad), expected);
}

// The keypad is plugged back in only to read its data area. The map held must be unchanged and the
// outcome must not be marked as changed.
TEST_F(TrayJobsTest, NumLockSyncThatCannotReadTheMapWritesNothing) {
    const KeyMapImage held = MapWithKey(3, kNumLockSyncOff);
    InProcessKeypad keypad(Holding(held));
    keypad.Unplug();
    const JobResult result = Run(NumLockSyncJob(Transfers(), std::nullopt, {}, m_pOutcome));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.contains(QStringLiteral("could not be read")))
        << result.message.toStdString();
    keypad.Plug();
    EXPECT_EQ(KeypadMap(keypad), held);
    EXPECT_FALSE(m_pOutcome->changed);
}

TEST_F(TrayJobsTest, FactoryResetEmptiesTheKeypadAndDeletesTheProfiles) {
    InProcessKeypad::Options options = Holding(MapWithKey(3, kNumLockSyncOn));
    // Step 6 and a zeroed macro area are set up so that a reset can be seen: afterwards the step
    // is 3 and the macro area's first flash page is all 0xFF.
    options.state.step = 6;
    const std::vector<uint8_t> macroBytes(300, 0x00);
    options.state.dataArea.Program(kMacroAreaAddress, macroBytes);
    InProcessKeypad keypad(std::move(options));
    m_pOutcome->edited = MapWithKey(5, kNumLockSyncOn);
    int profileDeletes = 0;
    const JobResult result = Run(FactoryResetJob(
        Transfers(),
        [&](Questions&) {
            ++profileDeletes;
            return true;
        },
        m_pOutcome));
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(result.message, QStringLiteral("Completed!"));
    // The profile-deletion callback runs exactly once on success.
    EXPECT_EQ(profileDeletes, 1);
    EXPECT_EQ(KeypadMap(keypad), EmptyKeyMap());
    EXPECT_EQ(keypad.State().step, 3);
    const auto area = keypad.State().dataArea.Bytes().subspan(kMacroAreaAddress, kFlashPageSize);
    EXPECT_TRUE(std::all_of(area.begin(), area.end(), [](uint8_t b) { return b == 0xFF; }));
    EXPECT_EQ(m_pOutcome->edited, EmptyKeyMap());
    EXPECT_EQ(m_pOutcome->device, EmptyKeyMap());
}

// Without the keypad, the callback that deletes profiles is never called, so no profiles are lost
// either.
TEST_F(TrayJobsTest, FactoryResetWithoutTheKeypadChangesNothingAndSaysSo) {
    InProcessKeypad keypad(Holding(MapWithKey(3, kNumLockSyncOn)));
    keypad.Unplug();
    int profileDeletes = 0;
    const JobResult result = Run(FactoryResetJob(
        Transfers(),
        [&](Questions&) {
            ++profileDeletes;
            return true;
        },
        m_pOutcome));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.contains(QStringLiteral("nothing was changed")))
        << result.message.toStdString();
    EXPECT_EQ(profileDeletes, 0);
    EXPECT_FALSE(m_pOutcome->changed);
}

}  // namespace
}  // namespace varnel::testing
