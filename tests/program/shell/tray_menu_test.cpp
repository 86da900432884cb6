// The tray menu as it is built at each opening: which items, in which order, with which texts,
// pictures and checks, for the states the window can be in.
#include "tray_menu.h"

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace varnel::program {
namespace {

using Command = TrayCommand;

// Puts each item on one line with its command number, text, picture and check number, so a
// mismatch in the comparison shows exactly which item differs.
std::string Describe(const std::vector<TrayMenuItem>& items) {
    std::string text;
    for (const TrayMenuItem& item : items) {
        text += std::to_string(static_cast<int>(item.command)) + " " +
                QString::fromStdU16String(item.text).toStdString() + " [" +
                std::to_string(item.picture) + "] check " +
                std::to_string(static_cast<int>(item.check)) + "\n";
    }
    return text;
}

// The state with nothing known, changed as `change` says.
TrayMenuState State(const std::function<void(TrayMenuState&)>& change = {}) {
    // Starts from a default-constructed state and applies `change` only when one is given.
    TrayMenuState state;
    if (change) change(state);
    return state;
}

const TrayMenuItem kShow{Command::Show, u"&Show", kPictureMenuShow};
// On and off differ in both the picture (a check mark or none) and the check state.
const TrayMenuItem kNumLockOff{Command::NumLockSync, u"&Numlock Sync", kNoPicture, TrayCheck::Off};
const TrayMenuItem kNumLockOn{Command::NumLockSync, u"&Numlock Sync", kPictureMenuCheck,
                              TrayCheck::On};
const TrayMenuItem kAutorunOff{Command::Autorun, u"&Autorun", kNoPicture, TrayCheck::Off};
const TrayMenuItem kAutorunOn{Command::Autorun, u"&Autorun", kPictureMenuCheck, TrayCheck::On};
const TrayMenuItem kFactoryReset{Command::FactoryReset, u"&Factory Reset"};
const TrayMenuItem kAbout{Command::About, u"&About"};
const TrayMenuItem kExit{Command::Exit, u"&Exit...", kPictureMenuExit};

// The cases show these rules: Factory Reset appears only when connected, and a firmware update
// only when connected and a newer firmware is known. A software update needs no keypad. Update
// items come before Show, firmware before software.
TEST(TrayMenu, ItemsFollowTheWindowsState) {
    const VersionBytes firmware{1, 0, 3};
    const VersionBytes serverFirmware{1, 0, 0xA};
    const VersionBytes serverProgram{1, 3, 0};
    // The firmware {1,0,3} shows as 1.03 and {1,0,0xA} as 1.0A. The current program version 1.26
    // is not part of the state.
    const TrayMenuItem firmwareUpdate{Command::FirmwareUpdate, u"UPDATE FW(1.03)=>(1.0A)",
                                      kPictureTrayUpdate};
    const TrayMenuItem softwareUpdate{Command::SoftwareUpdate, u"UPDATE SW(1.26)=>(1.30)",
                                      kPictureTrayUpdate};
    const struct {
        const char* name;
        TrayMenuState state;
        std::vector<TrayMenuItem> items;
    } cases[] = {
        {"nothing known", State(), {kShow, kNumLockOff, kAutorunOff, kAbout, kExit}},
        {"connected",
         State([](auto& s) { s.connected = true; }),
         {kShow, kNumLockOff, kAutorunOff, kFactoryReset, kAbout, kExit}},
        {"toggles on",
         State([](auto& s) { s.numLockSyncOn = s.autorunOn = true; }),
         {kShow, kNumLockOn, kAutorunOn, kAbout, kExit}},
        {"newer firmware without a keypad",
         State([&](auto& s) {
             s.firmware = firmware;
             s.newerFirmware = serverFirmware;
         }),
         {kShow, kNumLockOff, kAutorunOff, kAbout, kExit}},
        {"newer firmware, connected",
         State([&](auto& s) {
             s.connected = true;
             s.firmware = firmware;
             s.newerFirmware = serverFirmware;
         }),
         {firmwareUpdate, kShow, kNumLockOff, kAutorunOff, kFactoryReset, kAbout, kExit}},
        {"newer program",
         State([&](auto& s) { s.newerSoftware = serverProgram; }),
         {softwareUpdate, kShow, kNumLockOff, kAutorunOff, kAbout, kExit}},
        {"everything",
         State([&](auto& s) {
             s.connected = s.numLockSyncOn = s.autorunOn = true;
             s.firmware = firmware;
             s.newerSoftware = serverProgram;
             s.newerFirmware = serverFirmware;
         }),
         {firmwareUpdate, softwareUpdate, kShow, kNumLockOn, kAutorunOn, kFactoryReset, kAbout,
          kExit}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Describe(BuildTrayMenu(c.state)), Describe(c.items)) << c.name;
    }
}

TEST(TrayMenu, VersionsShowTheirBytesInHexInTheMenuAndInDecimalElsewhere) {
    // In the menu, each byte is written in hex without padding: {0x1F,0xA,0xFF} becomes 1F, then a
    // dot, then A and FF joined as AFF. VersionText uses decimal instead: {1,0xA,0xFF} gives
    // 1.10255.
    EXPECT_EQ(SoftwareUpdateText({1, 2, 6}, {0x1F, 0xA, 0xFF}), u"UPDATE SW(1.26)=>(1F.AFF)");
    EXPECT_EQ(FirmwareUpdateText({0, 0, 0}, {2, 0, 1}), u"UPDATE FW(0.00)=>(2.01)");
    EXPECT_EQ(VersionText({1, 0xA, 0xFF}), u"1.10255");
    EXPECT_EQ(AboutText(), u"VARNELKEYPAD Version 1.26");
}

}  // namespace
}  // namespace varnel::program
