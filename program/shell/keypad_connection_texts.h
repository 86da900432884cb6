// What the keypad window's status line says when its connection could not do its part: what
// failed, and what the owner can do about it.
#pragma once

#include <QString>
#include <cstdint>
#include <filesystem>

namespace varnel::program {

// `reason` is the device worker's word when a job could not run ("Another program is using the
// keypad.").
QString KeypadNotFoundText(const QString& reason);
QString KeypadNotReadText(const QString& reason);
QString KeyMapCutShortText();
QString MacrosCutShortText();
QString InterruptedTransferNotFinishedText();
QString KeyMapNotWrittenText(const QString& reason);
QString StepNotSentText(int step, const QString& reason);  // step 1 to 8
// The keypad is listed but its node `node` denies this user: the udev rule to install, in
// `language` (GetUiLanguage).
QString KeypadAccessDeniedText(const std::filesystem::path& node, uint16_t language);

}  // namespace varnel::program
