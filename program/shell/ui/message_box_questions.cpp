/*
 * Asks the user questions through modal Qt message boxes and file dialogs, each parented to the
 * keypad window so it opens over it and blocks it until answered. Texts arrive as UTF-16 and
 * become QStrings, and an empty caption falls back to the program's name.
 */
#include "message_box_questions.h"

#include <QFileDialog>
#include <QMessageBox>

#include "program_identity.h"

namespace varnel::program {

namespace {

QString Caption(const std::u16string& caption) {
    return QString::fromStdU16String(caption.empty() ? std::u16string(kProgramName) : caption);
}

}  // namespace

// Any answer but Yes, including closing the box, counts as No.
bool MessageBoxQuestions::AskYesNo(const std::u16string& text, const std::u16string& caption) {
    return QMessageBox::question(&m_Window, Caption(caption), QString::fromStdU16String(text)) ==
           QMessageBox::Yes;
}

Answer MessageBoxQuestions::AskYesNoCancel(const std::u16string& text,
                                           const std::u16string& caption) {
    switch (QMessageBox::question(&m_Window, Caption(caption), QString::fromStdU16String(text),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        // Escape, closing the box or any other result comes back as Cancel.
        default:
            return Answer::Cancel;
    }
}

void MessageBoxQuestions::Tell(const std::u16string& text) {
    QMessageBox::information(&m_Window, Caption({}), QString::fromStdU16String(text));
}

std::optional<std::filesystem::path> MessageBoxQuestions::ChooseFile(const FileQuestion& question) {
    const QString title = QString::fromStdU16String(question.title);
    const QString proposed = QString::fromStdString(question.proposed.string());
    // The filter is the type's name with its pattern in brackets: typeName "Profiles" and pattern
    // "*.kpf" give "Profiles (*.kpf)".
    const QString filter = QStringLiteral("%1 (%2)").arg(
        QString::fromStdU16String(question.typeName), QString::fromStdU16String(question.pattern));
    const QString chosen = question.purpose == FileQuestion::Purpose::Open
                               ? QFileDialog::getOpenFileName(&m_Window, title, proposed, filter)
                               : QFileDialog::getSaveFileName(&m_Window, title, proposed, filter);
    // The dialogs give an empty string when the user cancels, which becomes no path.
    if (chosen.isEmpty()) return std::nullopt;
    return std::filesystem::path(chosen.toStdString());
}

}  // namespace varnel::program
