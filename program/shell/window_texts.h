// The keypad window's own words, beside the system's texts: what assistive tools read for its
// keys and buttons, the tool tips of its picture buttons and the About box's title, in English
// and Korean (the language GetUiLanguage gives).
#pragma once

#include <QString>
#include <cstdint>

namespace varnel::program {

enum WindowTextId : uint16_t {
    kTextKeyName = 3130,  // "Key %s": a key by the name on its cap
    kTextUnassigned,      // a key without a function of its own
    kTextStepName,        // "Step %s"
    kTextSteps,
    kTextMinimise,
    kTextOk,
    kTextMacro,
    kTextWebSite,
    kTextOpenProfileFolder,
    kTextAddProfile,
    kTextDeleteProfile,
    kTextRenameProfile,
    kTextCopyProfile,
    kTextSaveIntoProfile,
    kTextExportProfile,
    kTextResetProfile,
    kTextProfiles,
    kTextBanner,
    kTextStatus,
    kTextAboutTitle,  // "About %s": the program's name
    kTextCancel,
    kTextNewProfileName,   // the rename dialog's name field
    kTextProgramVersion,   // "Program %s": the status line's version of the program
    kTextFirmwareVersion,  // "firmware %s": the keypad's, said after the program's
};

// The text of `id` in `language`, its "%s" replaced by `argument`.
QString WindowText(WindowTextId id, uint16_t language, const QString& argument = {});

}  // namespace varnel::program
