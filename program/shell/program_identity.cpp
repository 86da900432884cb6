/*
 * Formats the three version bytes through snprintf, in decimal or in hex, and builds the About
 * text from the program's name and version.
 */
#include "program_identity.h"

#include <cstdio>

namespace varnel::program {

namespace {

std::u16string FormatVersion(const char* format, const VersionBytes& version) {
    char text[16];
    // The buffer fits the longest result, "255.255255" and its terminator; {1, 2, 6} gives "1.26",
    // and in hex {1, 10, 2} gives "1.A2".
    std::snprintf(text, sizeof text, format, version[0], version[1], version[2]);
    // Each character is widened on its own, which holds for this ASCII output.
    return {text, text + std::char_traits<char>::length(text)};
}

}  // namespace

std::u16string VersionText(const VersionBytes& version) {
    return FormatVersion("%d.%d%d", version);
}

std::u16string HexVersionText(const VersionBytes& version) {
    return FormatVersion("%X.%X%X", version);
}

std::u16string AboutText() {
    return std::u16string(kProgramName) + u" Version " + VersionText(kProgramVersion);
}

}  // namespace varnel::program
