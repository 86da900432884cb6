// The key menu (key_menu.h) as a Qt pop-up: one action per item with its command id as the
// action's data, its text and its icon with the highlighted one, the sub-menus in their order.
#pragma once

#include <QAction>
#include <QMenu>
#include <optional>

#include "key_menu.h"

namespace varnel::program {

// Fills the empty `menu` with `model`; the menu owns what it is given.
void FillKeyMenu(QMenu& menu, const KeyMenu& model);
// The command a chosen action stands for; none for no action or one that is no command.
std::optional<int> MenuCommandOf(const QAction* action);
// The action of `command` in `menu` or one of its sub-menus; null when there is none.
QAction* FindMenuCommand(const QMenu& menu, int command);

}  // namespace varnel::program
