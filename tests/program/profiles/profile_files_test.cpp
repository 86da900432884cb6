// Profile files: which files the list shows, how a file is read and how it is written.
#include "profile_files.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "profile_folder.h"

namespace varnel::testing {
namespace {

using program::KeyMapImage;

// Sorts by char16_t code unit, so this comparison ignores the order ListProfiles gives; the next
// test checks that order.
std::vector<std::u16string> Sorted(std::vector<std::u16string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ProfileFiles, TheListShowsProfileFilesInAnyCaseOfTheExtensionButNoFolders) {
    TempFolder folder;
    // Every file holds one byte, so only the name decides. "notes.txt" and the bare "VPD" are left
    // out, and the expected list shows that "..x.VPD" is left out as well.
    for (const char* file : {"A.VPD", "b.vpd", "a.b.VPD", "c.Vpd", "notes.txt", "VPD", "..x.VPD"})
        PutFile(folder.Path() / file, {1});
    // A directory whose name ends in .VPD must not be listed as a profile.
    fs::create_directory(folder.Path() / "x.VPD");
    EXPECT_EQ(Sorted(program::ListProfiles(folder.Path())),
              (std::vector<std::u16string>{u"A", u"a.b", u"b", u"c"}));
    // A folder that does not exist gives an empty list rather than an error.
    EXPECT_TRUE(program::ListProfiles(folder.Path() / "missing").empty());
}

// b.VPD and B.vpd have different stems, so both are listed; the next test shows that equal stems
// with differently cased extensions give one entry.
TEST(ProfileFiles, TheListComesInWindowsOrderWhateverOrderTheFilesWereMadeIn) {
    TempFolder folder;
    // Made in an order other than their names'. Windows compares "NAME.VPD" in upper case unit
    // by unit: '-' < '.' < 'L' < '_', and "A.B.VPD" < "A.VPD" ('B' < 'V').
    for (const char* file : {"zeta.VPD", "a_b.vpd", "Alpha.VPD", "a.VPD", "b.VPD", "B.vpd",
                             "a-b.VPD", "a.b.VPD", "\xc3\xa4rger.VPD", "x.vpd", "\xff.VPD"})
        PutFile(folder.Path() / file, {1});
    // B.vpd and b.VPD upper-case to the same key, and B comes first. "ärger" follows "zeta", so
    // this non-ASCII name sorts after every ASCII name here.
    EXPECT_EQ(program::ListProfiles(folder.Path()),
              (std::vector<std::u16string>{u"a-b", u"a.b", u"a", u"Alpha", u"a_b", u"B", u"b", u"x",
                                           u"zeta", u"\u00e4rger"}))
        << "a name that is not UTF-8 is no profile";
}

TEST(ProfileFiles, AFolderNamedLikeAProfileHidesNoProfileFile) {
    TempFolder folder;
    fs::create_directory(folder.Path() / "x.VPD");
    const KeyMapImage image = MacroMap({{2, 2}});
    PutFile(folder.Path() / "x.vpd", ProfileBytes(image, program::kProfileFileSize));
    PutFile(folder.Path() / "y.VPD", ProfileBytes(image, program::kProfileFileSize));
    PutFile(folder.Path() / "y.vpd", ProfileBytes(image, program::kProfileFileSize));

    // y.VPD and y.vpd share the stem y and give one entry, while the directory x.VPD does not take
    // x's place.
    EXPECT_EQ(program::ListProfiles(folder.Path()), (std::vector<std::u16string>{u"x", u"y"}))
        << "one entry for y.VPD and y.vpd";
    // ProfileFile passes over the directory x.VPD and returns the regular file x.vpd.
    EXPECT_EQ(program::ProfileFile(folder.Path(), u"x"), folder.Path() / "x.vpd");
    // With both y.VPD and y.vpd present, the upper-case extension is the one returned.
    EXPECT_EQ(program::ProfileFile(folder.Path(), u"y"), folder.Path() / "y.VPD");
    KeyMapImage read = program::EmptyKeyMap();
    // Reading through the returned path gives back the stored image, so the listed entry leads to
    // a readable file.
    ASSERT_TRUE(program::ReadProfile(program::ProfileFile(folder.Path(), u"x"), read));
    EXPECT_EQ(read, image);
}

TEST(ProfileFiles, AProfileIsFoundInItsFileWhateverTheCaseOfTheExtension) {
    TempFolder folder;
    PutFile(folder.Path() / "b.vpd", {1});
    EXPECT_EQ(program::ProfileFile(folder.Path(), u"b"), folder.Path() / "b.vpd");
    // No file exists for "a.b", yet a path is still returned, with the upper-case extension.
    EXPECT_EQ(program::ProfileFile(folder.Path(), u"a.b"), folder.Path() / "a.b.VPD");
    // A name holding "../" gives an empty path, so a profile name cannot point outside the folder.
    EXPECT_TRUE(program::ProfileFile(folder.Path(), u"../b").empty());
}

TEST(ProfileFiles, ReadingTakesTheImageAndAShortFileFillsOnlyTheStart) {
    TempFolder folder;
    KeyMapImage image = MacroMap({{3, 7}, {20, 22}});
    image[496] = 0x5A;  // the last byte of the last slot
    // The whole file holds only kKeyMapSize bytes, and the short one holds 20.
    PutFile(folder.Path() / "whole.VPD", ProfileBytes(image, program::kKeyMapSize));
    PutFile(folder.Path() / "short.VPD", ProfileBytes(image, 20));

    KeyMapImage read = program::EmptyKeyMap();
    ASSERT_TRUE(program::ReadProfile(folder.Path() / "whole.VPD", read));
    EXPECT_EQ(read, image);

    KeyMapImage shortRead;
    // 0xEE marks every byte the read did not touch. A short file still reads as success and
    // changes only as many bytes as it holds.
    shortRead.fill(0xEE);
    ASSERT_TRUE(program::ReadProfile(folder.Path() / "short.VPD", shortRead));
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + 20, shortRead.begin()));
    EXPECT_TRUE(
        std::all_of(shortRead.begin() + 20, shortRead.end(), [](uint8_t b) { return b == 0xEE; }));

