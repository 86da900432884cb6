/*
 * Turns an editor macro into the cells the keypad stores. EncodeMacro walks the items in order and
 * keeps a KeyboardState, so each key item is stored as the whole keyboard report after that press
 * or release. Mouse items become button and position cells through MouseCell, and delay items set
 * or add to the delay of the cell before them. The rules choose codes and delay handling, and the
 * context gives key usages, screen size and code page. Last, the header gets the cell count, the
 * repeat value and the name.
 */
#include "macro_encoding.h"

#include <algorithm>
#include <array>

#include "ansi_codec.h"
#include "little_endian.h"

namespace varnel {

namespace {

constexpr uint16_t kCodeKeyReport = 0x8001;
constexpr uint16_t kCodeKeyRelease = 0x8000;
constexpr uint16_t kCodeRelativeMove = 0x5000;
constexpr uint16_t kCodeAbsoluteMove = 0x6000;
constexpr uint32_t kFlagPosition = 0x0001;
constexpr uint32_t kFlagAbsolute = 0x8000;
constexpr uint32_t kFlagWheel = 0x0800;
// Repeat flags in the options word, read only when rules.repeatFromFlags is set; the count is in
// the high 16 bits either way.
constexpr uint32_t kRepeatEndless = 0x100;
constexpr uint32_t kRepeatWhileHeld = 0x200;
constexpr int kKeySlots = 5;

// The keyboard report as the keypad will send it: modifier bits and five key slots.
struct KeyboardState {
    // Bit n stands for usage 0xE0 + n, so 0xE1 sets bit 1 (0x02).
    uint8_t modifiers = 0;
    std::array<uint8_t, kKeySlots> keys{};

    void Press(uint8_t usage) {
        if (usage >= 0xE0 && usage <= 0xE7) {
            modifiers |= static_cast<uint8_t>(1u << (usage - 0xE0));
        } else if (usage != 0 && std::find(keys.begin(), keys.end(), usage) == keys.end()) {
            const auto empty = std::find(keys.begin(), keys.end(), 0);
            if (empty != keys.end()) *empty = usage;  // all five taken: the press is lost
        }
    }

    void Release(uint8_t usage) {
        if (usage >= 0xE0 && usage <= 0xE7) {
            modifiers &= static_cast<uint8_t>(~(1u << (usage - 0xE0)));
        } else if (usage != 0) {
            // Clears every slot holding the usage; releasing a key not held changes nothing.
            std::replace(keys.begin(), keys.end(), usage, uint8_t{0});
        }
    }

