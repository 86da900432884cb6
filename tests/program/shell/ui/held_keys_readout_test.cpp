// The read-out of held keys on the keypad window, fed by a raw input source the test drives: keys
// and buttons named on the status line, the keys forgotten when the keypad leaves, and the notice
// where only the program's own windows see input.
#include "held_keys_readout.h"

#include <gtest/gtest.h>

#include "../device_lock_fixture.h"
#include "interface_name.h"
#include "lumo_api_library.h"
#include "manual_job_runner.h"
#include "manual_timers.h"
#include "offscreen_application.h"
#include "scratch_recovery.h"
#include "scripted_raw_input.h"
#include "shell_texts.h"

namespace varnel::testing {
namespace {

using namespace program;

// Fixture that drives the readout through the scripted input and the keypad connection. Members
// are built in declaration order, and later ones take references to earlier ones (m_Jobs to
// m_Lock, m_Connection to the API, lock, recovery, timers and jobs, m_Readout to the window, API,
// input and connection), so moving a member above one it takes would hand over an object not yet
// constructed.
class HeldKeysReadoutTest : public DeviceLockFixture {
  protected:
    // The flag goes to the scripted input as whether input from other programs' windows is seen;
    // the derived fixture passes false for the notice case.
    explicit HeldKeysReadoutTest(bool seesOtherWindows = true) : m_Input(seesOtherWindows) {}

    // Reports both interfaces of one device identity at location "1-1", numbers 0 and 1, as
    // arrived or as removed, one after the other.
    void KeypadInterfaces(bool arrived) {
        for (const int interfaceNumber : {0, 1}) {
            const QString name = HidInterfaceName({0x1C6C, 0xC008, interfaceNumber}, u"1-1");
            arrived ? m_Connection.InterfaceArrived(name) : m_Connection.InterfaceRemoved(name);
        }
    }

    OffscreenApplication m_Application;
    CLumoAPILibrary m_Api;
    DeviceLock m_Lock;
    ScratchRecovery m_Scratch;
    ManualTimers m_Timers;
    ManualJobRunner m_Jobs{m_Lock};
    KeypadConnection m_Connection{{m_Api, m_Lock, m_Scratch.Recovery()}, m_Timers, m_Jobs};
    KeypadWindow m_Window;
    ScriptedRawInput m_Input;
    HeldKeysReadout m_Readout{m_Window, m_Api, m_Input, m_Connection};
};

TEST_F(HeldKeysReadoutTest, NamesTheHeldKeysAndButtonsAtMostSixKeys) {
    m_Input.Button(MouseButton::Left, true);
    m_Input.Button(MouseButton::Middle, true);
    // Two held buttons are joined with " +  " in the order they went down.
    EXPECT_EQ(m_Window.HeldKeysText(), QStringLiteral("M-L +  M-M"));

    m_Input.Button(MouseButton::Left, false);
    m_Input.Button(MouseButton::Middle, false);
    EXPECT_EQ(m_Window.HeldKeysText(), QString());

    // Seven keys go down, but the text names only the first six and leaves G out.
    for (const char key : {'A', 'B', 'C', 'D', 'E', 'F', 'G'}) m_Input.Key(key, true);
    EXPECT_EQ(m_Window.HeldKeysText(), QStringLiteral("A + B + C + D + E + F"));
    // The status line's state carries the same text and marks it as shown.
    EXPECT_EQ(m_Window.Status().State().heldKeys, m_Window.HeldKeysText());
    EXPECT_TRUE(m_Window.Status().State().heldKeysShown);
    EXPECT_TRUE(m_Window.StatusMessage().isEmpty()) << "input from every window: no notice";
}

TEST_F(HeldKeysReadoutTest, TheKeypadLeavingForgetsTheKeysAndKeepsTheButtons) {
    KeypadInterfaces(true);
    m_Input.Key('A', true);
    m_Input.Button(MouseButton::Right, true);
    EXPECT_EQ(m_Window.HeldKeysText(), QStringLiteral("A +  M-R"));
    // Removing both interfaces drops the held key A from the text while the right button stays.
    KeypadInterfaces(false);
    EXPECT_EQ(m_Window.HeldKeysText(), QStringLiteral("M-R"));
}

class ActiveWindowOnlyTest : public HeldKeysReadoutTest {
  protected:
    ActiveWindowOnlyTest() : HeldKeysReadoutTest(false) {}
};

// The notice is there with no input at all, in the text for kTextActiveWindowOnly in the API's UI
// language.
TEST_F(ActiveWindowOnlyTest, TheStatusLineSaysThatOnlyTheProgramsWindowsSeeInput) {
    EXPECT_EQ(m_Window.StatusMessage(), QString::fromStdU16String(ShellTexts().Text(
                                            kTextActiveWindowOnly, m_Api.GetUiLanguage())));
}

}  // namespace
}  // namespace varnel::testing
