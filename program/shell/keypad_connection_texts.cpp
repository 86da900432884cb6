/*
 * Builds the connection's status-line messages in the user's language from a private table of
 * English and Korean sentence parts. Each public function joins a failure, an optional reason and
 * an instruction through Say, and converts the result to QString. The access-denied text alone
 * comes from the shell-wide table.
 */
#include "keypad_connection_texts.h"

#include "localized_text.h"
#include "shell_texts.h"

namespace varnel::program {

namespace {

// The parts the connection's messages are made of (ids of our own).
enum ConnectionTextId : uint16_t {
    // The ids run on consecutively from 3110, so inserting an entry renumbers the ones after it;
    // each needs its own row in the table below.
    kNotFound = 3110,
    kLookedForAgain,
    kNotRead,
    kPlugAgainAfterThatProgram,
    kKeyMapCutShort,
    kMacrosCutShort,
    kTransferNotFinished,
    kPlugAgain,
    kKeyMapNotWritten,
    kPlugAgainAndReset,
    kStepNotSent,
    kSelectAgain,
    kInUse,
};

const StringTable& ConnectionTexts() {
    // A function-local static, built once on first use with thread-safe initialisation.
    static const StringTable table = {
        {kNotFound, {u"The keypad could not be looked for.", u"키패드를 찾아볼 수 없었습니다."}},
        {kLookedForAgain,
         {u"It is looked for again in a few seconds.", u"몇 초 뒤에 다시 찾아봅니다."}},
        {kNotRead,
         {u"The keypad's key assignments and macros were not read.",
          u"키패드의 키 할당과 매크로를 읽지 못했습니다."}},
        {kPlugAgainAfterThatProgram,
         {u"When that program has finished, unplug the keypad and plug it in again.",
          u"그 프로그램이 끝나면 키패드를 뽑았다가 다시 꽂으십시오."}},
        {kKeyMapCutShort,
         {u"The keypad's key assignments could not be read completely, so they are left as they "
          u"are on the keypad and cannot be edited now.",
          u"키패드의 키 할당을 끝까지 읽지 못했습니다. 키패드에 있는 그대로 두며 지금은 편집할 "
          u"수 없습니다."}},
        {kMacrosCutShort,
         {u"The keypad's macros could not be read completely and are left as they are on the "
          u"keypad.",
          u"키패드의 매크로를 끝까지 읽지 못해 키패드에 있는 그대로 두었습니다."}},
        {kTransferNotFinished,
         {u"A transfer to the keypad that was cut short could not be finished; it is tried again "
          u"the next time the keypad connects.",
          u"중간에 끊긴 키패드 전송을 마치지 못했습니다. 다음에 키패드가 연결될 때 다시 "
          u"시도합니다."}},
        {kPlugAgain,
         {u"Unplug the keypad and plug it in again.", u"키패드를 뽑았다가 다시 꽂으십시오."}},
        {kKeyMapNotWritten,
         {u"The keypad's key map could not be written.", u"키패드의 키 맵을 쓰지 못했습니다."}},
        {kPlugAgainAndReset,
         {u"Unplug the keypad, plug it in again and reset the key map again.",
          u"키패드를 뽑았다가 다시 꽂은 다음 키 맵을 다시 초기화하십시오."}},
        {kStepNotSent,
         {u"STEP%s was not selected on the keypad.", u"키패드에서 STEP%s을 선택하지 못했습니다."}},
        {kSelectAgain,
         {u"Select it again when that program has finished.",
          u"그 프로그램이 끝나면 다시 선택하십시오."}},
        {kInUse,
         {u"Another program is using the keypad.", u"다른 프로그램이 키패드를 사용하고 있습니다."}},
    };
    return table;
}

// The optional argument is handed to the table's Text for entries with a placeholder, such as
// STEP%s.
QString Text(uint16_t id, uint16_t language, const std::u16string& argument = {}) {
    return QString::fromStdU16String(ConnectionTexts().Text(id, language, argument));
}

// "Something failed. Reason. What to do." with the reason left out when there is none.
QString Say(const QString& failed, const QString& reason, const QString& todo) {
    QString text = failed;
    // Traced: Say("A.", "", "B.") gives "A. B."; with the reason "R." it gives "A. R. B.".
    if (!reason.isEmpty()) text += QLatin1Char(' ') + reason;
    return text + QLatin1Char(' ') + todo;
}

}  // namespace

QString KeypadNotFoundText(const QString& reason, uint16_t language) {
    return Say(Text(kNotFound, language), reason, Text(kLookedForAgain, language));
}

QString KeypadNotReadText(const QString& reason, uint16_t language) {
    return Say(Text(kNotRead, language), reason, Text(kPlugAgainAfterThatProgram, language));
}

QString KeyMapCutShortText(uint16_t language) {
    return Say(Text(kKeyMapCutShort, language), {}, Text(kPlugAgain, language));
}

QString MacrosCutShortText(uint16_t language) {
    return Say(Text(kMacrosCutShort, language), {}, Text(kPlugAgain, language));
}

QString InterruptedTransferNotFinishedText(uint16_t language) {
    return Say(Text(kTransferNotFinished, language), {}, Text(kPlugAgain, language));
}

QString KeyMapNotWrittenText(const QString& reason, uint16_t language) {
    return Say(Text(kKeyMapNotWritten, language), reason, Text(kPlugAgainAndReset, language));
}

QString StepNotSentText(int step, const QString& reason, uint16_t language) {
    // The step goes in as its decimal text: 3 becomes "3".
    return Say(Text(kStepNotSent, language, QString::number(step).toStdU16String()), reason,
               Text(kSelectAgain, language));
}

QString KeypadAccessDeniedText(const std::filesystem::path& node, uint16_t language) {
    return QString::fromStdU16String(
        ShellTexts().Text(kTextKeypadAccessDenied, language, node.u16string()));
}

QString KeypadInUseText(uint16_t language) {
    // Unlike the others, a single sentence with no reason or instruction.
    return Text(kInUse, language);
}

}  // namespace varnel::program
