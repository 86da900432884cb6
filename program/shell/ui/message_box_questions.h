// How the keypad window asks and tells the owner: message boxes over the window and the file
// dialog, for the workflows of the program core.
#pragma once

#include <QWidget>

#include "questions.h"

namespace varnel::program {

class MessageBoxQuestions final : public Questions {
  public:
    // `window` outlives this and owns the boxes.
    explicit MessageBoxQuestions(QWidget& window) : m_Window(window) {}

    bool AskYesNo(const std::u16string& text, const std::u16string& caption) override;
    Answer AskYesNoCancel(const std::u16string& text, const std::u16string& caption) override;
    void Tell(const std::u16string& text) override;
    std::optional<std::filesystem::path> ChooseFile(const FileQuestion& question) override;

  private:
    QWidget& m_Window;
};

}  // namespace varnel::program
