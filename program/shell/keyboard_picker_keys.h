// The buttons of the two on-screen keyboards: the combination picker of the KEYBOARD command
// (108 buttons, a full-size keyboard's keys and the three mouse buttons) and the single-key
// picker of the macro items (the same keys without the mouse buttons). Each button is named by
// its control id and stands for one key name (key_label_tables.h); the single-key picker gives
// the key's HID usage. A real key released while a picker is open picks its button.
#pragma once

#include <cstdint>
#include <optional>

#include "raw_input_source.h"

namespace varnel::program {

enum class PickerKind {
    Combination,  // up to six keys and mouse buttons for one keypad key
    SingleKey,    // one key, by its HID usage
};

// The extra key of ISO keyboards (left of Z): it has a button, but neither picker shows it.
inline constexpr int kIsoExtraButton = 1057;
inline constexpr int kMouseLeftButton = 1111;
inline constexpr int kMouseMiddleButton = 1095;
inline constexpr int kMouseRightButton = 1112;

// The control id of the button for key name 0 to 107; out_of_range otherwise.
int PickerButtonOfKeyName(int nameIndex);
// The key name of a button; none for an id of no button.
std::optional<int> KeyNameOfPickerButton(int button);
// Whether the single-key picker has the button: every one but the three mouse buttons.
bool SingleKeyPickerHasButton(int button);
// The HID usage the single-key picker gives for a button; none for the mouse buttons and ids of
// no button.
std::optional<uint8_t> HidUsageOfPickerButton(int button);

// The button a real key's release picks, in either picker; none for a key press and for keys
// without a button. The two Enters are told apart by the extended flag, the two Shifts by their
// scan codes; the right Windows key has no button.
std::optional<int> PickerButtonForRelease(const RawKeyEvent& key);

// Whether a key going down is kept from the picker's own handling, so that typing the keys to
// pick never works the picker's buttons: Escape, Enter, Space, both Windows keys and F1; the
// single-key picker keeps Pause and F4 from it too.
bool PickerIgnoresKeyDown(uint8_t virtualKey, PickerKind kind);

}  // namespace varnel::program
