// The live read-out of held keys under the keypad picture: the keys and mouse buttons the owner is
// holding, even while another window has the focus, as the keypad would name them. Keys are kept
// as USB HID usages, at most six, in the order they went down; the text names them with the key
// table's short names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "raw_input_source.h"
#include "varnel/LumoApi.h"

namespace varnel::program {

// The usage the read-out keeps for a key (the same for down and up): letters, digits, the
// function keys F1 to F12, the numeric pad, the main block and navigation keys have their usage;
// Control is the left Control (224) and Alt the left Alt (226); Shift is the left Shift (225) for
// scan code 42 and the right Shift (229) otherwise; the IME process key, and the Hangul key with
// scan code 56, the right Alt (230); the Hanja key with scan code 56 the right Control (228);
// every other key 0, which is held and released like any other usage.
uint8_t HeldKeyUsage(uint8_t virtualKey, uint8_t scanCode);

class HeldKeys {
  public:
    static constexpr size_t kMostKeys = 6;

    // `api` names the keys (UsageToShortName); it must outlive this.
    explicit HeldKeys(CLumoApi& api);

    // Each returns whether the read-out (its text or whether it shows) changed, so that the window
    // redraws only then. A key going down is added unless six are held or it is held already; a
    // key going up takes out its first occurrence.
    bool OnKey(const RawKeyEvent& key);
    bool OnButton(MouseButton button, bool down);
    // The keypad left: the keys are forgotten, the mouse buttons kept.
    bool ForgetKeys();

    const std::vector<uint8_t>& Keys() const { return m_HeldKeys; }
    bool IsHeld(MouseButton button) const;

    // The read-out: with keys held, their short names joined with " + ", then " +  M-L",
    // " +  M-M", " +  M-R" for the held mouse buttons, and shown; with none, the mouse buttons
    // alone joined with " +  ", shown when there are any. The status line draws the text when it
    // is shown and not empty.
    const std::u16string& Text() const { return m_strHeld; }
    bool IsShown() const { return m_bShowHeld; }

  private:
    template <typename Self>
    static auto& HeldFlag(Self& self, MouseButton button);
    bool Rebuild();

    CLumoApi& m_Api;
    std::vector<uint8_t> m_HeldKeys;
    bool m_bHeldLeft = false;
    bool m_bHeldMiddle = false;
    bool m_bHeldRight = false;
    std::u16string m_strHeld;
    bool m_bShowHeld = false;
};

}  // namespace varnel::program
