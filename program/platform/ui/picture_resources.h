// The window's, the tray's and the menu's pictures are compiled into the program's UI library
// (resources/pictures.qrc). A static library's resources reach a program only when the program
// names them: whoever reads ":/pictures/<id>.svg" calls this first, which names and registers
// them.
#pragma once

namespace varnel::program {

void RegisterPictureResources();

}  // namespace varnel::program
