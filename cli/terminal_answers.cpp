/*
 * Answers the library's questions from what the command line gives or, failing that, from a line
 * typed at the terminal, writing questions and messages to stderr. TerminalQuestions holds the
 * given answers and file, and AskTerminal is the only path to the terminal. TerminalWindow turns
 * message boxes into those questions or messages. ProgressBar redraws one stderr line from
 * progress messages.
 */
#include "terminal_answers.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "text_encoding.h"

namespace varnelctl {

namespace {

using varnel::program::Answer;

// The question as the terminal shows it: "caption: text", or the text alone without a caption.
std::string QuestionText(const std::u16string& text, const std::u16string& caption) {
    const std::string question = varnel::Utf16ToUtf8(text);
    return caption.empty() ? question : varnel::Utf16ToUtf8(caption) + ": " + question;
}

// One line from the terminal; nothing when there is no terminal (the question and `hint` are
// printed then) or the input ended.
std::optional<std::string> AskTerminal(const std::string& question, const char* choices,
                                       const char* hint) {
    // Without a terminal on stdin nothing is read, so piped input never answers a question.
    if (!::isatty(STDIN_FILENO)) {
        std::fprintf(stderr, "%s\n(no terminal to ask: %s)\n", question.c_str(), hint);
        return std::nullopt;
    }
    std::fprintf(stderr, "%s %s", question.c_str(), choices);
    std::string line;
    // End of input counts as no answer, just as no terminal does.
    if (!std::getline(std::cin, line)) return std::nullopt;
    return line;
}

}  // namespace

bool TerminalQuestions::AskYesNo(const std::u16string& text, const std::u16string& caption) {
    // A given answer is used without asking.
    if (m_YesNo != GivenAnswer::Ask) return m_YesNo == GivenAnswer::Yes;
    const std::optional<std::string> line =
        AskTerminal(QuestionText(text, caption), "[y/N] ", "answered No; use --yes or --no");
    // Only "y", "Y", "yes" and "Yes" mean Yes; "YES", an empty line or no line all mean No.
    return line && (*line == "y" || *line == "Y" || *line == "yes" || *line == "Yes");
}

Answer TerminalQuestions::AskYesNoCancel(const std::u16string& text,
                                         const std::u16string& caption) {
    if (m_YesNoCancel != GivenAnswer::Ask) {
        // A given answer can only be Yes or No; only the terminal, or the lack of one, can cancel.
        return m_YesNoCancel == GivenAnswer::Yes ? Answer::Yes : Answer::No;
    }
    const std::optional<std::string> line =
        AskTerminal(QuestionText(text, caption), "[y]es / [n]o / [c]ancel ",
                    "cancelled; use --save or --discard");
    // Only the first character decides: "nope" is No and "yikes" is Yes. No line, an empty line or
    // any other first character cancels.
    if (!line || line->empty()) return Answer::Cancel;
    if ((*line)[0] == 'y' || (*line)[0] == 'Y') return Answer::Yes;
    if ((*line)[0] == 'n' || (*line)[0] == 'N') return Answer::No;
    return Answer::Cancel;
}

void TerminalQuestions::Tell(const std::u16string& text) {
    std::fprintf(stderr, "varnelctl: %s\n", varnel::Utf16ToUtf8(text).c_str());
}

std::optional<std::filesystem::path> TerminalQuestions::ChooseFile(
    const varnel::program::FileQuestion& question) {
    // A file given through GiveFile answers every file question without asking.
    if (m_File) return m_File;
    const std::string proposed = question.proposed.string();
    const std::optional<std::string> line =
        AskTerminal(varnel::Utf16ToUtf8(question.title) + " [" + proposed + "]", "",
                    "no file chosen; name one on the command line");
    if (!line) return std::nullopt;
    // An empty line accepts the proposed path shown in brackets.
    return std::filesystem::path(line->empty() ? proposed : *line);
}

int TerminalWindow::ShowMessageBox(const std::u16string& text, const std::u16string& caption,
                                   uint32_t type) {
    // The low four bits choose the buttons; any choice other than Yes/No only shows the text and
    // reports OK.
    if ((type & 0xF) != kLumoMbYesNo) {
        m_Questions.Tell(text);
        return kLumoIdOk;
    }
    return m_Questions.AskYesNo(text, caption) ? kLumoIdYes : kLumoIdNo;
}

ProgressBar::~ProgressBar() {
    // A bar that stopped below 100% still has its line open, so it is ended when the bar goes.
    if (m_bShown) std::fputc('\n', stderr);
}

intptr_t ProgressBar::SendWindowMessage(uint32_t message, uintptr_t wParam, intptr_t) {
    if (message != kLumoProgressMessage) return 0;
    constexpr int kWidth = 30;
    // wParam above 100 is capped so the bar never overruns; 50 fills 50 * 30 / 100 = 15 of the 30
    // cells.
    const int percent = static_cast<int>(wParam > 100 ? 100 : wParam);
    const int filled = percent * kWidth / 100;
    // "\r" returns to the line start so each message overwrites the last; %.*s takes filled
    // characters of the 30 '#', and %*s pads the rest with kWidth - filled spaces.
    std::fprintf(stderr, "\r%s [%.*s%*s] %3d%%", m_strLabel.c_str(), filled,
                 "##############################", kWidth - filled, "", percent);
    // A finished bar ends its line, so that what the command prints next starts on its own.
    m_bShown = percent < 100;
    if (!m_bShown) std::fputc('\n', stderr);
    std::fflush(stderr);
    return 0;
}

}  // namespace varnelctl
