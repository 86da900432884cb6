/*
 * Keeps the window's texts as one table of English and Korean pairs, built on first use.
 * WindowText hands the lookup by id and language, and the "%s" substitution, to StringTable::Text.
 */
#include "window_texts.h"

#include "localized_text.h"

namespace varnel::program {

namespace {

// A function-local static: the table is built on the first call and shared by every later one, and
// the language guarantees it is built only once, even with several threads.
const StringTable& WindowTexts() {
    static const StringTable table = {
        {kTextKeyName, {u"Key %s", u"%s 키"}},
        {kTextUnassigned, {u"Unassigned", u"할당 없음"}},
        {kTextStepName, {u"Step %s", u"스텝 %s"}},
        {kTextSteps, {u"Steps", u"스텝"}},
        {kTextMinimise, {u"Minimise", u"최소화"}},
        {kTextOk, {u"OK", u"확인"}},
        {kTextMacro, {u"Macro", u"매크로"}},
        {kTextWebSite, {u"Web site", u"웹 사이트"}},
        {kTextOpenProfileFolder, {u"Open profile folder", u"프로파일 폴더 열기"}},
        {kTextAddProfile, {u"Add profile", u"프로파일 추가"}},
        {kTextDeleteProfile, {u"Delete profile", u"프로파일 삭제"}},
        {kTextRenameProfile, {u"Rename profile", u"프로파일 이름 바꾸기"}},
        {kTextCopyProfile, {u"Copy profile", u"프로파일 복사"}},
        {kTextSaveIntoProfile, {u"Save to profile", u"프로파일에 저장"}},
        {kTextExportProfile, {u"Export profile", u"프로파일 내보내기"}},
        {kTextResetProfile, {u"Reset profile", u"프로파일 초기화"}},
        {kTextProfiles, {u"Profiles", u"프로파일"}},
        {kTextBanner, {u"Banner", u"배너"}},
        {kTextStatus, {u"Status", u"상태"}},
        {kTextAboutTitle, {u"About %s", u"%s 정보"}},
        {kTextCancel, {u"Cancel", u"취소"}},
        {kTextNewProfileName, {u"New name", u"새 이름"}},
        {kTextProgramVersion, {u"Program %s", u"프로그램 %s"}},
        {kTextFirmwareVersion, {u"firmware %s", u"펌웨어 %s"}},
    };
    return table;
}

}  // namespace

QString WindowText(WindowTextId id, uint16_t language, const QString& argument) {
    // Converts through UTF-16 in both directions to match the table's u"" strings; a missing
    // argument goes in as an empty string.
    return QString::fromStdU16String(WindowTexts().Text(id, language, argument.toStdU16String()));
}

}  // namespace varnel::program
