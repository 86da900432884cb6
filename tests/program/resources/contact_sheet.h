// Every picture of the catalog on one sheet, each with its file name and size: large ones
// scaled to fit their cell, small ones also shown at twice their size.
#pragma once

#include <QImage>

#include "picture_book.h"

namespace varnel::pictures {

QImage ComposeContactSheet(const PictureBook& book);

}  // namespace varnel::pictures
