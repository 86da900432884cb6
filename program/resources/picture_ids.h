// The pictures of the keypad window, the tray icon, the tray menu and the on-screen keyboards, by
// resource id. Their SVG sources are pictures/<id>_<what>.svg, listed in pictures.qrc under the
// alias pictures/<id>.svg and baked for the program in the build (baking/);
// keypad_window_layout.h and keyboard_picker_layout.h say where each one goes. The pictures shown
// on a key for its function (Web, Mute, mouse buttons, macro...) are KeyPicture in
// shell/key_faces.h.
#pragma once

namespace varnel::program {

// The keypad body: the whole window (760×900), the banner strip at its foot.
inline constexpr int kPictureBackground = 414;

// Tray icon, and the tray icon while a newer program or firmware is known; the update items of
// the tray menu show the second one too.
inline constexpr int kPictureTray = 128;
inline constexpr int kPictureTrayUpdate = 491;
// Tray menu: Exit, Show, and the check shown on Numlock Sync and Autorun when they are on.
inline constexpr int kPictureMenuExit = 157;
inline constexpr int kPictureMenuShow = 158;
inline constexpr int kPictureMenuCheck = 489;

// The key menu's items (16×16), each with the icon it shows while highlighted.
struct MenuIcon {
    int normal;
    int highlighted;

    bool operator==(const MenuIcon&) const = default;
};
inline constexpr MenuIcon kMenuIconReset{282, 449};
inline constexpr MenuIcon kMenuIconKeyboard{296, 450};
inline constexpr MenuIcon kMenuIconMouseLeft{286, 453};
inline constexpr MenuIcon kMenuIconMouseRight{288, 455};
inline constexpr MenuIcon kMenuIconMouseMiddle{287, 454};
inline constexpr MenuIcon kMenuIconWeb{295, 461};
inline constexpr MenuIcon kMenuIconSearch{292, 458};
inline constexpr MenuIcon kMenuIconEmail{281, 447};
inline constexpr MenuIcon kMenuIconMedia{285, 462};
inline constexpr MenuIcon kMenuIconVolumeDown{293, 459};
inline constexpr MenuIcon kMenuIconMute{290, 456};
inline constexpr MenuIcon kMenuIconVolumeUp{294, 460};
inline constexpr MenuIcon kMenuIconCalculator{485, 486};
inline constexpr MenuIcon kMenuIconMacroStop{284, 452};
inline constexpr MenuIcon kMenuIconMacro{283, 451};
inline constexpr MenuIcon kMenuIcons[] = {
    kMenuIconReset,       kMenuIconKeyboard,   kMenuIconMouseLeft, kMenuIconMouseRight,
    kMenuIconMouseMiddle, kMenuIconWeb,        kMenuIconSearch,    kMenuIconEmail,
    kMenuIconMedia,       kMenuIconVolumeDown, kMenuIconMute,      kMenuIconVolumeUp,
    kMenuIconCalculator,  kMenuIconMacroStop,  kMenuIconMacro,
};

// STEP1 to STEP8 (step index 0 to 7), off and on: 163 to 170 and 196 to 203.
inline constexpr int kPictureStepOffFirst = 163;
inline constexpr int kPictureStepOnFirst = 196;
constexpr int StepPicture(int stepIndex, bool on) {
    return (on ? kPictureStepOnFirst : kPictureStepOffFirst) + stepIndex;
}

// The on-screen keyboards (keyboard_picker_layout.h): their background (1280×432), the ordinary
// keycap released and pressed, OK and the close button. The other keycap shapes are
// kPickerCapPictures there.
inline constexpr int kPictureKeyboardBackground = 185;
inline constexpr int kPictureKeyboardCap = 132;
inline constexpr int kPictureKeyboardCapPressed = 221;
inline constexpr int kPictureKeyboardOk = 154;
inline constexpr int kPictureKeyboardClose = 136;

// The ids from here on are the suite's own (the Windows program's numbers for these pictures
// are not known); they stay clear of every id named above and in shell/key_faces.h.

// Each key with its legend, by key index (0 = F1 ... 20 = DEL), released and pressed.
inline constexpr int kPictureKeyFirst = 500;
inline constexpr int kPictureKeyPressedFirst = 530;
constexpr int KeyLegendPicture(int keyIndex, bool pressed) {
    return (pressed ? kPictureKeyPressedFirst : kPictureKeyFirst) + keyIndex;
}

// Blank keycaps, one per key shape, released and pressed. A key that shows a caption or a
// function picture shows the blank cap of its shape: the function picture (97×97, clear around
// its symbol) goes centred on the key's place, the caption centred on the cap's face
// (KeyFaceRect in keypad_window_layout.h). A pressed cap's face sits kPressedFaceDrop pixels
// lower, and the picture and the caption move down with it.
inline constexpr int kPictureCap = 560;      // 97×97
inline constexpr int kPictureCapTall = 561;  // "+" and ENTER, 97×203
inline constexpr int kPictureCapWide = 562;  // "0", 200×97
inline constexpr int kPictureCapPressed = 563;
inline constexpr int kPictureCapTallPressed = 564;
inline constexpr int kPictureCapWidePressed = 565;
inline constexpr int kPressedFaceDrop = 3;

// Window buttons, released and pressed.
inline constexpr int kPictureMinButton = 570;
inline constexpr int kPictureMinButtonPressed = 571;
inline constexpr int kPictureOkButton = 572;
inline constexpr int kPictureOkButtonPressed = 573;
inline constexpr int kPictureMacroButton = 574;
inline constexpr int kPictureMacroButtonPressed = 575;
inline constexpr int kPictureBannerButton = 576;  // opens the maker's web site
inline constexpr int kPictureBannerButtonPressed = 577;

// Profile buttons, released (even id) and pressed (the next one): Open chooses the profile
// folder, Save writes the edited map into the selected profile, Export writes it to a file.
inline constexpr int kPictureProfileOpen = 580;
inline constexpr int kPictureProfileAdd = 582;
inline constexpr int kPictureProfileDelete = 584;
inline constexpr int kPictureProfileRename = 586;
inline constexpr int kPictureProfileCopy = 588;
inline constexpr int kPictureProfileSave = 590;
inline constexpr int kPictureProfileExport = 592;
inline constexpr int kPictureProfileReset = 594;
constexpr int PressedProfilePicture(int picture) {
    return picture + 1;
}

// The on-screen keyboards' OK and close buttons, held down.
inline constexpr int kPictureKeyboardOkPressed = 596;
inline constexpr int kPictureKeyboardClosePressed = 597;
// The mouse's body under the mouse buttons, where the picker offers them.
inline constexpr int kPictureKeyboardMouse = 598;

}  // namespace varnel::program
