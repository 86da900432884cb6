// Who the program is: its name (the window's title, the settings' company and application, the
// single-instance and run-at-logon names), its version and the tray icon's tip.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace varnel::program {

inline constexpr char16_t kProgramName[] = u"VARNELKEYPAD";
inline constexpr char16_t kTrayTip[] = u"Solmar Varnel";

using VersionBytes = std::array<uint8_t, 3>;  // major, minor, patch

inline constexpr VersionBytes kProgramVersion{1, 2, 6};

// "%d.%d%d" of the three bytes: how the status line and the About box show a version ("1.26").
std::u16string VersionText(const VersionBytes& version);
// "%X.%X%X": how the tray menu's update items show one.
std::u16string HexVersionText(const VersionBytes& version);

// The About box's text: the program's name and version.
std::u16string AboutText();

}  // namespace varnel::program
