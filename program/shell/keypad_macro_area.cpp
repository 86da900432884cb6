/*
 * Wraps the library calls for the keypad's macro area. Reads and uploads run under the DeviceLock,
 * while the collection copy, the fit test and the name helpers read the library's collection
 * without it. An upload first saves the collection through TransferRecovery and drops that record
 * only once every erase and the write succeeded.
 */
#include "keypad_macro_area.h"

#include <cstring>
#include <mutex>
#include <string_view>

#include "ansi_codec.h"
#include "localized_text.h"

namespace varnel::program {

MacroAreaRead ReadKeypadMacros(CLumoApi& api, DeviceLock& lock) {
    std::lock_guard guard(lock);
    // Emptied first, so the collection never keeps macros from an earlier read.
    api.ClearDeviceMacros();
    const int read = api.ReadDeviceMacros(kMacroAreaAddress, kMacroAreaSize);
    if (read == kReadDeviceMacrosFailed) return MacroAreaRead::Failed;
    // Any result other than the failure code and 1 counts as Invalid.
    return read == 1 ? MacroAreaRead::Read : MacroAreaRead::Invalid;
}

std::vector<DeviceMacro> KeypadCollection(CLumoApi& api) {
    std::vector<DeviceMacro> macros;
    // Copies each macro out of the library's collection, in index order.
    for (int i = 0; i < api.GetDeviceMacroCount(); ++i) macros.push_back(*api.GetDeviceMacro(i));
    return macros;
}

bool KeypadImageFits(CLumoApi& api) {
    // The 4 bytes are the magic written after the image.
    return api.GetDeviceImageSize() + 4 <= kMacroAreaSize;
}

bool UploadKeypadMacros(CLumoApi& api, DeviceLock& lock, TransferRecovery& recovery,
                        CLumoMessageReceiver* progress) {
    std::lock_guard guard(lock);
    // When the recovery record cannot be written, nothing is erased.
    if (!recovery.BeginMacroArea(KeypadCollection(api))) return false;
    api.SetProgressWindow(progress);
    const uint32_t size = api.GetDeviceImageSize();
    bool ok = true;
    if (size != 0) {
        api.QueryDevice(kCodeAskReady);
        // Pages are erased from the area's start until size + 4 is covered; an image spanning just
        // over two pages erases three. The first failed erase stops the loop.
        for (uint32_t offset = 0; ok && offset < size + 4; offset += kFlashPageSize) {
            ok = api.EraseDeviceArea(kMacroAreaAddress + offset, kFlashPageSize);
        }
        // Skipped once an erase failed; a zero result counts as failure.
        ok = ok && api.WriteDeviceMacros(kMacroAreaAddress, size) != 0;
    } else {
        ok = api.EraseDeviceArea(kMacroAreaAddress, kFlashPageSize);
    }
    // Detached on both the success and the failure path.
    api.SetProgressWindow(nullptr);
    // On failure the recovery file stays, so a later run can finish the upload.
    if (ok) recovery.Finish(RecoveredArea::MacroArea);
    return ok;
}

bool ApplyKeypadMacros(CLumoApi& api, DeviceLock& lock, TransferRecovery& recovery,
                       CLumoMessageReceiver* progress) {
    std::lock_guard guard(lock);
    if (!UploadKeypadMacros(api, lock, recovery, progress)) return false;
    api.SendDeviceCommand(kCodeConfigurationChanged);
    return true;
}

uint32_t KeypadNameCodePage(CLumoApi& api) {
    return api.GetUiLanguage() == kKoreanLanguage ? 949 : 1252;
}

std::u16string KeypadMacroName(CLumoApi& api, int index) {
    char field[20];
    std::memcpy(field, api.GetDeviceMacroInfo(index), sizeof field);
    return KeypadMacroName(api, field);
}

std::u16string KeypadMacroName(CLumoApi& api, const char (&field)[20]) {
    // strnlen stops at 20, so a field without a zero uses all 20 bytes.
    return AnsiToUtf16(std::string_view(field, strnlen(field, sizeof field)),
                       KeypadNameCodePage(api));
}

}  // namespace varnel::program
