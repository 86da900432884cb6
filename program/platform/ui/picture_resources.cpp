#include "picture_resources.h"

#include <QtGlobal>

// Outside every namespace, as Q_INIT_RESOURCE asks.
static void InitPictures() {
    Q_INIT_RESOURCE(pictures);
}

namespace varnel::program {

void RegisterPictureResources() {
    static const bool registered = (InitPictures(), true);
    (void)registered;
}

}  // namespace varnel::program
