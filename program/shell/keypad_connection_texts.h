// What the keypad window's status line says when its connection could not do its part: what
// failed, and what the owner can do about it, in `language` (GetUiLanguage: 1042 Korean, anything
// else English).
#pragma once

#include <QString>
#include <cstdint>
#include <filesystem>

namespace varnel::program {

// `reason` is the device worker's word when a job could not run (KeypadInUseText).
QString KeypadNotFoundText(const QString& reason, uint16_t language);
QString KeypadNotReadText(const QString& reason, uint16_t language);
QString KeyMapCutShortText(uint16_t language);
QString MacrosCutShortText(uint16_t language);
QString InterruptedTransferNotFinishedText(uint16_t language);
QString KeyMapNotWrittenText(const QString& reason, uint16_t language);
QString StepNotSentText(int step, const QString& reason, uint16_t language);  // step 1 to 8
// The keypad is listed but its node `node` denies this user: the udev rule to install.
QString KeypadAccessDeniedText(const std::filesystem::path& node, uint16_t language);
// A job did not get the device lock in time: another program holds the keypad.
QString KeypadInUseText(uint16_t language);

}  // namespace varnel::program
