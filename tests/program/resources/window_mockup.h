// The keypad window as the program will show it, composed from the pictures at their places in
// keypad_window_layout.h, with sample captions, assignments, profiles and status texts.
#pragma once

#include <QImage>

#include "picture_book.h"

namespace varnel::pictures {

enum class MockupScene {
    Fresh,     // keypad unplugged, every key with its own legend, STEP1 on, one key held down
    Assigned,  // connected, keys carrying functions and captions, a key and a mouse button held
};

QImage ComposeWindowMockup(const PictureBook& book, MockupScene scene, qreal devicePixelRatio);

}  // namespace varnel::pictures
