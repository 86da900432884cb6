// The tray icon's menu, built afresh each time it opens from what the window knows at that moment:
// which items it holds, in which order, with which texts, pictures and checks. The window's tray
// turns the list into a pop-up menu and routes each command back by its identifier.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "picture_ids.h"
#include "program_identity.h"

namespace varnel::program {

enum class TrayCommand : uint16_t {
    About = 16,  // the About entry the window's system menu had; the tray offers it too
    Show = 32776,
    Autorun = 32777,
    Exit = 32778,
    SoftwareUpdate = 32780,
    FirmwareUpdate = 32782,
    NumLockSync = 32841,
    FactoryReset = 32842,
};

// An item without a picture; the others show one of picture_ids.h.
inline constexpr int kNoPicture = 0;

// A toggle shows the check picture while it is on; other items are no toggles.
enum class TrayCheck { NotAToggle, Off, On };

struct TrayMenuItem {
    TrayCommand command;
    std::u16string text;
    int picture = kNoPicture;
    TrayCheck check = TrayCheck::NotAToggle;

    bool operator==(const TrayMenuItem&) const = default;
};

struct TrayMenuState {
    bool connected = false;      // the keypad is attached and brought up
    bool numLockSyncOn = false;  // the edited key map's NumLock sync byte is 2
    bool autorunOn = false;      // the run-at-logon entry is there (read as the menu opens)
    VersionBytes firmware{};     // the keypad's firmware version
    std::optional<VersionBytes> newerSoftware;  // the update server's program, when newer
    std::optional<VersionBytes> newerFirmware;  // the update server's firmware, when newer
};

// The title of the one pop-up the menu has.
inline constexpr char16_t kTrayMenuTitle[] = u"&FILE";

// In this order: firmware update (connected, newer firmware known), software update (newer
// program known), Show, Numlock Sync, Autorun, Factory Reset (connected), About, Exit.
std::vector<TrayMenuItem> BuildTrayMenu(const TrayMenuState& state);

// "UPDATE SW(%X.%X%X)=>(%X.%X%X)" and "UPDATE FW(...)=>(...)": the version in use, then the
// server's.
std::u16string SoftwareUpdateText(const VersionBytes& current, const VersionBytes& newer);
std::u16string FirmwareUpdateText(const VersionBytes& current, const VersionBytes& newer);

}  // namespace varnel::program
