// The pictures of the keypad window, the tray icon and its menu, by resource id (picture_ids.h),
// from the program's resources (":/pictures/<id>.svg"). A picture the resources do not hold is
// simply not there; only the program's own icon is drawn plainly in its place, so that the tray
// never shows an empty icon.
#pragma once

#include <QIcon>

#include "picture_ids.h"

namespace varnel::program {

bool HasPicture(int id);
// The picture as an icon, rendered at whatever size it is shown; null when it is not there.
QIcon PictureIcon(int id);
// The program's icon: the tray's, the window's and the About box's.
QIcon ProgramIcon();

}  // namespace varnel::program
