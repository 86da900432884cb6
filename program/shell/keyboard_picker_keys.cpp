/*
 * Maps the on-screen keyboards' buttons to key names and HID usages through one table indexed by
 * key name, which is searched by control id. A second table, keyed by virtual key, together with
 * special cases for Enter and Shift, turns a real key's release into the button it picks. A last
 * function decides, by picker kind, which key-downs the picker leaves alone.
 */
#include "keyboard_picker_keys.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "key_label_tables.h"
#include "virtual_keys.h"

namespace varnel::program {

namespace {

// By key name index: the button's control id and the HID usage it picks (0 for the mouse
// buttons, which have none).
struct PickerKey {
    // Control id; FindButton returns the first table entry with a matching id.
    uint16_t button;
    // Zero means no usage: HidUsageOfPickerButton gives none, and so SingleKeyPickerHasButton
    // gives false.
    uint8_t usage;
};

// clang-format off
constexpr std::array<PickerKey, kKeyNames> kPickerKeys = {{
    {1000, 41}, {1001, 58}, {1002, 59}, {1003, 60}, {1004, 61}, {1005, 62}, {1006, 63},
    {1007, 64}, {1008, 65}, {1009, 66}, {1010, 67}, {1011, 68}, {1012, 69}, {1068, 70},
    {1073, 71}, {1081, 72}, {1020, 53}, {1021, 30}, {1022, 31}, {1023, 32}, {1024, 33},
    {1025, 34}, {1026, 35}, {1027, 36}, {1028, 37}, {1029, 38}, {1091, 39}, {1031, 45},
    {1032, 46}, {1033, 42}, {1013, 73}, {1085, 74}, {1076, 75}, {1082, 83}, {1014, 84},
    {1096, 85}, {1097, 86}, {1034, 43}, {1035, 20}, {1036, 26}, {1037, 8}, {1038, 21},
    {1039, 23}, {1061, 28}, {1062, 24}, {1063, 12}, {1055, 18}, {1065, 19}, {1066, 47},
    {1067, 48}, {1059, 49}, {1060, 76}, {1086, 77}, {1075, 78}, {1105, 95}, {1106, 96},
    {1107, 97}, {1108, 87}, {1040, 57}, {1041, 4}, {1042, 22}, {1043, 7}, {1044, 9},
    {1045, 10}, {1052, 11}, {1053, 13}, {1054, 14}, {1064, 15}, {1056, 51}, {1092, 52},
    {1058, 40}, {1102, 92}, {1103, 93}, {1104, 94}, {1046, 225}, {1057, 100}, {1047, 29},
    {1048, 27}, {1049, 6}, {1050, 25}, {1051, 5}, {1069, 17}, {1070, 16}, {1071, 54},
    {1072, 55}, {1093, 56}, {1074, 229}, {1087, 82}, {1099, 89}, {1100, 90}, {1101, 91},
    {1109, 88}, {1077, 224}, {1078, 227}, {1079, 226}, {1080, 44}, {1094, 230}, {1019, 231},
    {1083, 101}, {1084, 228}, {1089, 80}, {1088, 81}, {1090, 79}, {1098, 98}, {1110, 99},
    {kMouseLeftButton, 0}, {kMouseMiddleButton, 0}, {kMouseRightButton, 0},
}};
// clang-format on

struct KeyButton {
    // Compared with the event's virtual key; several keys may share a button, as both IME keys map
    // to 1094.
    uint8_t virtualKey;
    uint16_t button;
};

// Every key a release picks, but Enter and Shift, whose button depends on the key's place.
// clang-format off
constexpr KeyButton kReleasedKeys[] = {
    {vk::kBackspace, 1033}, {vk::kTab, 1034}, {vk::kControl, 1077}, {vk::kHanja, 1084},
    {vk::kAlt, 1079}, {vk::kHangul, 1094}, {vk::kImeProcess, 1094}, {vk::kPause, 1081},
    {vk::kCapsLock, 1040}, {vk::kEscape, 1000}, {vk::kSpace, 1080}, {vk::kPageUp, 1076},
    {vk::kPageDown, 1075}, {vk::kEnd, 1086}, {vk::kHome, 1085}, {vk::kLeft, 1089},
    {vk::kUp, 1087}, {vk::kRight, 1090}, {vk::kDown, 1088}, {vk::kPrintScreen, 1068},
    {vk::kInsert, 1013}, {vk::kDelete, 1060}, {'0', 1091}, {'1', 1021}, {'2', 1022},
    {'3', 1023}, {'4', 1024}, {'5', 1025}, {'6', 1026}, {'7', 1027}, {'8', 1028}, {'9', 1029},
    {'A', 1041}, {'B', 1051}, {'C', 1049}, {'D', 1043}, {'E', 1037}, {'F', 1044}, {'G', 1045},
    {'H', 1052}, {'I', 1063}, {'J', 1053}, {'K', 1054}, {'L', 1064}, {'M', 1070}, {'N', 1069},
    {'O', 1055}, {'P', 1065}, {'Q', 1035}, {'R', 1038}, {'S', 1042}, {'T', 1039}, {'U', 1062},
    {'V', 1050}, {'W', 1036}, {'X', 1048}, {'Y', 1061}, {'Z', 1047},
    {vk::kLeftWindows, 1078}, {vk::kApplication, 1083},
    {vk::kNumpad0, 1098}, {vk::kNumpad0 + 1, 1099}, {vk::kNumpad0 + 2, 1100},
    {vk::kNumpad0 + 3, 1101}, {vk::kNumpad0 + 4, 1102}, {vk::kNumpad0 + 5, 1103},
    {vk::kNumpad0 + 6, 1104}, {vk::kNumpad0 + 7, 1105}, {vk::kNumpad0 + 8, 1106},
    {vk::kNumpad9, 1107}, {vk::kNumpadMultiply, 1096}, {vk::kNumpadAdd, 1108},
    {vk::kNumpadSubtract, 1097}, {vk::kNumpadDecimal, 1110}, {vk::kNumpadDivide, 1014},
    {vk::kF1, 1001}, {vk::kF1 + 1, 1002}, {vk::kF1 + 2, 1003}, {vk::kF1 + 3, 1004},
    {vk::kF1 + 4, 1005}, {vk::kF1 + 5, 1006}, {vk::kF1 + 6, 1007}, {vk::kF1 + 7, 1008},
    {vk::kF1 + 8, 1009}, {vk::kF1 + 9, 1010}, {vk::kF1 + 10, 1011}, {vk::kF12, 1012},
    {vk::kNumLock, 1082}, {vk::kScrollLock, 1073}, {vk::kSemicolon, 1056}, {vk::kEquals, 1032},
    {vk::kComma, 1071}, {vk::kMinus, 1031}, {vk::kPeriod, 1072}, {vk::kSlash, 1093},
    {vk::kGrave, 1020}, {vk::kLeftBracket, 1066}, {vk::kBackslash, 1059},
    {vk::kRightBracket, 1067}, {vk::kQuote, 1092},
};
// clang-format on

constexpr int kMainEnterButton = 1058;
// Chosen when Enter arrives with the extended flag; any other Enter gets kMainEnterButton.
constexpr int kNumpadEnterButton = 1109;
constexpr int kLeftShiftButton = 1046;
constexpr int kRightShiftButton = 1074;
// Only a Shift with this scan code gives kLeftShiftButton; any other scan code gives
// kRightShiftButton.
constexpr uint8_t kLeftShiftScanCode = 42;

// Linear search over all kKeyNames entries; the pointer points into the constexpr table, and
// nullptr means no button has that id.
const PickerKey* FindButton(int button) {
    const auto found = std::find_if(kPickerKeys.begin(), kPickerKeys.end(),
                                    [&](const PickerKey& key) { return key.button == button; });
    return found == kPickerKeys.end() ? nullptr : &*found;
}

}  // namespace

int PickerButtonOfKeyName(int nameIndex) {
    // at() throws out_of_range for indexes at or past kKeyNames, and for negative ones, which
    // become huge once cast to size_t.
    return kPickerKeys.at(static_cast<size_t>(nameIndex)).button;
}

std::optional<int> KeyNameOfPickerButton(int button) {
    const PickerKey* key = FindButton(button);
    if (key == nullptr) return std::nullopt;
    // The distance from the table's start is the entry's index, which is its key name because the
    // table is ordered by key name; the first entry gives 0.
    return static_cast<int>(key - kPickerKeys.data());
}

bool SingleKeyPickerHasButton(int button) {
    // True only for ids found in the table with a nonzero usage, so the three mouse buttons and
    // unknown ids give false.
    return HidUsageOfPickerButton(button).has_value();
}

std::optional<uint8_t> HidUsageOfPickerButton(int button) {
    const PickerKey* key = FindButton(button);
    if (key == nullptr || key->usage == 0) return std::nullopt;
    return key->usage;
}

std::optional<int> PickerButtonForRelease(const RawKeyEvent& key) {
    // Only releases pick a button; a press of any key gives none.
    if (key.down) return std::nullopt;
    switch (key.virtualKey) {
        case vk::kEnter:
            // Only the numeric pad's Enter comes extended.
            return key.extended ? kNumpadEnterButton : kMainEnterButton;
        case vk::kShift:
            // Shift is settled here by scan code, so kReleasedKeys needs no Shift entry.
            return key.scanCode == kLeftShiftScanCode ? kLeftShiftButton : kRightShiftButton;
        default:
            break;
    }
    // Reached for every key except Enter and Shift. The first entry with a matching virtual key
    // wins, and keys absent from the table, the right Windows key among them, give none.
    for (const KeyButton& entry : kReleasedKeys) {
        if (entry.virtualKey == key.virtualKey) return entry.button;
    }
    return std::nullopt;
}

// Six keys are ignored in both pickers; Pause and F4 fall through to true only for
// PickerKind::SingleKey, and every other key gives false.
bool PickerIgnoresKeyDown(uint8_t virtualKey, PickerKind kind) {
    switch (virtualKey) {
        case vk::kEscape:
        case vk::kEnter:
        case vk::kSpace:
        case vk::kLeftWindows:
        case vk::kRightWindows:
        case vk::kF1:
            return true;
        case vk::kPause:
        case vk::kF1 + 3:  // F4
            // In the combination picker, Pause and F4 go down to the picker's own handling like
            // any other key.
            return kind == PickerKind::SingleKey;
        default:
            return false;
    }
}

}  // namespace varnel::program
