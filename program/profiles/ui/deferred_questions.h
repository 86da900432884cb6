// The window's questions for profile commands that run as device jobs. While a job runs, what
// the command tells is kept, and shown on the window's thread once the job is back; the window
// asks its questions before it posts the job, so anything asked meanwhile is answered No, Cancel
// or with no file. Otherwise everything goes to the window's own questions.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "questions.h"

namespace varnel::program {

class DeferredQuestions final : public Questions {
  public:
    explicit DeferredQuestions(Questions& window) : m_Window(window) {}

    // From now until ShowDeferred, what is told is kept.
    void Defer() {
        std::lock_guard hold(m_Mutex);
        m_bDeferring = true;
    }
    // Shows what was kept, in order, and passes everything on again. On the window's thread.
    void ShowDeferred() {
        std::vector<std::u16string> told;
        {
            std::lock_guard hold(m_Mutex);
            m_bDeferring = false;
            told.swap(m_Told);
        }
        for (const std::u16string& text : told) m_Window.Tell(text);
    }

    bool AskYesNo(const std::u16string& text, const std::u16string& caption) override {
        return !Deferring() && m_Window.AskYesNo(text, caption);
    }
    Answer AskYesNoCancel(const std::u16string& text, const std::u16string& caption) override {
        return Deferring() ? Answer::Cancel : m_Window.AskYesNoCancel(text, caption);
    }
    void Tell(const std::u16string& text) override {
        {
            std::lock_guard hold(m_Mutex);
            if (m_bDeferring) {
                m_Told.push_back(text);
                return;
            }
        }
        m_Window.Tell(text);
    }
    std::optional<std::filesystem::path> ChooseFile(const FileQuestion& question) override {
        if (Deferring()) return std::nullopt;
        return m_Window.ChooseFile(question);
    }

  private:
    bool Deferring() {
        std::lock_guard hold(m_Mutex);
        return m_bDeferring;
    }

    Questions& m_Window;
    std::mutex m_Mutex;
    bool m_bDeferring = false;
    std::vector<std::u16string> m_Told;
};

}  // namespace varnel::program
