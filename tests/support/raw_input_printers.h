// Raw input events in test failures: "key 0x41 scan 0x1E down", "button Left up at (3, 4)".
#pragma once

#include <ostream>

#include "raw_input_source.h"

namespace varnel::program {

inline void PrintTo(const RawKeyEvent& key, std::ostream* out) {
    *out << std::hex << std::uppercase << "key 0x" << int{key.virtualKey} << " scan "
         << (key.extended ? "E0 " : "") << "0x" << int{key.scanCode} << std::dec
         << (key.down ? " down" : " up");
}

inline void PrintTo(const RawButtonEvent& button, std::ostream* out) {
    constexpr const char* kNames[] = {"Left", "Middle", "Right"};
    *out << "button " << kNames[static_cast<int>(button.button)] << (button.down ? " down" : " up")
         << " at (" << button.screenPosition.x() << ", " << button.screenPosition.y() << ")";
}

}  // namespace varnel::program
