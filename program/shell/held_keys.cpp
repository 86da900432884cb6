/*
 * Tracks which keys and mouse buttons are held and builds the text that names them. HeldKeyUsage
 * turns a virtual-key code into a USB HID keyboard usage, using the scan code where one code
 * covers two keys, and gives 0 when none is known. OnKey, OnButton and ForgetKeys update the held
 * usages, kept in the order they went down, and the three button flags. Each then calls Rebuild,
 * which joins the keys' short names from CLumoApi with the button names into m_strHeld and reports
 * whether the text or its visibility changed.
 */
#include "held_keys.h"

#include <algorithm>

#include "virtual_keys.h"

namespace varnel::program {

namespace {

// Scan codes that tell keys with one virtual-key code apart.
constexpr uint8_t kLeftShiftScanCode = 42;
// Hangul and Hanja count as right Alt and right Control only with this scan code; with any other
// they give 0.
constexpr uint8_t kAltScanCode = 56;

// USB HID usages of the Keyboard/Keypad page.
constexpr uint8_t kUsageA = 4;
constexpr uint8_t kUsage1 = 30;
constexpr uint8_t kUsage0 = 39;
constexpr uint8_t kUsageF1 = 58;
constexpr uint8_t kUsageNumpad1 = 89;
constexpr uint8_t kUsageNumpad0 = 98;
constexpr uint8_t kUsageLeftControl = 224;
constexpr uint8_t kUsageLeftShift = 225;
constexpr uint8_t kUsageLeftAlt = 226;
constexpr uint8_t kUsageLeftWindows = 227;
constexpr uint8_t kUsageRightControl = 228;
constexpr uint8_t kUsageRightShift = 229;
constexpr uint8_t kUsageRightAlt = 230;

// Keys whose usage follows neither from a run of codes nor from the scan code.
struct SingleKey {
    uint8_t virtualKey;
    uint8_t usage;
};
constexpr SingleKey kSingleKeys[] = {
    {vk::kEnter, 40},
    {vk::kEscape, 41},
    {vk::kBackspace, 42},
    {vk::kTab, 43},
    {vk::kSpace, 44},
    {vk::kMinus, 45},
    {vk::kEquals, 46},
    {vk::kLeftBracket, 47},
    {vk::kRightBracket, 48},
    {vk::kBackslash, 49},
    {vk::kSemicolon, 51},
    {vk::kQuote, 52},
    {vk::kGrave, 53},
    {vk::kComma, 54},
    {vk::kPeriod, 55},
    {vk::kSlash, 56},
    {vk::kCapsLock, 57},
    {vk::kPrintScreen, 70},
    {vk::kScrollLock, 71},
    {vk::kPause, 72},
    {vk::kInsert, 73},
    {vk::kHome, 74},
    {vk::kPageUp, 75},
    {vk::kDelete, 76},
    {vk::kEnd, 77},
    {vk::kPageDown, 78},
    {vk::kRight, 79},
    {vk::kLeft, 80},
    {vk::kDown, 81},
    {vk::kUp, 82},
    {vk::kNumLock, 83},
    {vk::kNumpadDivide, 84},
    {vk::kNumpadMultiply, 85},
    {vk::kNumpadSubtract, 86},
    {vk::kNumpadAdd, 87},
    {vk::kNumpadDecimal, 99},
    {vk::kApplication, 101},
    {vk::kControl, kUsageLeftControl},
    {vk::kAlt, kUsageLeftAlt},
    {vk::kLeftWindows, kUsageLeftWindows},
    {vk::kImeProcess, kUsageRightAlt},
};

// Indexed Left, Middle, Right, the same order as the buttons array in Rebuild.
constexpr const char16_t* kMouseNames[] = {u"M-L", u"M-M", u"M-R"};

}  // namespace

uint8_t HeldKeyUsage(uint8_t virtualKey, uint8_t scanCode) {
    const auto offset = [virtualKey](char first) {
        return virtualKey - static_cast<uint8_t>(first);
    };
    // Letters and digits form runs of usages: 'C' gives 4 + 2 = 6.
    if (virtualKey >= 'A' && virtualKey <= 'Z') return static_cast<uint8_t>(kUsageA + offset('A'));
    // HID puts 1 to 9 before 0, so '0' is its own case: '5' gives 30 + 4 = 34.
    if (virtualKey >= '1' && virtualKey <= '9') return static_cast<uint8_t>(kUsage1 + offset('1'));
    if (virtualKey == '0') return kUsage0;
    if (virtualKey >= vk::kF1 && virtualKey <= vk::kF12) {
        // F1 to F12 are one run: F3 gives 58 + 2 = 60.
        return static_cast<uint8_t>(kUsageF1 + virtualKey - vk::kF1);
    }
    if (virtualKey >= vk::kNumpad1 && virtualKey <= vk::kNumpad9) {
        return static_cast<uint8_t>(kUsageNumpad1 + virtualKey - vk::kNumpad1);
    }
    if (virtualKey == vk::kNumpad0) return kUsageNumpad0;
    if (virtualKey == vk::kShift) {
        // Scan code 42 means left Shift (225); any other scan code counts as right Shift (229).
        return scanCode == kLeftShiftScanCode ? kUsageLeftShift : kUsageRightShift;
    }
    if (virtualKey == vk::kHangul) return scanCode == kAltScanCode ? kUsageRightAlt : 0;
    if (virtualKey == vk::kHanja) return scanCode == kAltScanCode ? kUsageRightControl : 0;
    // Any other code is looked up in kSingleKeys. A key found nowhere gives 0, which OnKey still
    // tracks as a held key.
    const auto key = std::ranges::find(kSingleKeys, virtualKey, &SingleKey::virtualKey);
    return key != std::end(kSingleKeys) ? key->usage : 0;
}

HeldKeys::HeldKeys(CLumoApi& api) : m_Api(api) {}

// Self is HeldKeys or const HeldKeys, so one switch serves both the assignment in OnButton and the
// const IsHeld. Right, and any value outside the enum, ends at m_bHeldRight.
template <typename Self>
auto& HeldKeys::HeldFlag(Self& self, MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return self.m_bHeldLeft;
        case MouseButton::Middle:
            return self.m_bHeldMiddle;
        case MouseButton::Right:
            break;
    }
    return self.m_bHeldRight;
}

