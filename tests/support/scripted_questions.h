// The program's Questions for tests: the answers are queued in the order the questions are to
// come, everything asked and told is recorded, and a question with no answer of its kind queued
// fails the test (it is then answered No, Cancel or with no file). Answers left over when the
// double goes fail the test as well: a question the test expected was never asked.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "questions.h"
#include "text_encoding.h"

namespace varnel::testing {

class ScriptedQuestions final : public program::Questions {
  public:
    ScriptedQuestions() = default;
    ScriptedQuestions(const ScriptedQuestions&) = delete;
    ScriptedQuestions& operator=(const ScriptedQuestions&) = delete;
    ~ScriptedQuestions() override {
        EXPECT_TRUE(m_Answers.empty()) << m_Answers.size() << " answers were never asked for";
    }

    void AnswerYesNo(bool yes) { m_Answers.emplace_back(yes); }
    void AnswerYesNoCancel(program::Answer answer) { m_Answers.emplace_back(answer); }
    void AnswerFile(std::optional<std::filesystem::path> file) {
        m_Answers.emplace_back(std::move(file));
    }
    // Forgets what was asked and told, and the answers still queued.
    void Clear() {
        m_Answers.clear();
        asked.clear();
        captions.clear();
        told.clear();
        files.clear();
    }

    bool AskYesNo(const std::u16string& text, const std::u16string& caption) override {
        Record(text, caption);
        const auto answer = Next<bool>(text);
        return answer && *answer;
    }
    program::Answer AskYesNoCancel(const std::u16string& text,
                                   const std::u16string& caption) override {
        Record(text, caption);
        return Next<program::Answer>(text).value_or(program::Answer::Cancel);
    }
    void Tell(const std::u16string& text) override { told.push_back(text); }
    std::optional<std::filesystem::path> ChooseFile(
        const program::FileQuestion& question) override {
        files.push_back(question);
        if (whenAsked) whenAsked();
        return Next<std::optional<std::filesystem::path>>(question.title).value_or(std::nullopt);
    }

    std::vector<std::u16string> asked;     // the text of every Yes/No and Yes/No/Cancel question
    std::vector<std::u16string> captions;  // their captions
    std::vector<std::u16string> told;
    std::vector<program::FileQuestion> files;
    // Runs at every question, to look at what the workflow holds while the user is asked.
    std::function<void()> whenAsked;

  private:
    using Scripted = std::variant<bool, program::Answer, std::optional<std::filesystem::path>>;

    void Record(const std::u16string& text, const std::u16string& caption) {
        asked.push_back(text);
        captions.push_back(caption);
        if (whenAsked) whenAsked();
    }

    template <typename Kind>
    std::optional<Kind> Next(const std::u16string& question) {
        if (m_Answers.empty() || !std::holds_alternative<Kind>(m_Answers.front())) {
            ADD_FAILURE() << "unexpected question: " << Utf16ToUtf8(question);
            return std::nullopt;
        }
        Kind answer = std::get<Kind>(m_Answers.front());
        m_Answers.pop_front();
        return answer;
    }

    std::deque<Scripted> m_Answers;
};

}  // namespace varnel::testing
