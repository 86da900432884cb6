// Changes of the keypad's macros as transactions, against a keypad with a data area: what is read,
// uploaded and announced, under one hold of the device lock, and what a failure leaves alone.
#include "keypad_macro_edits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <future>

#include "device_test_fixture.h"
#include "fake_flash.h"
#include "keypad_macro_area.h"
#include "lumo_api_library.h"
#include "macro_lists.h"
#include "progress_recorder.h"
#include "scratch_recovery.h"
#include "scripted_questions.h"

namespace varnel::testing {
namespace {

using program::KeypadMacrosOutcome;
using program::KeypadMacrosResult;

constexpr uint8_t kConfigurationChanged = 0x07;

// Builds a one-cell keypad macro named `name`. The name is copied with memcpy for strlen(name)
// bytes and no terminator, so it must fit the header's name field.
DeviceMacro KeypadMacro(const char* name) {
    DeviceMacro macro;
    std::memcpy(macro.header.name, name, std::strlen(name));
    macro.header.cellCount = 1;
    MacroCell cell;
    cell.code = 0x8001;
    cell.data[1] = 4;
    macro.cells.push_back(cell);
    return macro;
}

// An editor macro with a start item and one mouse item. Giving it the name of a macro the keypad
// already holds makes a copy ask whether to replace that macro.
EditorMacro ListMacro(const std::u16string& name) {
    EditorMacro macro;
    macro.name = name;
    macro.options[9] = 0x10424;
    macro.items.push_back({kMacroItemStart, 0, 0, 0});
    macro.items.push_back({kMacroItemMouse, 0, 0, 0x6});
    return macro;
}

// Every report sent to the keypad is answered by m_Flash. If no transaction holds m_Lock when a
// report is sent, its code (byte 1) is recorded in m_RequestsOutsideLock. The device macro
// collection is emptied before and after each test, so one test never sees another's macros.
class KeypadMacroEditsTest : public DeviceTest {
  protected:
    KeypadMacroEditsTest() {
        m_Api.SetDeviceId(kAppVid, kAppPid);
        RespondWith([this](const Report& request) {
            // The check runs for each request. A transaction that lets go of the lock between its
            // steps and then talks to the keypad shows up here.
            if (!LockHeldByTransaction()) m_RequestsOutsideLock.push_back(request[1]);
            return m_Flash.Respond(request);
        });
        DeviceMacros().clear();
    }
    ~KeypadMacroEditsTest() override { DeviceMacros().clear(); }

    // Whether another thread would have to wait for the device lock now.
    bool LockHeldByTransaction() {
        // Tries the lock from a fresh thread. A hold by the thread that asks, as in the question
        // and follower callbacks, then still counts as held. A successful try_lock is undone at
        // once, so the probe leaves nothing held.
        return !std::async(std::launch::async, [this] {
                    if (!m_Lock.try_lock()) return false;
                    m_Lock.unlock();
                    return true;
                }).get();
    }

    // Puts macros into the keypad's macro area as an earlier upload would have; what the test
    // looks at starts after it.
    void KeypadHolds(const std::vector<const char*>& names) {
        // The collection is rebuilt, then uploaded while m_Lock is held. ASSERT_TRUE in a void
        // helper only leaves the helper; the test itself goes on.
        DeviceMacros().clear();
        for (const char* name : names) DeviceMacros().push_back(KeypadMacro(name));
        std::lock_guard hold(m_Lock);
        ASSERT_TRUE(program::UploadKeypadMacros(m_Api, m_Lock, m_Scratch.Recovery(), nullptr));
        // Resets the keypad's written reports, the flash erase and write counts and the
        // outside-lock log. Later expectations then count only what the test itself causes.
        Keypad().writes.clear();
        m_Flash.erases.clear();
        m_Flash.writes = 0;
        m_RequestsOutsideLock.clear();
    }

    // The names of the keypad's macros as a fresh read finds them.
    std::vector<std::u16string> KeypadNames() {
        // Reads the area back into m_Api before listing it, so the names reflect what flash holds
        // and not an edit made only to the collection.
        EXPECT_EQ(program::ReadKeypadMacros(m_Api, m_Lock), program::MacroAreaRead::Read);
        std::vector<std::u16string> names;
        for (int i = 0; i < m_Api.GetDeviceMacroCount(); ++i)
            names.push_back(program::KeypadMacroName(m_Api, i));
        return names;
    }

