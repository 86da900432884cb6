// The rules of the keypad side of the macro workshop, shared by the macro manager and
// varnelctl: reading the keypad's macros, copying list macros onto the keypad, deleting keypad
// macros, and uploading the macro area.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "device_lock.h"
#include "keypad_protocol.h"
#include "macro_questions.h"
#include "transfer_recovery.h"
#include "varnel/LumoApi.h"

namespace varnel::program {

inline constexpr int kKeypadMacroLimit = 23;

enum class MacroAreaRead {
    Read,     // the keypad collection holds the keypad's macros
    Invalid,  // read whole, no macro image: the keypad holds no macros (the collection is empty)
    Failed,   // a chunk never arrived: the keypad's macros are unknown and must not be written over
};

// Empties the keypad collection and reads the keypad's macro area into it, under the lock.
MacroAreaRead ReadKeypadMacros(CLumoApi& api, DeviceLock& lock);

// A copy of the keypad collection.
std::vector<DeviceMacro> KeypadCollection(CLumoApi& api);

// Whether the keypad collection's image with its magic fits the macro area.
bool KeypadImageFits(CLumoApi& api);

struct CopyResult {
    enum class Outcome { Copied, NoKeypad, NothingSelected, Refused } outcome;
    int keypadRow = -1;  // the keypad row to select afterwards
};

// "=>": encodes the given list macros and adds each to the keypad collection, asking before a
// keypad macro of the same name is replaced. Every failure (more than 23 macros, an image that
// would not fit, a No) undoes its step, tells string 140 where the rules say so, and reads the
// keypad collection again; nothing is uploaded then. On success the caller uploads.
CopyResult CopyListMacrosToKeypad(CLumoApi& api, DeviceLock& lock, MacroQuestions& questions,
                                  const std::vector<EditorMacro>& macros);

// Removes the given keypad rows (in any order) from the keypad collection; `deleted` is told
// each removed index. The caller uploads.
void DeleteKeypadMacros(CLumoApi& api, std::vector<int> rows,
                        const std::function<void(int index)>& deleted = {});

// Uploads the keypad collection into the macro area: erases every flash page the image and its
// magic cover (only the first block for an empty collection, which leaves the keypad
// without macros), then writes the image, magic last. The collection is kept in `recovery`
// until it has arrived. Progress goes to `progress` when given. The first request that fails
// ends the upload with false; on true the caller sends command 0x07.
bool UploadKeypadMacros(CLumoApi& api, DeviceLock& lock, TransferRecovery& recovery,
                        CLumoMessageReceiver* progress);

}  // namespace varnel::program
