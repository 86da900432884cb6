/*
 * Holds the profile commands' English and Korean texts in one string table, built once on first
 * use, and formats the save confirmation from it.
 */
#include "profile_texts.h"

namespace varnel::program {

const StringTable& ProfileTexts() {
    // Each entry pairs a text id with its English and then its Korean wording; the no-device entry
    // reuses the key assignment's constant, so both menus say the same.
    static const StringTable table = {
        {kTextNoSupportedDevice, kNoSupportedDeviceText},
        {kTextBadProfileName,
         {u"\"%s\" cannot be a profile name.\nA name must not be empty, begin with \"..\" or "
          u"contain / \\ or control characters.",
          u"\"%s\"은(는) 프로파일 이름으로 쓸 수 없습니다.\n이름은 비어 있거나 \"..\"로 "
          u"시작하거나 / \\ 또는 제어 문자를 포함할 수 없습니다."}},
        {kTextProfileNotWritten,
         {u"The profile file %s could not be written.", u"프로파일 파일 %s을(를) 쓸 수 없습니다."}},
        {kTextProfileNotRenamed,
         {u"The profile file %s could not be renamed.",
          u"프로파일 파일 %s의 이름을 바꿀 수 없습니다."}},
        {kTextProfileNotDeleted,
         {u"The profile file %s could not be deleted.",
          u"프로파일 파일 %s을(를) 삭제할 수 없습니다."}},
        {kTextProfileNotRead,
         {u"The profile file %s could not be read.", u"프로파일 파일 %s을(를) 읽을 수 없습니다."}},
        {kTextNotAProfile,
         {u"%s is not a profile file: it does not begin with a key map (\"REPROGRAM01\" and at "
          u"most 21 entries in 497 to 2313 bytes).",
          u"%s은(는) 프로파일 파일이 아닙니다: 키 맵(\"REPROGRAM01\"과 21개 이하의 항목, 497~2313 "
          u"바이트)으로 시작하지 않습니다."}},
        {kTextNoProfileSelected, {u"No profile is selected.", u"선택된 프로파일이 없습니다."}},
        {kTextSameProfileExists,
         {u"A profile of that name exists already.\n Please choose another name.\n",
          u"동일한 프로파일이 있습니다.\n 이름을 바꿔주세요.\n"}},
        {kTextSavedToProfile, {u"Saved to %s.", u"%s 에 저장하였습니다."}},
    };
    return table;
}

std::u16string SavedToProfileText(const std::u16string& name, uint16_t language) {
    // The profile's name fills the text's "%s"; for the name "Work" the English text reads "Saved
    // to Work.".
    return ProfileTexts().Text(kTextSavedToProfile, language, name);
}

}  // namespace varnel::program