    EXPECT_FALSE(program::ReadProfile(folder.Path() / "missing.VPD", read));
    fs::create_directory(folder.Path() / "x.VPD");
    // A missing path and a directory with a profile's name both read as failure.
    EXPECT_FALSE(program::ReadProfile(folder.Path() / "x.VPD", read));
}

TEST(ProfileFiles, WhatIsNoProfileFileByItsKindOrSizeIsNotRead) {
    TempFolder folder;
    PutFile(folder.Path() / "whole.VPD",
            ProfileBytes(MacroMap({{1, 2}}), program::kProfileFileSize));
    PutFile(folder.Path() / "long.VPD",
            ProfileBytes(MacroMap({{1, 2}}), program::kProfileFileSize + 1));
    // /dev/zero is no regular file, and long.VPD is one byte over kProfileFileSize; both must fail
    // and leave the image equal to EmptyKeyMap.
    const fs::path refused[] = {"/dev/zero", folder.Path() / "long.VPD"};
    for (const fs::path& file : refused) {
        KeyMapImage image = program::EmptyKeyMap();
        EXPECT_FALSE(program::ReadProfile(file, image)) << file;
        EXPECT_EQ(image, program::EmptyKeyMap()) << file;
    }
    KeyMapImage image = program::EmptyKeyMap();
    // A file of exactly kProfileFileSize bytes, one less than long.VPD, is read.
    EXPECT_TRUE(program::ReadProfile(folder.Path() / "whole.VPD", image)) << "2313 bytes";
}

TEST(ProfileFiles, AWrittenFileIsTheSignedImageAndZerosUpTo2313Bytes) {
    TempFolder folder;
    KeyMapImage image = MacroMap({{0, 1}});
    std::fill_n(image.begin(), 11, 0);  // no signature
    const fs::path file = folder.Path() / "p.VPD";
    PutFile(file, std::vector<uint8_t>(4000, 0xFF));  // replaced whole

    // The old file is 4000 bytes, longer than a profile, so any of its bytes left past
    // kProfileFileSize would show in the comparison below.
    ASSERT_TRUE(program::WriteProfile(file, image));
    // WriteProfile signs what it writes, so the expected bytes are the image after PutSignature,
    // padded by ProfileBytes to kProfileFileSize.
    program::PutSignature(image);
    EXPECT_EQ(FileBytes(file), ProfileBytes(image, program::kProfileFileSize));
    // A single entry in the folder shows that no temporary file remains after the write.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1)
        << "nothing is left beside the file";
}

TEST(ProfileFiles, WritesThatCannotBeDoneAreReportedAndReplaceNothing) {
    TempFolder folder;
    // Writing into a folder that does not exist fails.
    EXPECT_FALSE(
        program::WriteProfile(folder.Path() / "missing" / "p.VPD", program::EmptyKeyMap()));
    fs::create_directory(folder.Path() / "x.VPD");
    EXPECT_FALSE(program::WriteProfile(folder.Path() / "x.VPD", program::EmptyKeyMap()));
    // A failed write onto a directory leaves the directory in place.
    EXPECT_TRUE(fs::is_directory(folder.Path() / "x.VPD"));
    // An empty path is refused too.
    EXPECT_FALSE(program::WriteProfile({}, program::EmptyKeyMap()));
}

}  // namespace
}  // namespace varnel::testing