bool HeldKeys::OnKey(const RawKeyEvent& key) {
    const uint8_t usage = HeldKeyUsage(key.virtualKey, key.scanCode);
    // All keys without a usage share the entry 0, so they count as one held key.
    const auto held = std::ranges::find(m_HeldKeys, usage);
    if (key.down) {
        // A key goes in once, at the end, and only while fewer than kMostKeys are held. A repeated
        // key-down adds nothing, and releasing a key that was never added changes nothing.
        if (m_HeldKeys.size() < kMostKeys && held == m_HeldKeys.end()) m_HeldKeys.push_back(usage);
    } else if (held != m_HeldKeys.end()) {
        m_HeldKeys.erase(held);
    }
    return Rebuild();
}

bool HeldKeys::OnButton(MouseButton button, bool down) {
    HeldFlag(*this, button) = down;
    return Rebuild();
}

// Only the keys are forgotten; the mouse button flags stay as they are.
bool HeldKeys::ForgetKeys() {
    m_HeldKeys.clear();
    return Rebuild();
}

bool HeldKeys::IsHeld(MouseButton button) const {
    return HeldFlag(*this, button);
}

bool HeldKeys::Rebuild() {
    // With two keys held and the middle button down, the text is the two short names joined by " +
    // ", then " +  M-M". The button separator has two blanks after the plus.
    std::u16string text;
    for (size_t key = 0; key < m_HeldKeys.size(); ++key) {
        if (key > 0) text += u" + ";
        text += m_Api.UsageToShortName(m_HeldKeys[key]);
    }
    const bool buttons[] = {m_bHeldLeft, m_bHeldMiddle, m_bHeldRight};
    for (size_t button = 0; button < std::size(buttons); ++button) {
        if (!buttons[button]) continue;
        // A mouse button after keys (even keys without a name) or after another button.
        if (!m_HeldKeys.empty() || !text.empty()) text += u" +  ";
        text += kMouseNames[button];
    }
    // show is true whenever a key is held, even one whose name is empty, or when any button name
    // was added.
    const bool show = !m_HeldKeys.empty() || !text.empty();
    // The new text is compared with the last build, so a call that alters neither the text nor
    // show returns false.
    const bool changed = text != m_strHeld || show != m_bShowHeld;
    m_strHeld = std::move(text);
    m_bShowHeld = show;
    return changed;
}

}  // namespace varnel::program
