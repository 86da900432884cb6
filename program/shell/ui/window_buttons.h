// The window's plain picture buttons: their pictures, their places on the window's picture and
// the names assistive tools give them. The window decides what each one does.
#pragma once

#include <array>

#include "keypad_window_layout.h"
#include "picture_ids.h"
#include "window_texts.h"

namespace varnel::program {

struct WindowButton {
    int releasedPicture;
    int pressedPicture;
    WindowRect place;
    WindowTextId name;  // what assistive tools call it
};

inline constexpr WindowButton kMinButton{kPictureMinButton, kPictureMinButtonPressed, kMinRect,
                                         kTextMinimise};
inline constexpr WindowButton kOkButton{kPictureOkButton, kPictureOkButtonPressed, kOkRect,
                                        kTextOk};
inline constexpr WindowButton kMacroButton{kPictureMacroButton, kPictureMacroButtonPressed,
                                           kMacroRect, kTextMacro};
inline constexpr WindowButton kBannerButton{kPictureBannerButton, kPictureBannerButtonPressed,
                                            kBannerButtonRect, kTextWebSite};

// The profile buttons, as indices of kProfileButtons.
enum class ProfileButton { Open, Add, Delete, Rename, Copy, Save, Export, Reset };

// In the order of kProfileButtonRects: Open, Add, Delete, Rename, Copy, Save, Export, Reset.
inline constexpr std::array<WindowButton, 8> kProfileButtons{{
    {kPictureProfileOpen, PressedProfilePicture(kPictureProfileOpen), kProfileButtonRects[0],
     kTextOpenProfileFolder},
    {kPictureProfileAdd, PressedProfilePicture(kPictureProfileAdd), kProfileButtonRects[1],
     kTextAddProfile},
    {kPictureProfileDelete, PressedProfilePicture(kPictureProfileDelete), kProfileButtonRects[2],
     kTextDeleteProfile},
    {kPictureProfileRename, PressedProfilePicture(kPictureProfileRename), kProfileButtonRects[3],
     kTextRenameProfile},
    {kPictureProfileCopy, PressedProfilePicture(kPictureProfileCopy), kProfileButtonRects[4],
     kTextCopyProfile},
    {kPictureProfileSave, PressedProfilePicture(kPictureProfileSave), kProfileButtonRects[5],
     kTextSaveIntoProfile},
    {kPictureProfileExport, PressedProfilePicture(kPictureProfileExport), kProfileButtonRects[6],
     kTextExportProfile},
    {kPictureProfileReset, PressedProfilePicture(kPictureProfileReset), kProfileButtonRects[7],
     kTextResetProfile},
}};

}  // namespace varnel::program
