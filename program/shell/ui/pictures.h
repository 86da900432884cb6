// The pictures of the keypad window, the tray icon and its menu, by resource id (picture_ids.h),
// from the program's resources (picture_resources.h). A picture the resources do not hold is simply
// not there; only the program's own icon is drawn plainly in its place, so that the tray never
// shows an empty icon.
#pragma once

#include <QIcon>

#include "picture_ids.h"
#include "picture_resources.h"

namespace varnel::program {

// The picture as an icon, at 1x and 2x; null when it is not there.
QIcon PictureIcon(int id);
// A menu item's icon: its normal picture, and its highlighted one in the QIcon::Active mode,
// which menus draw for the item under the pointer or the keyboard's selection.
QIcon MenuItemIcon(const MenuIcon& icon);
// The program's icon: the tray's, the window's and the About box's.
QIcon ProgramIcon();

}  // namespace varnel::program
