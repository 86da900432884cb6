// The window's, the tray's and the menu's pictures are compiled into the program's UI library
// (resources/pictures.qrc). Resources in a static library are not registered on their own: this
// registers them, once, so that ":/pictures/<id>.svg" is there for whoever reads it first.
#pragma once

namespace varnel::program {

void RegisterPictureResources();

}  // namespace varnel::program
