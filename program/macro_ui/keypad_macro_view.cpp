/*
 * Turns one keypad macro into display rows of text in the UI language. Each cell is classed by its
 * code bits. A mouse cell is worded by MouseText from the button mask table and its 16-bit
 * position data. A keyboard cell is worded by KeyboardText as the keys pressed and released since
 * the previous keyboard cell. Any cell with a nonzero delay adds a delay row, and ViewKeypadMacro
 * sums all delays into seconds for a summary that counts every row.
 */
#include "keypad_macro_view.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "keypad_macro_area.h"
#include "little_endian.h"
#include "text_encoding.h"
#include "workshop_texts.h"

namespace varnel::program {

namespace {

// One entry of the button table: the bits that must all be set, and the text ids for the button
// and for down or up.
struct ButtonMask {
    uint16_t mask;
    uint16_t button;
    uint16_t direction;
};

// The first mask whose bits are all set in the code names the button step.
constexpr std::array<ButtonMask, 12> kButtonMasks = {{
    {0x4001, kTextLeftButton, kTextDown},
    {0x4002, kTextRightButton, kTextDown},
    {0x4004, kTextMiddleButton, kTextDown},
    {0x4010, kTextForward, kTextDown},
    {0x4008, kTextBack, kTextDown},
    {0x4400, kTextWheelUp, kTextDown},
    {0x4800, kTextWheelDown, kTextDown},
    {0x4020, kTextLeftButton, kTextUp},
    {0x4040, kTextRightButton, kTextUp},
    {0x4080, kTextMiddleButton, kTextUp},
    {0x4200, kTextForward, kTextUp},
    {0x4100, kTextBack, kTextUp},
}};

// Only fed snprintf output here, which is ASCII and converts one character per unit.
std::u16string Ascii(const std::string& text) {
    return Utf8ToUtf16(text);
}

// A position on the keypad's 0 to 10000 scale back in pixels, raised by one when 1 or more.
int ToPixels(int value, uint32_t screen) {
    // Widened to 64 bits so screen times value cannot overflow int. Example: screen 1920 and value
    // 5000 give 960, shown as 961; value 0 stays 0, and negative results are not raised.
    const int pixels = static_cast<int>(static_cast<int64_t>(screen) * value / 10000);
    return pixels >= 1 ? pixels + 1 : pixels;
}

std::u16string MouseText(CLumoApi& api, const MacroCell& cell, uint16_t language) {
    std::u16string text = u"    " + WorkshopTexts().Text(kTextMouse, language) + u" ";
    for (const ButtonMask& m : kButtonMasks) {
        // Every mask includes 0x4000, the mouse bit. The first mask whose bits are all present
        // wins, so at most one button step is named.
        if ((cell.code & m.mask) != m.mask) continue;
        text += WorkshopTexts().Text(m.button, language) + u"_" +
                WorkshopTexts().Text(m.direction, language) + u" ";
        break;
    }
    // The first four data bytes hold x and y as signed little-endian 16-bit values.
    int x = static_cast<int16_t>(ReadLe16(cell.data));
    int y = static_cast<int16_t>(ReadLe16(cell.data + 2));
    uint16_t position = 0;
    // Absolute (0x6000) and relative (0x5000) share 0x4000, so a code with both patterns shows as
    // absolute, scaled to the game size. Relative positions show as stored, and a code matching
    // neither gets no position.
    if ((cell.code & 0x6000) == 0x6000) {
        position = kTextAbsolutePosition;
        x = ToPixels(x, api.GetGameWidth());
        y = ToPixels(y, api.GetGameHeight());
    } else if ((cell.code & 0x5000) == 0x5000) {
        position = kTextRelativePosition;
    }
    if (position != 0) {
        char numbers[32];
        std::snprintf(numbers, sizeof numbers, "(%d,%d) ", x, y);
        text += WorkshopTexts().Text(position, language) + Ascii(numbers);
    }
    return text;
}

// The keys of a keyboard report as usages: modifier bits as 0xE0 to 0xE7, then the slots.
std::vector<uint8_t> KeysOf(const uint8_t* data) {
    std::vector<uint8_t> keys;
    // Byte 0 is the modifier bitmap, so bit 1 gives usage 0xE1. Bytes 1 to 5 are key slots where 0
    // is empty: {0x02, 0x04, 0, 0, 0, 0} gives {0xE1, 0x04}.
    for (int bit = 0; bit < 8; ++bit) {
        if (data[0] & (1 << bit)) keys.push_back(static_cast<uint8_t>(0xE0 + bit));
    }
    for (int slot = 1; slot < 6; ++slot) {
        if (data[slot] != 0) keys.push_back(data[slot]);
    }
    return keys;
}

bool Holds(const std::vector<uint8_t>& keys, uint8_t usage) {
    return std::find(keys.begin(), keys.end(), usage) != keys.end();
}

std::u16string KeyboardText(CLumoApi& api, const std::vector<uint8_t>& before,
                            const std::vector<uint8_t>& now, uint16_t language) {
    std::u16string text = u"    " + WorkshopTexts().Text(kTextKeyboard, language);
    auto name = [&api](uint8_t usage) { return api.GetKeyName(api.FindKeyByUsage(usage)); };
    // Keys in now but not in before are listed as Down, then keys in before but not in now as Up.
    // Example: before {0xE1}, now {0xE1, 0x04} yields a single Down for 0x04.
    for (uint8_t usage : now) {
        if (!Holds(before, usage))
            text += u" " + name(usage) + u" " + WorkshopTexts().Text(kTextDown, language);
    }
    for (uint8_t usage : before) {
        if (!Holds(now, usage))
            text += u" " + name(usage) + u" " + WorkshopTexts().Text(kTextUp, language);
    }
    return text;
}

}  // namespace

KeypadMacroView ViewKeypadMacro(CLumoApi& api, const DeviceMacro& macro) {
    const uint16_t language = api.GetUiLanguage();
    KeypadMacroView view;
    view.name = KeypadMacroName(api, macro.header.name);
    view.repeat = macro.header.repeat;
    view.repeatMode = view.repeat == -1   ? u"Infinite"
                      : view.repeat == -2 ? u"When Pressed"
                                          : u"Set loop count";
    uint64_t delays = 0;
    std::vector<uint8_t> keys;
    // A cell count of 0xFFFF skips all cells, leaving no rows and 0 seconds.
    if (macro.header.cellCount != 0xFFFF) {
        for (const MacroCell& cell : macro.cells) {
            // The mouse bit is tested first, so a code with both 0x4000 and 0x8000 becomes a mouse
            // row.
            if (cell.code & 0x4000) {
                view.rows.push_back({RowKind::Mouse, MouseText(api, cell, language)});
            } else if (cell.code & 0x8000) {
                std::vector<uint8_t> now = KeysOf(cell.data);
                view.rows.push_back({RowKind::Keyboard, KeyboardText(api, keys, now, language)});
                // Only keyboard cells update the held keys; mouse and other cells between them
                // leave the comparison as it was.
                keys = std::move(now);
            } else {
                view.rows.push_back({RowKind::Other, u""});
            }
            delays += cell.delay;
            if (cell.delay != 0) {
                char text[48];
                std::snprintf(text, sizeof text, " %u ms ", cell.delay);
                view.rows.push_back(
                    {RowKind::Delay,
                     u"    " + WorkshopTexts().Text(kTextDelay, language) + Ascii(text)});
            }
        }
    }
    view.seconds = static_cast<double>(delays) / 1000.0;
    char summary[64];
    // The count includes delay rows: two keyboard cells waiting 500 ms each give "4 Items (1
    // sec)".
    std::snprintf(summary, sizeof summary, "%zu Items (%g sec)", view.rows.size(), view.seconds);
    view.summary = Ascii(summary);
    return view;
}

}  // namespace varnel::program