    // Byte 1 of each report written to the keypad, in the order they were sent.
    std::vector<uint8_t> Codes() {
        std::vector<uint8_t> codes;
        for (const Report& r : Keypad().writes) codes.push_back(r[1]);
        return codes;
    }
    bool Sent(uint8_t code) {
        const std::vector<uint8_t> codes = Codes();
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    }

    // Removal with no progress receiver; `follow` is called with the removed indexes.
    KeypadMacrosResult Remove(const std::vector<int>& rows,
                              const program::RemovedMacrosFollower& follow) {
        return program::RemoveKeypadMacros(m_Api, m_Lock, m_Scratch.Recovery(), nullptr, rows,
                                           follow);
    }

    FakeFlash m_Flash;
    CLumoAPILibrary m_Api;
    program::DeviceLock m_Lock;
    ScratchRecovery m_Scratch;
    ScriptedQuestions m_Questions;
    std::vector<uint8_t> m_RequestsOutsideLock;
};

TEST_F(KeypadMacroEditsTest, ACopyReadsTheKeypadUploadsAndAnnouncesUnderOneHoldOfTheLock) {
    KeypadHolds({"one"});
    m_Api.AddDeviceMacro(KeypadMacro("stale"));  // the collection is not what the keypad holds
    ProgressRecorder progress;
    m_Questions.AnswerYesNo(true);  // replace "one"
    // The question is put inside the transaction, so the lock must already be held while the user
    // is asked.
    m_Questions.whenAsked = [this] { EXPECT_TRUE(LockHeldByTransaction()); };

    const KeypadMacrosResult result =
        program::CopyMacrosToKeypad(m_Api, m_Lock, m_Scratch.Recovery(), &progress, m_Questions,
                                    {ListMacro(u"one"), ListMacro(u"two")});
    // keypadRow 1 is the row of "two": "one" replaced row 0 of the fresh read, and "two" was
    // appended after it. The stale macro added to the collection is ignored.
    EXPECT_EQ(result.outcome, KeypadMacrosOutcome::Done);
    EXPECT_EQ(result.keypadRow, 1);
    EXPECT_EQ(m_Questions.asked.size(), 1u);
    // No request reached the keypad outside the lock, from the first read to the announcement.
    EXPECT_TRUE(m_RequestsOutsideLock.empty());
    ASSERT_FALSE(Codes().empty());
    EXPECT_EQ(Codes().front(), 0xF3) << "the keypad is read first";
    EXPECT_EQ(Codes().back(), kConfigurationChanged) << "and told last";
    EXPECT_FALSE(progress.percents.empty());
    EXPECT_EQ(KeypadNames(), (std::vector<std::u16string>{u"one", u"two"}));
}

// Answering no to the replace question ends the transaction before anything is erased, written or
// announced.
TEST_F(KeypadMacroEditsTest, ARefusedCopyLeavesTheKeypadAlone) {
    KeypadHolds({"one"});
    m_Questions.AnswerYesNo(false);  // do not replace "one"
    const KeypadMacrosResult result = program::CopyMacrosToKeypad(
        m_Api, m_Lock, m_Scratch.Recovery(), nullptr, m_Questions, {ListMacro(u"one")});
    EXPECT_EQ(result.outcome, KeypadMacrosOutcome::Refused);
    EXPECT_EQ(m_Flash.writes, 0);
    EXPECT_TRUE(m_Flash.erases.empty());
    EXPECT_FALSE(Sent(kConfigurationChanged));
}

// Each case must fail before flash is touched, and must never call the follower.
TEST_F(KeypadMacroEditsTest, NothingIsWrittenWhenTheKeypadCannotBeReadOrARowNamesNoMacro) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::vector<int> rows;
        KeypadMacrosOutcome outcome;
        int badRow;
    };
    const Case cases[] = {
        {"no keypad",
         [this] { Keypad().interfaces.clear(); },
         {0},
         KeypadMacrosOutcome::NoKeypad,
         -1},
        {"boot loader",
         [this] { Keypad().interfaces = BootLoaderInterfaces(); },
         {0},
         KeypadMacrosOutcome::BootLoader,
         -1},
        {"lost reply",
         [this] { m_Flash.loseReadAt = [](uint32_t address) { return address >= 0x10038; }; },
         {0},
         KeypadMacrosOutcome::ReadFailed,
         -1},
        {"row past the last", [] {}, {0, 2}, KeypadMacrosOutcome::NoSuchMacro, 1},
        {"no number", [] {}, {-1}, KeypadMacrosOutcome::NoSuchMacro, 0},
    };
    // The interfaces and lost reads are reset before KeypadHolds, so the previous case's
    // arrangement cannot break the upload that sets this case up.
    for (const Case& c : cases) {
        Keypad().interfaces = ApplicationInterfaces();
        m_Flash.loseReadAt = nullptr;
        KeypadHolds({"a", "b"});
        c.arrange();
        bool followed = false;
        const KeypadMacrosResult result = Remove(c.rows, [&](const std::vector<int>&) {
            followed = true;
            return true;
        });
        EXPECT_EQ(result.outcome, c.outcome) << c.what;
        EXPECT_EQ(result.badRow, c.badRow) << c.what;
        EXPECT_EQ(m_Flash.writes, 0) << c.what;
        EXPECT_TRUE(m_Flash.erases.empty()) << c.what;
        EXPECT_FALSE(followed) << c.what;
    }
    // The keypad is made readable again for the final read. The names a and b prove that no case
    // changed the area.
    Keypad().interfaces = ApplicationInterfaces();
    m_Flash.loseReadAt = nullptr;
    EXPECT_EQ(KeypadNames(), (std::vector<std::u16string>{u"a", u"b"}));
}

