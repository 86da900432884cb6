/*
 * A table of one legend and one accessible name per key name index, fixed in size at kKeyNames by
 * std::array. Two lookups turn an entry's UTF-8 literals into a QString.
 */
#include "picker_key_faces.h"

#include <array>

#include "key_label_tables.h"

namespace varnel::program {

namespace {

// Both fields point at string literals, so they stay valid for the whole run of the program.
struct KeyFace {
    // A two-line legend holds the shifted character, then "\n", then the key's own character. Keys
    // with nothing printed on the cap, such as Space and the mouse buttons, have an empty legend.
    const char* legend;
    // Keys that share a legend are told apart here, e.g. "Shift" is "Left Shift" or "Right Shift",
    // and "Enter" is "Enter" or "Numeric pad Enter".
    const char* accessibleName;
};

// clang-format off
constexpr std::array<KeyFace, kKeyNames> kKeyFaces = {{
    {"Esc", "Escape"}, {"F1", "F1"}, {"F2", "F2"}, {"F3", "F3"}, {"F4", "F4"}, {"F5", "F5"},
    {"F6", "F6"}, {"F7", "F7"}, {"F8", "F8"}, {"F9", "F9"}, {"F10", "F10"}, {"F11", "F11"},
    {"F12", "F12"}, {"PrtSc", "Print Screen"}, {"ScrLk", "Scroll Lock"}, {"Pause", "Pause"},
    {"~\n`", "Grave accent"}, {"!\n1", "1"}, {"@\n2", "2"}, {"#\n3", "3"}, {"$\n4", "4"},
    {"%\n5", "5"}, {"^\n6", "6"}, {"&\n7", "7"}, {"*\n8", "8"}, {"(\n9", "9"}, {")\n0", "0"},
    {"_\n-", "Minus"}, {"+\n=", "Equals"}, {"Backspace", "Backspace"}, {"Ins", "Insert"},
    {"Home", "Home"}, {"PgUp", "Page Up"}, {"Num", "Num Lock"}, {"/", "Numeric pad divide"},
    {"*", "Numeric pad multiply"}, {"-", "Numeric pad subtract"}, {"Tab", "Tab"}, {"Q", "Q"},
    {"W", "W"}, {"E", "E"}, {"R", "R"}, {"T", "T"}, {"Y", "Y"}, {"U", "U"}, {"I", "I"},
    {"O", "O"}, {"P", "P"}, {"{\n[", "Left bracket"}, {"}\n]", "Right bracket"},
    {"|\n\\", "Backslash"}, {"Del", "Delete"}, {"End", "End"}, {"PgDn", "Page Down"},
    {"7", "Numeric pad 7"}, {"8", "Numeric pad 8"}, {"9", "Numeric pad 9"},
    {"+", "Numeric pad add"}, {"Caps Lock", "Caps Lock"}, {"A", "A"}, {"S", "S"}, {"D", "D"},
    {"F", "F"}, {"G", "G"}, {"H", "H"}, {"J", "J"}, {"K", "K"}, {"L", "L"},
    {":\n;", "Semicolon"}, {"\"\n'", "Quote"}, {"Enter", "Enter"}, {"4", "Numeric pad 4"},
    {"5", "Numeric pad 5"}, {"6", "Numeric pad 6"}, {"Shift", "Left Shift"},
    {"\\", "ISO extra key"}, {"Z", "Z"}, {"X", "X"}, {"C", "C"}, {"V", "V"}, {"B", "B"},
    {"N", "N"}, {"M", "M"}, {"<\n,", "Comma"}, {">\n.", "Period"}, {"?\n/", "Slash"},
    {"Shift", "Right Shift"}, {"\u25B2", "Up"}, {"1", "Numeric pad 1"}, {"2", "Numeric pad 2"},
    {"3", "Numeric pad 3"}, {"Enter", "Numeric pad Enter"}, {"Ctrl", "Left Ctrl"},
    {"Win", "Left Windows"}, {"Alt", "Left Alt"}, {"", "Space"}, {"Alt", "Right Alt"},
    {"FN", "FN"}, {"Menu", "Menu"}, {"Ctrl", "Right Ctrl"}, {"\u25C0", "Left"},
    {"\u25BC", "Down"}, {"\u25B6", "Right"}, {"0", "Numeric pad 0"},
    {".", "Numeric pad decimal"}, {"", "Mouse Left"}, {"", "Mouse Middle"},
    {"", "Mouse Right"},
}};
// clang-format on

}  // namespace

// .at throws std::out_of_range for an index outside 0 to kKeyNames - 1. The literal is read as
// UTF-8, so legends that hold non-ASCII characters survive.
QString PickerKeyLegend(int nameIndex) {
    return QString::fromUtf8(kKeyFaces.at(static_cast<size_t>(nameIndex)).legend);
}

// Uses the same range check and the same UTF-8 reading as the legend lookup.
QString PickerKeyAccessibleName(int nameIndex) {
    return QString::fromUtf8(kKeyFaces.at(static_cast<size_t>(nameIndex)).accessibleName);
}

}  // namespace varnel::program
