/*
 * Holds the key assignment texts as one StringTable that maps each KeyAssignmentText id to its
 * pair of texts. kNoSupportedDeviceText is shared with the header's constant. Every id of the enum
 * has exactly one row.
 */
#include "key_assignment_texts.h"

namespace varnel::program {

// A function-local static, built once on the first call and returned by reference. Callers can
// keep the reference for as long as the program runs.
const StringTable& KeyAssignmentTexts() {
    // The function names of the tool-tips have one text for both languages.
    static const StringTable table = {
        {kTextNoSupportedDevice, kNoSupportedDeviceText},
        {kTextMenuWeb, {u"Web", u"Web Browser"}},
        {kTextMenuSearch, {u"Search", u"Search"}},
        {kTextMenuEmail, {u"E-Mail", u"E-mail"}},
        {kTextMenuMedia, {u"Media", u"Media"}},
        {kTextMenuReset, {u"Reset", u"Reset"}},
        {kTextMenuKeyboard, {u"KEYBOARD", u"Keyboard"}},
        {kTextMenuMultimedia, {u"MULTIMEDIA  ", u"Hot Keys"}},
        {kTextMenuMouse, {u"MOUSE", u"Mouse"}},
        {kTextMenuVolumeUp, {u"VOLUME UP", u"Volume +"}},
        {kTextMenuVolumeDown, {u"VOLUME DOWN  ", u"Volume -"}},
        {kTextMenuMute, {u"MUTE", u"Mute"}},
        {kTextCalculator, {u"CALCULATOR  ", u"Calulator"}},
        {kTextMenuMouseLeft, {u"LEFT", u"Left Button"}},
        {kTextMenuMouseRight, {u"RIGHT", u"Right Button"}},
        {kTextMenuMouseMiddle, {u"MIDDLE", u"Wheel Button"}},
        {kTextMenuMacro, {u"MACRO", u"Macro"}},
        {kTextMouseLeft, {u"Mouse Left", u"Mouse Left"}},
        {kTextMouseMiddle, {u"Mouse Middle", u"Mouse Middle"}},
        {kTextMouseRight, {u"Mouse Right", u"Mouse Right"}},
        {kTextWebBrowser, {u"Web Browser", u"Web Browser"}},
        {kTextWindowsSearch, {u"Windows Search", u"Windows Search"}},
        {kTextEmail, {u"E-Mail", u"E-Mail"}},
        {kTextDesktop, {u"Desktop", u"Desktop"}},
        {kTextMediaPlayer, {u"Media", u"Media"}},
        {kTextVolumeDown, {u"Volume Down", u"Volume Down"}},
        {kTextMute, {u"Mute", u"Mute"}},
        {kTextVolumeUp, {u"Volume Up", u"Volume Up"}},
        {kTextTooManyKeys,
         {u"You have exceeded the maximum number you can enter with the keyboard function.\n"
          u" up to six.",
          u"키보드 기능으로 입력할 수 있는 최대 갯수를 초과하였습니다.\n"
          u" 최대 6개 입니다.\n"
          u" 더 많은 키를 입력하시려면 매크로 기능을 활용하세요."}},
        {kTextDataChanged, {u"There is data that has changed.", u"변경된 데이터가 있습니다."}},
        {kTextSaveToProfile, {u"Do you want to save to profile?", u"프로파일에 저장하시겠습니까?"}},
        {kTextMenuMacroStop, {u"MACRO STOP", u"매크로 중지"}},
        {kTextMakeProfileFirst,
         {u"Please make a profile first.", u"프로파일을 먼저 만들어 주세요."}},
    };
    // Some texts keep trailing spaces (MULTIMEDIA, VOLUME DOWN, CALCULATOR) as part of the text.
    // kTextCalculator serves both the menu item and the calculator's tool-tip. The two texts of
    // kTextTooManyKeys have different line counts.
    return table;
}

}  // namespace varnel::program
