#include "keypad_connection_texts.h"

#include "shell_texts.h"

namespace varnel::program {

namespace {

// "Something failed. Reason. What to do." with the reason left out when there is none.
QString Say(const QString& failed, const QString& reason, const QString& todo) {
    QString text = failed;
    if (!reason.isEmpty()) text += QLatin1Char(' ') + reason;
    return text + QLatin1Char(' ') + todo;
}

const QString kPlugAgain = QStringLiteral("Unplug the keypad and plug it in again.");

}  // namespace

QString KeypadNotFoundText(const QString& reason) {
    return Say(QStringLiteral("The keypad could not be looked for."), reason,
               QStringLiteral("It is looked for again in a few seconds."));
}

QString KeypadNotReadText(const QString& reason) {
    return Say(QStringLiteral("The keypad's key assignments and macros were not read."), reason,
               QStringLiteral("When that program has finished, unplug the keypad and plug it in "
                              "again."));
}

QString KeyMapCutShortText() {
    return Say(QStringLiteral("The keypad's key assignments could not be read completely, so "
                              "they are left as they are on the keypad and cannot be edited "
                              "now."),
               {}, kPlugAgain);
}

QString MacrosCutShortText() {
    return Say(QStringLiteral("The keypad's macros could not be read completely and are left as "
                              "they are on the keypad."),
               {}, kPlugAgain);
}

QString InterruptedTransferNotFinishedText() {
    return Say(QStringLiteral("A transfer to the keypad that was cut short could not be "
                              "finished; it is tried again the next time the keypad connects."),
               {}, kPlugAgain);
}

QString KeyMapNotWrittenText(const QString& reason) {
    return Say(QStringLiteral("The keypad's key map could not be written."), reason,
               QStringLiteral("Unplug the keypad, plug it in again and reset the key map again."));
}

QString StepNotSentText(int step, const QString& reason) {
    return Say(QStringLiteral("STEP%1 was not selected on the keypad.").arg(step), reason,
               QStringLiteral("Select it again when that program has finished."));
}

QString KeypadAccessDeniedText(const std::filesystem::path& node, uint16_t language) {
    return QString::fromStdU16String(
        ShellTexts().Text(kTextKeypadAccessDenied, language, node.u16string()));
}

}  // namespace varnel::program
