// The window's, the tray's and the menu's pictures, compiled into the program's UI library at 1x
// and 2x (":/pictures/<id>.pix" and "<id>@2x.pix", baked in the build from
// resources/pictures.qrc; baked_picture.h gives their form).
#pragma once

#include <QImage>

namespace varnel::program {

// A static library's resources reach a program only when the program names them: this names and
// registers the pictures. The functions below call it; others that read the resources directly
// call it first.
void RegisterPictureResources();

bool HasPicture(int id);
// The picture with `scale` (1 or 2) times its own pixels; null for an id without a picture.
QImage LoadPicture(int id, int scale);

}  // namespace varnel::program
