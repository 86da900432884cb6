// Key maps for the widgets' tests, built as the key menu builds them: keyboard combinations by
// their output cells, and a map that gives the keys every kind of function there is.
#pragma once

#include <initializer_list>
#include <utility>

#include "key_assignment.h"
#include "key_faces.h"
#include "keymap_image.h"

namespace varnel::program {

// The keypad has one macro, "Sign-off".
const KeypadMacroNames& SampleMacros();

// Key `keyIndex` plays the cells given as (column, row bits) of the output bitmap:
// {{2, 0x20}, {6, 0x10}} is Ctrl+C.
WorkingEntry KeysEntry(int keyIndex, std::initializer_list<std::pair<int, uint8_t>> cells);

// What the keys show for a map of `entries` in English.
KeyMapDisplay DisplayOf(std::initializer_list<WorkingEntry> entries);

// Key combinations (short, long and left-aligned), the three mouse buttons, the eight media
// functions, the calculator, a keypad macro and macro stop, and keys left unassigned: F4, 7, 9
// and DEL.
KeyMapDisplay EveryKindOfFunction();

}  // namespace varnel::program
