// The rules of the keypad side of the macro workshop: copying list macros onto the keypad
// collection and deleting keypad macros from it. keypad_macro_edits.h makes each a transaction
// with the keypad; keypad_macro_area.h reads and uploads the area.
#pragma once

#include <functional>
#include <vector>

#include "device_lock.h"
#include "questions.h"
#include "varnel/LumoApi.h"

namespace varnel::program {

inline constexpr int kKeypadMacroLimit = 23;

struct CopyResult {
    enum class Outcome { Copied, NoKeypad, NothingSelected, Refused } outcome;
    int keypadRow = -1;  // the keypad row to select afterwards
};

// "=>": encodes the given list macros and adds each to the keypad collection, asking before a
// keypad macro of the same name is replaced. Every failure (more than 23 macros, an image that
// would not fit, a No) undoes its step, tells string 140 where the rules say so, and reads the
// keypad collection again; nothing is uploaded then. On success the caller uploads.
CopyResult CopyListMacrosToKeypad(CLumoApi& api, DeviceLock& lock, Questions& questions,
                                  const std::vector<EditorMacro>& macros);

// Removes the given keypad rows (in any order) from the keypad collection; `deleted` is told
// each removed index. The caller uploads.
void DeleteKeypadMacros(CLumoApi& api, std::vector<int> rows,
                        const std::function<void(int index)>& deleted = {});

}  // namespace varnel::program
