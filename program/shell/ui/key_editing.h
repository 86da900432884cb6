// The keypad window's key editing: a key clicked (or its menu asked for from the keyboard) opens
// the key's menu, or says why it cannot (no keypad, no profile); each command of the menu changes
// the edited key map through the core's rules, and the keys' faces follow at once while the map
// is written whole to the keypad (ConnectionRouting::ShowAndWriteKeyMap). OK asks whether a
// changed map goes into the selected profile, then the program ends. Rules stay in the core: this
// only routes.
#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPoint>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "connection_routing.h"
#include "keymap_image.h"
#include "keypad_window.h"
#include "profile_commands.h"
#include "questions.h"
#include "varnel/LumoApi.h"

namespace varnel::program {

class KeyEditing final : public QObject {
    Q_OBJECT

  public:
    // The keyboard picker for KEYBOARD: the 16 output bytes chosen for key `keyIndex` (none set:
    // the key goes back to its default), or nothing when the owner cancelled.
    using KeyboardPicker =
        std::function<std::optional<std::array<uint8_t, kOutputsSize>>(int keyIndex)>;
    // Shows `menu` at `at` (global) and gives the action chosen, null for none. The window's runs
    // the menu modally; tests choose without showing it.
    using MenuRunner = std::function<QAction*(QMenu& menu, const QPoint& at)>;

    // All of them outlive this. `profiles` works on the window's images.
    KeyEditing(KeypadWindow& window, ConnectionRouting& routing, CLumoApi& api,
               ProfileCommands& profiles, Questions& questions, QObject* parent = nullptr);

    // Until a picker is set, KEYBOARD shows disabled.
    void SetKeyboardPicker(KeyboardPicker picker) { m_PickKeys = std::move(picker); }
    void SetMenuRunner(MenuRunner runner) { m_RunMenu = std::move(runner); }
    // Whether a profile job (applying, deleting with its refresh, resetting) runs on the device
    // worker. Meanwhile the keys open no menu, as the job writes the edited map the commands
    // change, and OK waits for ProfileJobFinished(): its save would meet the job's use of the
    // profile commands, and the program would end before the job is back.
    void SetProfileJobRunning(std::function<bool()> running) {
        m_ProfileJobRunning = std::move(running);
    }

    // A key clicked: its menu at the key picture's lower-left corner, the key highlighted while
    // it is open; or the message that says why not.
    void OpenMenu(int keyIndex);
    // A command of key `keyIndex`'s menu.
    void Choose(int keyIndex, int command);
    // OK; while a profile job runs, once it is back.
    void Ok();
    // The profile job is back: an OK that waited for it goes on.
    void ProfileJobFinished();

  signals:
    // OK is done: the program ends (the shell's Exit).
    void exitRequested();

  private:
    uint16_t Language() const { return m_Api.GetUiLanguage(); }
    // Whether a profile job runs; if so, `what` is logged as ignored.
    bool ProfileJobRunning(const char* what) const;

    KeypadWindow& m_Window;
    ConnectionRouting& m_Routing;
    CLumoApi& m_Api;
    ProfileCommands& m_Profiles;
    Questions& m_Questions;
    KeyboardPicker m_PickKeys;
    MenuRunner m_RunMenu;
    std::function<bool()> m_ProfileJobRunning;
    bool m_bOkWaiting = false;
};

}  // namespace varnel::program
