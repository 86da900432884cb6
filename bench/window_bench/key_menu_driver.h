// Works the key menus the program opens as a user would, and notes when: the next key menu shown
// (the window's own, not one of its sub-menus) is either closed again or has one command chosen
// from the keyboard, its sub-menu opened with Right and the item taken with Return. It acts from
// the menu's own event loop, so the program runs its real modal menu throughout.
#pragma once

#include <QEvent>
#include <QMenu>
#include <QObject>
#include <chrono>
#include <optional>

namespace varnel::bench {

using SteadyClock = std::chrono::steady_clock;

class KeyMenuDriver final : public QObject {
  public:
    // Watches every menu the application shows while it lives.
    KeyMenuDriver();
    ~KeyMenuDriver() override;

    // What becomes of the next key menu shown.
    void CloseNext();
    void ChooseNext(int command);

    // When the last key menu was shown, and when its command was chosen (nothing when it was
    // closed, or the command was not in it).
    std::optional<SteadyClock::time_point> Shown() const { return m_Shown; }
    std::optional<SteadyClock::time_point> Chosen() const { return m_Chosen; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Work(QMenu& menu);

    std::optional<int> m_Command;
    std::optional<SteadyClock::time_point> m_Shown;
    std::optional<SteadyClock::time_point> m_Chosen;
};

}  // namespace varnel::bench
