// Texts of the profile commands, from the program's string table in English and Korean. The
// export dialog's title and file type are shown as they are, whatever the language. The question
// about unsaved changes is the one the OK button asks (SaveToProfileQuestion in key_assignment.h).
#pragma once

#include <cstdint>
#include <string>

#include "key_assignment_texts.h"
#include "localized_text.h"

namespace varnel::program {

// 113, kTextNoSupportedDevice, is key_assignment_texts.h's: the key menu says it too.
enum ProfileText : uint16_t {
    // Ours, for failures the commands report instead of passing over them; "%s" is a name.
    kTextBadProfileName = 3001,
    kTextProfileNotWritten = 3002,
    kTextProfileNotRenamed = 3003,
    kTextProfileNotDeleted = 3004,
    kTextProfileNotRead = 3005,
    kTextNotAProfile = 3006,
    // The Korean interface's own words; the English one says the same in English.
    kTextNoProfileSelected = 3007,  // "선택된 프로파일이 없습니다."
    kTextSameProfileExists = 3008,  // "동일한 프로파일이 있습니다.\n 이름을 바꿔주세요.\n"
    kTextSavedToProfile = 3009,  // "%s 에 저장하였습니다."
};

inline constexpr char16_t kTextExportTitle[] = u"파일저장";
inline constexpr char16_t kTextExportFileType[] = u"Ostrel Varnel Data file";
inline constexpr char16_t kExportPattern[] = u"*.VPD";
inline constexpr char16_t kExportDefaultName[] = u"Varnel.VPD";

// "%s" in a text is the name of a profile or a file, given as the argument of StringTable::Text.
const StringTable& ProfileTexts();

// "%s 에 저장하였습니다." with the profile's name, in `language`.
std::u16string SavedToProfileText(const std::u16string& name, uint16_t language);

}  // namespace varnel::program
