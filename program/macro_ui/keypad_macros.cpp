/*
 * Applies the workshop's rules for adding list macros to the keypad collection held by the API and
 * deleting macros from it, without uploading. CopyListMacrosToKeypad runs AddOne per macro. On the
 * first failure it rereads the keypad, so every change made during the call is discarded.
 * DeleteKeypadMacros removes rows while shifting indexes for earlier removals.
 */
#include "keypad_macros.h"

#include <algorithm>

#include "keypad_macro_area.h"
#include "keypad_presence.h"
#include "list_macro_encoder.h"
#include "workshop_texts.h"

namespace varnel::program {

namespace {

enum class StepResult { Added, Failed };

// Adding one macro, as the "=>" rules say; `row` becomes the keypad row to select.
StepResult AddOne(CLumoApi& api, Questions& questions, const EditorMacro& macro, int& row) {
    const uint16_t language = api.GetUiLanguage();
    const DeviceMacro encoded = EncodeListMacro(api, macro);
    const int count = api.GetDeviceMacroCount();
    auto tooMany = [&] {
        questions.Tell(WorkshopTexts().Text(kTextTooManyMacros, language));
        return StepResult::Failed;
    };
    // A collection already over the limit refuses even a replacement; at exactly the limit, only
    // new names are refused below.
    if (count > kKeypadMacroLimit) return tooMany();
    const int index = api.FindDeviceMacro(macro.name, -1);
    if (index >= 0) {
        if (!questions.AskYesNo(WorkshopTexts().Text(kTextUpdateMacro, language), macro.name)) {
            // On No, the selection goes to the last keypad row.
            row = count == kKeypadMacroLimit ? kKeypadMacroLimit - 1 : count - 1;
            return StepResult::Failed;
        }
        api.SetDeviceMacro(index, encoded.header, encoded.cells);
        if (KeypadImageFits(api)) return StepResult::Added;
        // If the image no longer fits, the replaced macro is deleted outright, and the caller then
        // rereads the keypad collection.
        if (api.GetDeviceMacroCount() > 0) api.DeleteDeviceMacro(index);
        return tooMany();
    }
    if (count == kKeypadMacroLimit) return tooMany();
    api.AddDeviceMacro(encoded);
    if (KeypadImageFits(api)) {
        row = api.GetDeviceMacroCount() - 1;
        return StepResult::Added;
    }
    // The new macro is last, so deleting the last one undoes the add.
    if (api.GetDeviceMacroCount() > 0) api.DeleteLastDeviceMacro();
    return tooMany();
}

}  // namespace

CopyResult CopyListMacrosToKeypad(CLumoApi& api, DeviceLock& lock, Questions& questions,
                                  const std::vector<EditorMacro>& macros) {
    if (FindKeypad(api) != KeypadPresence::Application) return {CopyResult::Outcome::NoKeypad};
    if (macros.empty()) return {CopyResult::Outcome::NothingSelected};
    CopyResult result{CopyResult::Outcome::Copied};
    for (const EditorMacro& macro : macros) {
        if (AddOne(api, questions, macro, result.keypadRow) == StepResult::Failed) {
            // The reread's result is not checked, and the outcome is Refused either way.
            ReadKeypadMacros(api, lock);
            result.outcome = CopyResult::Outcome::Refused;
            return result;
        }
    }
    return result;
}

void DeleteKeypadMacros(CLumoApi& api, std::vector<int> rows,
                        const std::function<void(int index)>& deleted) {
    // From the top, each row found again after the deletions above it.
    std::sort(rows.begin(), rows.end());
    // Example: rows {4, 1, 4} become {1, 4}. After row 1 goes, the old row 4 is at 3, so deleted
    // hears 1 then 3. Out-of-range rows are skipped and not counted.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    int removed = 0;
    for (int original : rows) {
        const int row = original - removed;
        if (row < 0 || row >= api.GetDeviceMacroCount()) continue;
        // When only one macro remains, the collection is cleared rather than deleting that row.
        if (api.GetDeviceMacroCount() == 1) {
            api.ClearDeviceMacros();
        } else {
            api.DeleteDeviceMacro(row);
        }
        ++removed;
        if (deleted) deleted(row);
    }
}

}  // namespace varnel::program
