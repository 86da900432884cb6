// Run at logon, in its Linux form: an XDG autostart entry, VARNELKEYPAD.desktop in the user's
// autostart folder, whose Exec line starts the program's executable with "/hide" (as the Windows
// program's Run value did). Autorun is on while the entry is there with a non-empty Exec line and
// is not marked Hidden=true (the desktop's own way of turning an entry off); turning it off
// removes the entry.
#pragma once

#include <filesystem>
#include <string>

namespace varnel::program {

// $XDG_CONFIG_HOME/autostart/VARNELKEYPAD.desktop (an XDG_CONFIG_HOME that is not an absolute
// path is ignored), else ~/.config/autostart/VARNELKEYPAD.desktop.
std::filesystem::path UserAutostartEntry();

// Whether the entry at `entry` turns autorun on. An entry that cannot be read is off.
bool AutostartOn(const std::filesystem::path& entry);

// The entry's whole text for `executable`: its Exec line is `"<executable>" /hide`, quoted and
// escaped as desktop entries require.
std::string AutostartEntryText(const std::filesystem::path& executable);

// Writes the entry (its folder created when missing) through the atomic writer, or removes it.
// 0, or the system's error number of the step that failed. Removing an entry that is not there
// succeeds.
int TurnAutostartOn(const std::filesystem::path& entry, const std::filesystem::path& executable);
int TurnAutostartOff(const std::filesystem::path& entry);

}  // namespace varnel::program
