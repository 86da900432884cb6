/*
 * Turns a KeyMenu model into a QMenu and back. FillKeyMenu adds the top-level items, then each
 * sub-menu with its items, and stores every item's command id in its action's data. MenuCommandOf
 * reads that id off a chosen action, and FindMenuCommand walks the menu and its sub-menus depth
 * first to find the action that carries a given id.
 */
#include "key_menu_popup.h"

#include "pictures.h"

namespace varnel::program {

namespace {

// Macro names are the owner's own text: an "&" in one is shown, not taken for a mnemonic.
QString MenuText(const std::u16string& text) {
    return QString::fromStdU16String(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void AddItems(QMenu& menu, const std::vector<KeyMenuItem>& items) {
    for (const KeyMenuItem& item : items) {
        QAction* action = menu.addAction(MenuItemIcon(item.icon), MenuText(item.text));
        action->setData(item.command);
    }
}

}  // namespace

void FillKeyMenu(QMenu& menu, const KeyMenu& model) {
    menu.setTitle(QString::fromStdU16String(kKeyMenuTitle));
    AddItems(menu, model.items);
    for (const KeyMenuSubmenu& submenu : model.submenus) {
        QMenu* sub = menu.addMenu(QString::fromStdU16String(submenu.title));
        AddItems(*sub, submenu.items);
    }
}

std::optional<int> MenuCommandOf(const QAction* action) {
    // A sub-menu's entry is an action too, but its data is never set, so it gives no command.
    if (!action || action->menu()) return std::nullopt;
    bool isNumber = false;
    const int command = action->data().toInt(&isNumber);
    if (!isNumber) return std::nullopt;
    return command;
}

QAction* FindMenuCommand(const QMenu& menu, int command) {
    for (QAction* action : menu.actions()) {
        if (const QMenu* sub = action->menu()) {
            if (QAction* found = FindMenuCommand(*sub, command)) return found;
        } else if (MenuCommandOf(action) == command) {
            return action;
        }
    }
    return nullptr;
}

}  // namespace varnel::program