    // Writes 6 bytes: the modifiers, then the five slots.
    void WriteTo(uint8_t* data) const {
        data[0] = modifiers;
        std::copy(keys.begin(), keys.end(), data + 1);
    }
};

// The button bits of a mouse item: the first test that applies. A click's down test comes first.
uint16_t ButtonCode(uint32_t word3) {
    // Flags are the low 16 bits and the wheel amount the signed high 16 bits, so 0xFFFF0800 is a
    // wheel amount of -1 and gives 0x4800.
    const uint32_t flags = word3 & 0xFFFF;
    const auto wheelAmount = static_cast<int16_t>(word3 >> 16);
    auto all = [word3](uint32_t mask) { return (word3 & mask) == mask; };
    if (flags & 0x0002) return 0x4001;  // left down
    if (flags & 0x0004) return 0x4020;  // left up
    if (flags & 0x0008) return 0x4002;  // right down
    if (flags & 0x0010) return 0x4040;  // right up
    if (flags & 0x0020) return 0x4004;  // middle down
    if (flags & 0x0040) return 0x4080;  // middle up
    if (flags & kFlagWheel) return wheelAmount < 0 ? 0x4800 : 0x4400;
    // These tests need 0x80 or 0x100 together with bit 16 or 17: 0x80 with bit 16 is back down,
    // with bit 17 forward down.
    if (all(0x10080)) return 0x4008;  // back down
    if (all(0x10100)) return 0x4100;  // back up
    if (all(0x20080)) return 0x4010;  // forward down
    return 0;
}

void PutPosition(uint8_t* data, int32_t x, int32_t y) {
    // Each coordinate keeps only its low 16 bits, so -1 is stored as 0xFFFF.
    WriteLe16(data, static_cast<uint16_t>(x));
    WriteLe16(data + 2, static_cast<uint16_t>(y));
}

// Screen pixels on the keypad's 0 to 10000 scale. A screen size of 0 (settings that could not
// be read) gives 0 instead of dividing by it.
int32_t ScaleToKeypad(int32_t pixels, uint32_t screen) {
    if (screen == 0) return 0;
    // For example, 960 pixels on a 1920-wide screen gives 960 * 10000 / 1920 = 5000; the cast cuts
    // toward zero.
    return static_cast<int32_t>(static_cast<double>(pixels) * 10000.0 / screen);
}

MacroCell MouseCell(const MacroItem& item, const MacroEncoderContext& context) {
    MacroCell cell;
    const uint16_t buttons = ButtonCode(item.word3);
    const auto x = static_cast<int32_t>(item.word1);
    const auto y = static_cast<int32_t>(item.word2);
    // Without the position flag only the buttons go in the code and no position is written.
    if (!(item.word3 & kFlagPosition)) {
        cell.code = buttons;
    } else if (item.word3 & kFlagAbsolute) {
        cell.code = buttons | kCodeAbsoluteMove;
        int32_t sx = ScaleToKeypad(x, context.gameWidth);
        const int32_t sy = ScaleToKeypad(y, context.gameHeight);
        if (sx == 0 && sy == 0) sx = 1;  // (0, 0) would read as no position
        PutPosition(cell.data, sx, sy);
    } else {
        cell.code = buttons | kCodeRelativeMove;
        PutPosition(cell.data, x, y);
    }
    return cell;
}

}  // namespace

int16_t RepeatOf(uint32_t repeatWord, bool fromFlags) {
    // Endless is tested first, so a word with both flags gives -1.
    if (fromFlags && (repeatWord & kRepeatEndless)) return -1;
    if (fromFlags && (repeatWord & kRepeatWhileHeld)) return -2;
    const uint32_t count = repeatWord >> 16;
    // Otherwise the high 16 bits count plays: 3 gives 2, and 0 gives the same -1 as the endless
    // flag.
    return count == 0 ? int16_t{-1} : static_cast<int16_t>(count - 1);
}

uint32_t StoredCellSize(uint16_t code) {
    // A code with 0x4000 in bits 12 to 14 (0x4001) or the 0x8000 release takes 8 bytes; others
    // take 12, e.g. 0x6001 or 0x8001.
    return (code & 0x7000) == 0x4000 || code == kCodeKeyRelease ? 8 : 12;
}

void FillDeviceName(char (&field)[20], std::u16string_view name, uint32_t codePage) {
    // Zero-filled first, so a short name is padded and a name filling all 20 bytes has no
    // terminator.
    std::fill(std::begin(field), std::end(field), '\0');
    size_t used = 0;
    for (size_t i = 0; i < name.size();) {
        // A high surrogate with a unit after it is converted together with that unit; one at the
        // end goes alone.
        const bool pair = name[i] >= 0xD800 && name[i] < 0xDC00 && i + 1 < name.size();
        const size_t units = pair ? 2 : 1;
        const std::string bytes = Utf16ToAnsi(name.substr(i, units), codePage);
        // Stops at the first character whose bytes would not fit, so none is split: with 19 bytes
        // used, a two-byte character ends the name.
        if (used + bytes.size() > sizeof field) break;
        std::copy(bytes.begin(), bytes.end(), field + used);
        used += bytes.size();
        i += units;
    }
}

DeviceMacro EncodeMacro(const EditorMacro& macro, const MacroEncoderRules& rules,
                        const MacroEncoderContext& context) {
    DeviceMacro out;
    KeyboardState keyboard;
    // Each cell enters the list with its delay raised to at least rules.minimumDelay; the later
    // changes by delay items at 471 and 473 do not pass through here.
    auto emit = [&](MacroCell cell) {
        // The delay is a packed member, so std::max (which takes references) gets a copy.
        const uint32_t delay = cell.delay;
        cell.delay = std::max(delay, rules.minimumDelay);
        out.cells.push_back(cell);
    };
    const MacroItem* previous = nullptr;
    for (const MacroItem& item : macro.items) {
        switch (item.kind) {
            case kMacroItemKeyboard: {
                MacroCell cell;
                const uint8_t usage = context.usageOf(static_cast<uint16_t>(item.word1));
                // Bit 0 of word2 is a press and bit 1 a release; with neither, the code stays as
                // MacroCell sets it and the current report is still stored.
                if (item.word2 & 1) {
                    cell.code = kCodeKeyReport;
                    keyboard.Press(usage);
                } else if (item.word2 & 2) {
                    // With releaseCode8000 a release gets code 0x8000, which StoredCellSize sizes
                    // at 8 bytes instead of 12.
                    cell.code = rules.releaseCode8000 ? kCodeKeyRelease : kCodeKeyReport;
                    keyboard.Release(usage);
                }
                keyboard.WriteTo(cell.data);
                emit(cell);
                break;
            }
            case kMacroItemMouse:
                emit(MouseCell(item, context));
                break;
            case kMacroItemDelay:
                // A delay before any cell has no cell to attach to, so it becomes a cell of its
                // own with code 0x5000 or 0.
                if (out.cells.empty()) {
                    MacroCell cell;
                    cell.code = rules.leadingDelayMoves ? kCodeRelativeMove : 0;
                    cell.delay = item.word1;
                    emit(cell);
                } else if (rules.addsFollowingDelays && previous &&
                           previous->kind == kMacroItemDelay) {
                    // Delays in a row add up under addsFollowingDelays: 100 then 50 leave 150 on
                    // the last cell; otherwise the later one replaces it.
                    out.cells.back().delay += item.word1;
                } else {
                    out.cells.back().delay = item.word1;
                }
                break;
            default:
                break;  // start items and unknown kinds make no step
        }
        previous = &item;
    }
    // The count is capped at 0xFFFE while the cells keep all entries.
    out.header.cellCount = static_cast<uint16_t>(std::min<size_t>(out.cells.size(), 0xFFFE));
    out.header.repeat = RepeatOf(macro.options[9], rules.repeatFromFlags);
    FillDeviceName(out.header.name, macro.name, context.codePage);
    return out;
}

}  // namespace varnel