// Rows {3, 1} are removed from the top. b at row 1 goes first, which moves d up to row 2, so the
// removed indexes are {1, 2} and a and c remain. The follower runs only after the upload and the
// announcement, with the lock still held.
TEST_F(KeypadMacroEditsTest, TheKeyMapsFollowRemovedMacrosAfterTheUploadWithTheLockHeld) {
    KeypadHolds({"a", "b", "c", "d"});
    std::vector<int> told;
    const KeypadMacrosResult result = Remove({3, 1}, [&](const std::vector<int>& removed) {
        told = removed;
        EXPECT_TRUE(Sent(kConfigurationChanged)) << "the area is uploaded and announced first";
        EXPECT_TRUE(LockHeldByTransaction());
        return true;
    });
    EXPECT_EQ(result.outcome, KeypadMacrosOutcome::Done);
    EXPECT_EQ(result.removed, (std::vector<int>{1, 2}));
    EXPECT_EQ(told, result.removed);
    EXPECT_TRUE(m_RequestsOutsideLock.empty());
    EXPECT_EQ(KeypadNames(), (std::vector<std::u16string>{u"a", u"c"}));

    // A follower that returns false changes the outcome only; the upload has already happened.
    KeypadHolds({"a", "b"});
    EXPECT_EQ(Remove({0}, [](const std::vector<int>&) { return false; }).outcome,
              KeypadMacrosOutcome::KeyMapNotFollowed);
    EXPECT_EQ(KeypadNames(), std::vector<std::u16string>{u"b"}) << "the macro is gone all the same";
}

// The indexes are reported from the last down, {2, 1, 0}, so each one is still valid when it is
// given. Only the first 2048-byte block is erased, after which a read finds no valid area.
TEST_F(KeypadMacroEditsTest, ClearingRemovesEveryMacroFromTheLastAndErasesTheFirstBlock) {
    KeypadHolds({"a", "b", "c"});
    std::vector<int> told;
    const KeypadMacrosResult result = program::ClearKeypadMacros(
        m_Api, m_Lock, m_Scratch.Recovery(), nullptr, [&](const std::vector<int>& removed) {
            told = removed;
            return true;
        });
    EXPECT_EQ(result.outcome, KeypadMacrosOutcome::Done);
    EXPECT_EQ(told, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(m_Flash.erases, (std::vector<std::pair<uint32_t, uint32_t>>{{0x10000, 2048}}));
    EXPECT_TRUE(Sent(kConfigurationChanged));
    EXPECT_EQ(program::ReadKeypadMacros(m_Api, m_Lock), program::MacroAreaRead::Invalid);
}

// Every write from 0x10000 up is refused, so the upload fails. The announcement and the follower
// are skipped, and the macro area stays pending in the scratch recovery.
TEST_F(KeypadMacroEditsTest, AFailedUploadIsNeitherAnnouncedNorFollowedAndStaysPending) {
    KeypadHolds({"a", "b"});
    m_Flash.refuseWriteAt = [](uint32_t address) { return address >= 0x10000; };
    bool followed = false;
    const KeypadMacrosResult result = Remove({0}, [&](const std::vector<int>&) {
        followed = true;
        return true;
    });
    EXPECT_EQ(result.outcome, KeypadMacrosOutcome::UploadFailed);
    EXPECT_FALSE(Sent(kConfigurationChanged));
    EXPECT_FALSE(followed);
    EXPECT_TRUE(m_Scratch.Recovery().Pending(program::RecoveredArea::MacroArea));
}

}  // namespace
}  // namespace varnel::testing
