/*
 * Routes key clicks and keyboard menu requests to a menu for the key. The chosen command becomes a
 * WorkingEntry applied to the window's edited image, and ConnectionRouting then shows the map and
 * writes it. A profile-job predicate, when set, blocks menus and commands and defers OK until
 * ProfileJobFinished. The menu runner and the keyboard picker are replaceable callables; by
 * default, the menu is shown modally through QMenu::exec.
 */
#include "key_editing.h"

#include <utility>

#include "key_assignment.h"
#include "key_label.h"
#include "key_menu.h"
#include "key_menu_popup.h"
#include "shell_log.h"

namespace varnel::program {

namespace {

QAction* ExecMenu(QMenu& menu, const QPoint& at) {
    return menu.exec(at);
}

}  // namespace

KeyEditing::KeyEditing(KeypadWindow& window, ConnectionRouting& routing, CLumoApi& api,
                       ProfileCommands& profiles, Questions& questions, QObject* parent)
    : QObject(parent),
      m_Window(window),
      m_Routing(routing),
      m_Api(api),
      m_Profiles(profiles),
      m_Questions(questions),
      m_RunMenu(ExecMenu) {
    for (int key = 0; key < kKeypadKeys; ++key) {
        KeyButton& button = window.Key(key);
        // A click and a keyboard menu request open the same menu for the key.
        connect(&button, &QAbstractButton::clicked, this, [this, key] { OpenMenu(key); });
        connect(&button, &KeyButton::menuRequested, this, [this, key] { OpenMenu(key); });
    }
    connect(&window, &KeypadWindow::okChosen, this, &KeyEditing::Ok);
}

bool KeyEditing::ProfileJobRunning(const char* what) const {
    // With no predicate set, no profile job counts as running.
    if (!m_ProfileJobRunning || !m_ProfileJobRunning()) return false;
    qCInfo(lcShell) << what << "ignored: a profile job is running";
    return true;
}

void KeyEditing::OpenMenu(int keyIndex) {
    if (ProfileJobRunning("key menu")) return;
    const uint16_t language = Language();
    if (const std::optional<std::u16string> refusal =
            KeyMenuRefusal(m_Window.Connected(), !m_Profiles.Names().empty(), language)) {
        m_Questions.Tell(*refusal);
        return;
    }
    KeyButton& key = m_Window.Key(keyIndex);
    m_Window.ToolTips().Hide();

    QMenu menu(&m_Window);
    FillKeyMenu(menu, BuildKeyMenu(ReadKeypadMacroNames(m_Api).names, language));
    // KEYBOARD stays disabled until a picker is set.
    FindMenuCommand(menu, kMenuKeyboard)->setEnabled(static_cast<bool>(m_PickKeys));
    // A command with its function in the menu takes effect as it is triggered, while the menu
    // is going: the window's next paint, the first without the menu, already shows it. KEYBOARD
    // opens its picker once the menu has ended.
    bool done = false;
    // The lambda captures `done` and `key` by reference; this connection ends when `menu` is
    // destroyed at the end of this function.
    connect(&menu, &QMenu::triggered, this, [&](QAction* action) {
        const std::optional<int> command = MenuCommandOf(action);
        // Actions without a command, and KEYBOARD, are left for after the menu has closed.
        if (!command || *command == kMenuKeyboard) return;
        done = true;
        key.SetHighlighted(false);
        Choose(keyIndex, *command);
    });
    key.SetHighlighted(true);
    const QAction* chosen = m_RunMenu(menu, key.mapToGlobal(QPoint(0, key.height())));
    key.SetHighlighted(false);
    // A command already applied from the triggered signal is not applied again from the runner's
    // result.
    if (done) return;
    // This is reached for KEYBOARD, and for a runner that returns an action without triggering it.
    if (const std::optional<int> command = MenuCommandOf(chosen)) Choose(keyIndex, *command);
}

void KeyEditing::Choose(int keyIndex, int command) {
    if (ProfileJobRunning("key command")) return;
    std::optional<WorkingEntry> entry;
    if (command == kMenuKeyboard) {
        if (!m_PickKeys) return;
        m_Window.ToolTips().Hide();
        const std::optional<std::array<uint8_t, kOutputsSize>> keys = m_PickKeys(keyIndex);
        if (!keys) return;  // cancelled: nothing changes
        entry = KeyboardEntry(keyIndex, *keys);
    } else {
        entry = MenuCommandEntry(command, keyIndex);
    }
    // The entry is empty when the core knows no entry for the command.
    if (!entry) {
        qCWarning(lcShell) << "no key menu command" << command;
        return;
    }
    ApplyWorkingEntry(m_Window.Images().edited, *entry);
    m_Routing.ShowAndWriteKeyMap();
}

void KeyEditing::Ok() {
    // OK is deferred here instead of ignored: the flag makes ProfileJobFinished call it again.
    if (m_ProfileJobRunning && m_ProfileJobRunning()) {
        qCInfo(lcShell) << "OK waits for the profile job";
        m_bOkWaiting = true;
        return;
    }
    const KeyMapImages& images = m_Window.Images();
    const int selected = m_Window.ProfileList().currentRow();
    const std::vector<std::u16string>& names = m_Profiles.Names();
    // The question is asked only when the edited map differs from the saved one and a profile row
    // is selected; currentRow is -1 when nothing is selected.
    if (KeyMapChanged(images.edited, images.saved) && selected >= 0 &&
        selected < static_cast<int>(names.size())) {
        const std::u16string question =
            SaveToProfileQuestion(names[static_cast<size_t>(selected)], Language());
        // Answering no still ends the program.
        if (m_Questions.AskYesNo(question, {})) m_Profiles.Save(selected);
    }
    emit exitRequested();
}

void KeyEditing::ProfileJobFinished() {
    // The flag is cleared before Ok runs, so a second finish does not repeat it; if another job is
    // already running, Ok sets the flag again.
    if (std::exchange(m_bOkWaiting, false)) Ok();
}

}  // namespace varnel::program
