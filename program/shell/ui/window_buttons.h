// The window's plain picture buttons: their pictures, their places on the window's picture and
// the names assistive tools give them. The window decides what each one does.
#pragma once

#include <array>

#include "keypad_window_layout.h"
#include "picture_ids.h"

namespace varnel::program {

struct WindowButton {
    int releasedPicture;
    int pressedPicture;
    WindowRect place;
    const char* accessibleName;
};

inline constexpr WindowButton kMinButton{kPictureMinButton, kPictureMinButtonPressed, kMinRect,
                                         "Minimise"};
inline constexpr WindowButton kOkButton{kPictureOkButton, kPictureOkButtonPressed, kOkRect, "OK"};
inline constexpr WindowButton kMacroButton{kPictureMacroButton, kPictureMacroButtonPressed,
                                           kMacroRect, "Macro"};
inline constexpr WindowButton kBannerButton{kPictureBannerButton, kPictureBannerButtonPressed,
                                            kBannerButtonRect, "Web site"};

// In the order of kProfileButtonRects: Open, Add, Delete, Rename, Copy, Save, Export, Reset.
inline constexpr std::array<WindowButton, 8> kProfileButtons{{
    {kPictureProfileOpen, PressedProfilePicture(kPictureProfileOpen), kProfileButtonRects[0],
     "Open profile folder"},
    {kPictureProfileAdd, PressedProfilePicture(kPictureProfileAdd), kProfileButtonRects[1],
     "Add profile"},
    {kPictureProfileDelete, PressedProfilePicture(kPictureProfileDelete), kProfileButtonRects[2],
     "Delete profile"},
    {kPictureProfileRename, PressedProfilePicture(kPictureProfileRename), kProfileButtonRects[3],
     "Rename profile"},
    {kPictureProfileCopy, PressedProfilePicture(kPictureProfileCopy), kProfileButtonRects[4],
     "Copy profile"},
    {kPictureProfileSave, PressedProfilePicture(kPictureProfileSave), kProfileButtonRects[5],
     "Save to profile"},
    {kPictureProfileExport, PressedProfilePicture(kPictureProfileExport), kProfileButtonRects[6],
     "Export profile"},
    {kPictureProfileReset, PressedProfilePicture(kPictureProfileReset), kProfileButtonRects[7],
     "Reset profile"},
}};

}  // namespace varnel::program
