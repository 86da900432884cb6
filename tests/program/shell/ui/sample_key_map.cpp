/*
 * Builds sample key maps for the widgets' tests. KeysEntry ORs row bits into an output bitmap and
 * wraps it as a keyboard entry for one key. DisplayOf applies its entries to an empty map and
 * redisplays it in English with the one sample macro. EveryKindOfFunction passes DisplayOf one
 * entry of each kind.
 */
#include "sample_key_map.h"

namespace varnel::program {

namespace {
// The language id handed to RedisplayKeyMap, so every display built here is in English.
constexpr uint16_t kEnglish = 1033;
}  // namespace

const KeypadMacroNames& SampleMacros() {
    // A function-local static is built on the first call and then shared by every caller, so each
    // display names its macro from the same list.
    static const KeypadMacroNames macros{false, {u"Sign-off"}};
    return macros;
}

WorkingEntry KeysEntry(int keyIndex, std::initializer_list<std::pair<int, uint8_t>> cells) {
    std::array<uint8_t, kOutputsSize> outputs{};
    // Cells are ORed into their column, so two pairs for one column add up: {2, 0x20} and {2,
    // 0x10} give column 2 the value 0x30. The column is cast to size_t and used as the array
    // index.
    for (const auto& [column, rows] : cells) outputs[static_cast<size_t>(column)] |= rows;
    return KeyboardEntry(keyIndex, outputs);
}

KeyMapDisplay DisplayOf(std::initializer_list<WorkingEntry> entries) {
    KeyMapImage image = EmptyKeyMap();
    // Each entry is applied to the map in list order before the map is redisplayed once.
    for (const WorkingEntry& entry : entries) ApplyWorkingEntry(image, entry);
    return RedisplayKeyMap(image, SampleMacros(), kEnglish);
}

KeyMapDisplay EveryKindOfFunction() {
    // Key indexes 3, 16, 18 and 20 get no entry, so F4, 7, 9 and DEL stay unassigned, as the
    // header says.
    return DisplayOf({
        KeysEntry(0, {{2, 0x20}, {6, 0x10}}),                        // F1: Ctrl+C
        MouseButtonEntry(1, MouseButton::Left),                      // F2
        MouseButtonEntry(2, MouseButton::Middle),                    // F3
        KeysEntry(4, {{2, 0x30}, {3, 0x20}, {5, 0x40}, {8, 0x08}}),  // NUM: Shift+Ctrl+Alt+H+Del
        MediaEntry(5, MediaFunction::WebBrowser),                    // /
        MediaEntry(6, MediaFunction::Search),                        // *
        MediaEntry(7, MediaFunction::Email),                         // -
        CalculatorEntry(8),                                          // +
        KeypadMacroEntry(9, 0),                                      // ENTER: Sign-off
        MediaEntry(10, MediaFunction::Desktop),                      // 1
        MediaEntry(11, MediaFunction::MediaPlayer),                  // 2
        MacroStopEntry(12),                                          // 3
        MediaEntry(13, MediaFunction::VolumeDown),                   // 4
        MediaEntry(14, MediaFunction::Mute),                         // 5
        MediaEntry(15, MediaFunction::VolumeUp),                     // 6
        KeysEntry(17, {{2, 0x04}, {3, 0x20}}),                       // 8: Alt+Tab
        MouseButtonEntry(19, MouseButton::Right),                    // 0
    });
}

}  // namespace varnel::program
