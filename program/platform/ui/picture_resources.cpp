#include "picture_resources.h"

#include <QtGlobal>

// Outside every namespace, as Q_INIT_RESOURCE asks. Naming the resource here also keeps the
// linker from leaving the pictures out of the program.
static void InitPictures() {
    Q_INIT_RESOURCE(pictures);
}

namespace varnel::program {

void RegisterPictureResources() {
    static const bool registered = (InitPictures(), true);
    (void)registered;
}

}  // namespace varnel::program
