// How varnelctl answers the program's questions and shows progress: what the command line gives
// decides (--yes or --no the Yes/No questions, --save or --discard the Yes/No/Cancel ones, a
// FILE argument the file question), else the terminal is asked when there is one, else the answer
// is No, Cancel or no file. Questions and messages go to stderr.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "questions.h"
#include "varnel/LumoApi.h"

namespace varnelctl {

// An answer the command line gives, or Ask to leave it to the terminal.
enum class GivenAnswer { Ask, Yes, No };

class TerminalQuestions final : public varnel::program::Questions {
  public:
    explicit TerminalQuestions(GivenAnswer yesNo = GivenAnswer::Ask,
                               GivenAnswer yesNoCancel = GivenAnswer::Ask)
        : m_YesNo(yesNo), m_YesNoCancel(yesNoCancel) {}

    // The file a command names answers the file question.
    void GiveFile(std::filesystem::path file) { m_File = std::move(file); }

    bool AskYesNo(const std::u16string& text, const std::u16string& caption) override;
    varnel::program::Answer AskYesNoCancel(const std::u16string& text,
                                           const std::u16string& caption) override;
    void Tell(const std::u16string& text) override;
    std::optional<std::filesystem::path> ChooseFile(
        const varnel::program::FileQuestion& question) override;

  private:
    GivenAnswer m_YesNo;
    GivenAnswer m_YesNoCancel;
    std::optional<std::filesystem::path> m_File;
};

// The owner window the library asks its questions through (merging macro files).
class TerminalWindow final : public CLumoWindow {
  public:
    explicit TerminalWindow(TerminalQuestions& questions) : m_Questions(questions) {}
    intptr_t SendWindowMessage(uint32_t, uintptr_t, intptr_t) override { return 0; }
    int ShowMessageBox(const std::u16string& text, const std::u16string& caption,
                       uint32_t type) override;

  private:
    TerminalQuestions& m_Questions;
};

// A progress bar on stderr, moved by the library's progress messages. Its line ends at 100% or,
// when the transfer stopped short, when the bar goes.
class ProgressBar final : public CLumoMessageReceiver {
  public:
    explicit ProgressBar(std::string label) : m_strLabel(std::move(label)) {}
    ~ProgressBar() override;
    intptr_t SendWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

  private:
    std::string m_strLabel;
    bool m_bShown = false;
};

}  // namespace varnelctl
