// The shell's icons read the pictures the UI library holds: the program and its tests compile no
// copy of their own.
#include "pictures.h"

#include <gtest/gtest.h>

#include "offscreen_application.h"

namespace varnel::program {
namespace {

TEST(ShellPictures, AreThereForTheTrayAndTheWindowsButtons) {
    const varnel::testing::OffscreenApplication application;
    EXPECT_TRUE(HasPicture(kPictureTray));
    EXPECT_FALSE(PictureIcon(kPictureMinButton).isNull());
    EXPECT_FALSE(HasPicture(9999));
}

}  // namespace
}  // namespace varnel::program
