/*
 * Turns one TrayMenuState snapshot into the ordered list of tray menu items. BuildTrayMenu is the
 * only builder, and the two update-text functions share one formatter that differs only in its
 * "SW" or "FW" tag. Each toggle's picture is derived from its check state, so the two cannot
 * disagree.
 */
#include "tray_menu.h"

namespace varnel::program {

namespace {

// For example, tag SW gives "UPDATE SW(" + current + ")=>(" + newer + ")", with both versions as
// HexVersionText renders them.
std::u16string UpdateText(const char16_t* what, const VersionBytes& current,
                          const VersionBytes& newer) {
    return u"UPDATE " + std::u16string(what) + u"(" + HexVersionText(current) + u")=>(" +
           HexVersionText(newer) + u")";
}

TrayCheck CheckOf(bool on) {
    return on ? TrayCheck::On : TrayCheck::Off;
}

int PictureOf(TrayCheck check) {
    // Only On shows the check picture; Off shows no picture at all, so an unchecked toggle differs
    // from a plain item only in its check field.
    return check == TrayCheck::On ? kPictureMenuCheck : kNoPicture;
}

}  // namespace

std::u16string SoftwareUpdateText(const VersionBytes& current, const VersionBytes& newer) {
    return UpdateText(u"SW", current, newer);
}

std::u16string FirmwareUpdateText(const VersionBytes& current, const VersionBytes& newer) {
    return UpdateText(u"FW", current, newer);
}

std::vector<TrayMenuItem> BuildTrayMenu(const TrayMenuState& state) {
    std::vector<TrayMenuItem> items;
    // The firmware item also needs the keypad attached, because the version it compares,
    // state.firmware, is the keypad's own.
    if (state.connected && state.newerFirmware) {
        items.push_back({TrayCommand::FirmwareUpdate,
                         FirmwareUpdateText(state.firmware, *state.newerFirmware),
                         kPictureTrayUpdate});
    }
    if (state.newerSoftware) {
        // This item compares against the running program's kProgramVersion, so it appears with or
        // without a keypad.
        items.push_back({TrayCommand::SoftwareUpdate,
                         SoftwareUpdateText(kProgramVersion, *state.newerSoftware),
                         kPictureTrayUpdate});
    }
    items.push_back({TrayCommand::Show, u"&Show", kPictureMenuShow});
    const TrayCheck numLockSync = CheckOf(state.numLockSyncOn);
    items.push_back(
        {TrayCommand::NumLockSync, u"&Numlock Sync", PictureOf(numLockSync), numLockSync});
    const TrayCheck autorun = CheckOf(state.autorunOn);
    items.push_back({TrayCommand::Autorun, u"&Autorun", PictureOf(autorun), autorun});
    // Factory Reset is offered only while a keypad is attached, and it has no picture and no
    // check.
    if (state.connected) items.push_back({TrayCommand::FactoryReset, u"&Factory Reset"});
    items.push_back({TrayCommand::About, u"&About"});
    items.push_back({TrayCommand::Exit, u"&Exit...", kPictureMenuExit});
    return items;
}

}  // namespace varnel::program
