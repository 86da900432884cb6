// Factory Reset against a fake keypad that holds macros and a key map.
#include "factory_reset.h"

#include <gtest/gtest.h>

#include <cstring>

#include "device_test_fixture.h"
#include "fake_flash.h"
#include "keymap_transfer.h"
#include "keypad_macro_area.h"
#include "lumo_api_library.h"
#include "macro_lists.h"
#include "scratch_recovery.h"
#include "scripted_questions.h"

namespace varnel::testing {
namespace {

using namespace program;

class FactoryResetTest : public DeviceTest {
  protected:
    FactoryResetTest() {
        m_Api.SetDeviceId(kAppVid, kAppPid);
        // Reports with 0x09 in byte 1 are logged by their byte 2, which the tests compare as the
        // selected step. The fake flash answers every report.
        RespondWith([this](const Report& request) {
            if (request[1] == 0x09) m_Steps.push_back(request[2]);
            return m_Flash.Respond(request);
        });
        // The keypad holds a key map and 5000 bytes of macros.
        KeyMapImage map = EmptyKeyMap();
        UpsertEntry(map, WorkingEntryFor(3));
        // The map with entry 3 is copied straight into the fake flash at the key map address, so
        // the reset has a non-empty map to clear.
        std::memcpy(m_Flash.Area().data() + kKeyMapAddress, map.data(), kKeyMapSize);
        DeviceMacro macro;
        macro.cells.resize(400);
        macro.header.cellCount = 400;
        DeviceMacros() = {macro};
        // Uploads one 400-cell macro through the program's own upload path, so the flash holds a
        // real macro area to erase.
        EXPECT_TRUE(UploadKeypadMacros(m_Api, m_Lock, m_Scratch.Recovery(), nullptr));
        DeviceMacros().clear();
        // Clearing the records after setup leaves only the reset's own writes and erases for the
        // tests to inspect.
        Keypad().writes.clear();
        m_Flash.erases.clear();
        m_Flash.writes = 0;
    }
    ~FactoryResetTest() override { DeviceMacros().clear(); }

    // Runs the factory reset, answering its question with `yes`.
    FactoryResetOutcome Reset(bool yes = true) {
        // Queues the answer before FactoryReset asks its question.
        m_Answers.AnswerYesNo(yes);
        return FactoryReset(m_Api, m_Lock, m_Scratch.Recovery(), m_Answers, m_Edited, m_Device,
                            [this] {
                                // Stands in for deleting the profiles: counts each call and
                                // reports success.
                                ++m_nProfileDeletes;
                                return true;
                            });
    }

    FakeFlash m_Flash;
    CLumoAPILibrary m_Api;
    DeviceLock m_Lock;
    ScratchRecovery m_Scratch;
    ScriptedQuestions m_Answers;
    KeyMapImage m_Edited = EmptyKeyMap();
    KeyMapImage m_Device = EmptyKeyMap();
    std::vector<uint8_t> m_Steps;
    int m_nProfileDeletes = 0;
};

// Declining asks exactly one question and then touches neither the keypad nor the profiles.
TEST_F(FactoryResetTest, ANoChangesNothing) {
    EXPECT_EQ(Reset(false), FactoryResetOutcome::Declined);
    EXPECT_EQ(m_Answers.asked,
              std::vector<std::u16string>{u"Delete all data stored on the Varnel device."});
    EXPECT_TRUE(Keypad().writes.empty());
    EXPECT_EQ(m_nProfileDeletes, 0);
}

TEST_F(FactoryResetTest, EverythingIsEmptiedAndStepFourSelected) {
    // The edited map is changed first, so the test can show that the reset empties it as well.
    UpsertEntry(m_Edited, WorkingEntryFor(7));
    EXPECT_EQ(Reset(), FactoryResetOutcome::Done);
    // 128 + 24 + 400 * 12 = 4952 bytes: three blocks.
    EXPECT_EQ(m_Flash.erases.size(), 4u);  // three macro blocks and the key map
    // With erases at +0, +2048 and +4096, the 4952 bytes of macros need three blocks. The third
    // erase, at index 2, starts at +4096 and covers 2048 bytes.
    EXPECT_EQ(m_Flash.erases[2], (std::pair<uint32_t, uint32_t>{kMacroAreaAddress + 4096, 2048}));
    EXPECT_EQ(m_Flash.Area()[kMacroAreaAddress], 0xFF) << "the magic is gone";
    EXPECT_EQ(m_Api.GetDeviceMacroCount(), 0);
    // Exactly one step report is sent, and it carries 3, the value this test counts as step four.
    EXPECT_EQ(m_Steps, std::vector<uint8_t>{3});
    const KeyMapRead read = ReadKeyMap(m_Api, m_Lock);
    EXPECT_TRUE(read.valid);
    EXPECT_EQ(read.image, EmptyKeyMap());
    EXPECT_EQ(m_Edited, EmptyKeyMap());
    EXPECT_EQ(m_nProfileDeletes, 1);
    EXPECT_EQ(m_Answers.told, std::vector<std::u16string>{u"Completed!"});
}

TEST_F(FactoryResetTest, AKeyMapTheKeypadRefusesIsNotReportedAsCompleted) {
    // Every write at or after the key map address is refused. The outcome is then Failed, and the
    // one message told must not be Completed!.
    m_Flash.refuseWriteAt = [](uint32_t address) { return address >= kKeyMapAddress; };
    EXPECT_EQ(Reset(), FactoryResetOutcome::Failed);
    ASSERT_EQ(m_Answers.told.size(), 1u);
    EXPECT_NE(m_Answers.told[0], u"Completed!");
}

TEST_F(FactoryResetTest, MacrosThatDoNotArriveWholeAreNeitherErasedNorAnythingElse) {
    // Reads from 56 bytes into the macro area onward are lost, so the macros can't be read whole.
    // The reset then stops before any erase, write, step report, profile delete or message.
    m_Flash.loseReadAt = [](uint32_t address) { return address >= kMacroAreaAddress + 56; };
    EXPECT_EQ(Reset(), FactoryResetOutcome::MacrosNotRead);
    EXPECT_TRUE(m_Flash.erases.empty());
    EXPECT_EQ(m_Flash.writes, 0);
    EXPECT_TRUE(m_Steps.empty());
    EXPECT_EQ(m_nProfileDeletes, 0);
    EXPECT_TRUE(m_Answers.told.empty());
}

}  // namespace
}  // namespace varnel::testing
