/*
 * Encodes one list macro into a keypad macro under the program's encoder rules. Key usages, screen
 * size and the name code page are all taken from the API at call time.
 */
#include "list_macro_encoder.h"

#include "keypad_macro_area.h"
#include "macro_encoding.h"

namespace varnel::program {

DeviceMacro EncodeListMacro(CLumoApi& api, const EditorMacro& macro) {
    MacroEncoderContext context;
    context.usageOf = [&api](uint16_t keyCode) {
        return static_cast<uint8_t>(api.KeyToUsage(keyCode));
    };
    context.gameWidth = api.GetGameWidth();
    context.gameHeight = api.GetGameHeight();
    context.codePage = KeypadNameCodePage(api);
    return EncodeMacro(macro, kProgramEncoderRules, context);
}

}  // namespace varnel::program
