/*
 * Builds the shell's string table once, mapping each ShellText id to its English and Korean text;
 * callers read it through StringTable::Text. In kTextKeypadAccessDenied, the "%s" is where Text
 * puts the hidraw node it is given.
 */
#include "shell_texts.h"

namespace varnel::program {

const StringTable& ShellTexts() {
    // A function-local static, built on the first call and kept to the program's end.
    static const StringTable table = {
        {kTextCompleted, {u"Completed!", u"완료!"}},
        {kTextFactoryResetQuestion,
         {u"Delete all data stored on the Varnel device.",
          u"Varnel 장치에 저장된 모든 데이터를 삭제합니다."}},
        {kTextActiveWindowOnly,
         {u"This desktop shows a program only the keys and mouse buttons pressed in its own "
          u"windows. The keys you hold, macro recording and position capture therefore follow "
          u"your input only while a Varnel window is active.",
          u"이 데스크톱에서는 프로그램이 자기 창에서 누른 키와 마우스 버튼만 볼 수 있습니다. "
          u"그래서 누르고 있는 키 표시, 매크로 녹화, 위치 지정은 Varnel 창이 활성화되어 있을 "
          u"때만 입력을 따라갑니다."}},
        {kTextKeypadAccessDenied,
         {u"The keypad is attached, but this user may not open it (%s). Install the udev rule "
          u"70-varnel-keypad.rules that comes with the program into /etc/udev/rules.d/, then "
          u"unplug the keypad and plug it in again.",
          u"키패드가 연결되어 있지만 이 사용자는 키패드를 열 수 없습니다(%s). 프로그램과 함께 "
          u"제공되는 udev 규칙 70-varnel-keypad.rules를 /etc/udev/rules.d/에 설치한 다음 "
          u"키패드를 뽑았다가 다시 꽂으십시오."}},
    };
    // The reference stays valid for the program's lifetime, so callers may keep it.
    return table;
}

}  // namespace varnel::program
