// The keypad's macro area and the library's keypad collection that mirrors it: reading the area
// into the collection, uploading the collection into the area, and the names of the keypad's
// macros. The macro workshop, recovery, backups and factory reset all go through here.
#pragma once

#include <string>
#include <vector>

#include "device_lock.h"
#include "keypad_protocol.h"
#include "transfer_recovery.h"
#include "varnel/LumoApi.h"

namespace varnel::program {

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

// Uploads the keypad collection into the macro area: erases every flash page the image and its
// magic cover (only the first page for an empty collection, which leaves the keypad
// without macros), then writes the image, magic last. The collection is kept in `recovery`
// until it has arrived. Progress goes to `progress` when given. The first request that fails
// ends the upload with false.
bool UploadKeypadMacros(CLumoApi& api, DeviceLock& lock, TransferRecovery& recovery,
                        CLumoMessageReceiver* progress);

// The upload, then kCodeConfigurationChanged telling the keypad that its configuration changed
// (only when the upload succeeded).
bool ApplyKeypadMacros(CLumoApi& api, DeviceLock& lock, TransferRecovery& recovery,
                       CLumoMessageReceiver* progress);

// The ANSI code page keypad macro names are kept in: 949 for Korean users, else 1252.
uint32_t KeypadNameCodePage(CLumoApi& api);

// The name of keypad macro `index`: its 20 bytes up to the first zero, from the ANSI code page.
std::u16string KeypadMacroName(CLumoApi& api, int index);
// The same for a name field of a keypad macro.
std::u16string KeypadMacroName(CLumoApi& api, const char (&field)[20]);

}  // namespace varnel::program
