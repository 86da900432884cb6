// The profile commands against a profile folder of the test's own and a keypad with a data area.
#include "profile_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "device_test_fixture.h"
#include "fake_flash.h"
#include "key_faces.h"
#include "little_endian.h"
#include "lumo_api_library.h"
#include "profile_files.h"
#include "profile_folder.h"
#include "profile_texts.h"
#include "scratch_recovery.h"
#include "scripted_questions.h"

namespace varnel::testing {
namespace {

using program::Answer;
using program::EmptyKeyMap;
using program::KeyMapImage;
using program::ProfileOutcome;

// The interface language passed to ProfileCommands. The messages below are the ones it tells in
// this language.
constexpr uint16_t kEnglish = 1033;
// The exact text m_Answers.told is compared with, line breaks included.
const std::u16string kNoDevice =
    u"Can not find a supported Device!\nPlease connect the device and run again.";
// Compared character for character, including the space that opens the second line and the closing
// line break.
const std::u16string kSameProfileExists =
    u"A profile of that name exists already.\n Please choose another name.\n";

// Fixture: a temporary folder with a settings file, a profile folder stored before each test's
// Start, a FakeFlash behind the keypad's reports, and ScriptedQuestions that record what is told,
// asked and chosen. Every request goes through NoteKeyMapWrite before the flash answers it, so
// KeypadMap follows what was sent.
class ProfileCommandsTest : public DeviceTest {
  protected:
    // Members are initialised in declaration order: m_Temp, m_Settings, m_Images and m_Answers
    // come before m_Profiles, which is built from them.
    ProfileCommandsTest()
        : m_Settings(m_Temp.Path() / "settings.conf"),
          m_Profiles(m_Settings, Documents(), m_Images, m_Answers, kEnglish) {
        m_Api.SetDeviceId(kAppVid, kAppPid);
        // Noting the write first means KeypadMap shows what was sent, even when the flash refuses
        // it.
        RespondWith([this](const Report& request) {
            NoteKeyMapWrite(request);
            return m_Flash.Respond(request);
        });
        // The folder exists and is stored in the settings, so Start finds it. Tests that want the
        // fallback store another folder before calling Start.
        fs::create_directory(Folder());
        m_Settings.SetProfileFolder(Folder());
    }

    fs::path Documents() const { return m_Temp.Path() / "Documents"; }
    fs::path Folder() const { return m_Temp.Path() / "profiles"; }
    // A profile is the file name.VPD in the profile folder. Import and Export take paths outside
    // it.
    fs::path File(const std::u16string& name) const { return Folder() / (name + u".VPD"); }
    // size sets the file's length. Shorter files, such as 40 or 100 bytes, check that reading
    // fills the rest from the empty map and that the commands write full-size files.
    void Holds(const std::u16string& name, const KeyMapImage& image,
               size_t size = program::kProfileFileSize) {
        PutFile(File(name), ProfileBytes(image, size));
    }
    // Reads through the program's own ReadProfile, starting from EmptyKeyMap, and fails the test
    // when the file is not read as a profile.
    KeyMapImage ImageIn(const fs::path& file) const {
        KeyMapImage image = EmptyKeyMap();
        EXPECT_TRUE(program::ReadProfile(file, image)) << file;
        return image;
    }
    int Index(const std::u16string& name) const { return m_Profiles.Find(name); }
    // With connected set to false there is no keypad: the commands that need one return
    // NotConnected and tell kNoDevice.
    program::ProfileDevice Device(bool connected = true) {
        return {m_Api, m_Lock, m_Scratch.Recovery(), connected};
    }

    // The key map as the keypad was last given it: what the write requests carried, byte for
    // byte, whatever the flash under it makes of them.
    void KeypadHolds(const KeyMapImage& image) { m_KeypadMap = image; }
    const KeyMapImage& KeypadMap() const { return m_KeypadMap; }
    // Only requests with code 0xF2, area 3 and an address at or past kKeyMapAddress are copied.
    // report[2] is the length and the data starts at report byte 9. For example, a write of 8
    // bytes to kKeyMapAddress + 16 fills map bytes 16 to 23.
    void NoteKeyMapWrite(const Report& report) {
        // Report byte k + 1 is request byte k: code, length, area, address at 4.
        const uint32_t address = ReadLe32(report.data() + 5);
        if (report[1] != 0xF2 || report[3] != 3 || address < program::kKeyMapAddress) return;
        // The offset is from the map's start. The loop stops at kKeyMapSize, so a write that runs
        // past the map's end is cut there.
        const uint32_t offset = address - program::kKeyMapAddress;
        for (uint32_t i = 0; i < report[2] && offset + i < program::kKeyMapSize; ++i)
            m_KeypadMap[offset + i] = report[9 + i];
    }
    // Counts the requests the keypad received whose first request byte is code.
    int Requests(uint8_t code) {
        return static_cast<int>(std::count_if(Keypad().writes.begin(), Keypad().writes.end(),
                                              [&](const Report& r) { return r[1] == code; }));
    }
    // True when any request with code 9 carried step in its second byte.
    bool StepSent(uint8_t step) {
        return std::any_of(Keypad().writes.begin(), Keypad().writes.end(),
                           [&](const Report& r) { return r[1] == 9 && r[2] == step; });
    }

    TempFolder m_Temp;
    program::ProgramSettings m_Settings;
    program::KeyMapImages m_Images;
    ScriptedQuestions m_Answers;
    FakeFlash m_Flash;
    // Starts zeroed. Tests that compare it first call KeypadHolds or apply a profile.
    KeyMapImage m_KeypadMap{};
    CLumoAPILibrary m_Api;
    program::DeviceLock m_Lock;
    ScratchRecovery m_Scratch;
    program::ProfileCommands m_Profiles;
};

// The stored folder is missing, so Start falls back to Documents()/Varnel, stores that folder,
// creates MACRO inside it and selects the last entry. With one file, that entry is index 0.
TEST_F(ProfileCommandsTest, StartUsesTheDataFolderWhenTheStoredOneIsGoneAndSelectsTheLastEntry) {
    m_Settings.SetProfileFolder(m_Temp.Path() / "gone");
    fs::create_directories(Documents() / "Varnel");
    // 2313 bytes is a full profile file, the size every command writes.
    PutFile(Documents() / "Varnel" / "Only.VPD", ProfileBytes(EmptyKeyMap(), 2313));

    EXPECT_EQ(m_Profiles.Start(), 0);
    EXPECT_EQ(m_Settings.ProfileFolder(), Documents() / "Varnel");
    EXPECT_TRUE(fs::is_directory(Documents() / "Varnel" / "MACRO"));
    EXPECT_EQ(m_Profiles.Names(), std::vector<std::u16string>{u"Only"});
    EXPECT_EQ(m_Settings.ProfileIndex(), 0);
    EXPECT_EQ(m_Profiles.CurrentIndex(), 0);
}

// A 40-byte file is read as those 40 bytes, followed by the rest of the empty map.
TEST_F(ProfileCommandsTest, AFreshProcessComparesTheKeypadWithTheCurrentProfile) {
    const KeyMapImage a = MacroMap({{1, 1}});
    Holds(u"A", a, 40);
    m_Settings.SetProfileIndex(0);
    m_Profiles.Start();
    KeyMapImage shown;
    ASSERT_TRUE(m_Profiles.Show(0, shown));
    EXPECT_TRUE(std::equal(a.begin(), a.begin() + 40, shown.begin()));
    EXPECT_EQ(shown[program::kKeyMapSize - 1], 0) << "the rest is the empty map";

    // TakeKeypadMap compares the keypad's map with the current profile's. An equal map leaves
    // nothing changed. A different one becomes m_Images.device and marks the images as changed.
    m_Profiles.TakeKeypadMap(shown);
    EXPECT_FALSE(m_Images.Changed());
    m_Profiles.TakeKeypadMap(MacroMap({{2, 2}}));
    EXPECT_TRUE(m_Images.Changed());
    EXPECT_EQ(m_Images.device, MacroMap({{2, 2}}));

    // A folder that does not exist is refused, and the stored folder stays.
    EXPECT_FALSE(m_Profiles.ChooseFolder(m_Temp.Path() / "gone"));
    EXPECT_EQ(m_Settings.ProfileFolder(), Folder());
}

// With no profiles, Start returns -1. The first Add selects its profile and stores the index.
// Later adds keep the selection where it is.
TEST_F(ProfileCommandsTest, AddCreatesProfile0SelectedThenProfile1) {
    EXPECT_EQ(m_Profiles.Start(), -1);
    const auto first = m_Profiles.Add();
    EXPECT_EQ(first.name, u"Profile0");
    EXPECT_EQ(first.select, 0);
    EXPECT_EQ(m_Settings.ProfileIndex(), 0);
    const auto second = m_Profiles.Add();
    EXPECT_EQ(second.name, u"Profile1");
    EXPECT_FALSE(second.select.has_value());
    EXPECT_EQ(m_Profiles.CurrentIndex(), 0);

    EXPECT_EQ(m_Profiles.Names(), (std::vector<std::u16string>{u"Profile0", u"Profile1"}));
    // A new profile is a full-size file of the empty map.
    EXPECT_EQ(FileBytes(File(u"Profile1")), ProfileBytes(EmptyKeyMap(), 2313));
    EXPECT_EQ(m_Flash.writes, 0) << "a new profile is not applied";
}

// Profile1 has no file, but it begins the name Profile10, so it is skipped and Add makes Profile2.
TEST_F(ProfileCommandsTest, AddSkipsANumberThatBeginsAnotherName) {
    Holds(u"Profile0", EmptyKeyMap());
    Holds(u"Profile10", EmptyKeyMap());
    m_Profiles.Start();
    EXPECT_EQ(m_Profiles.Add().name, u"Profile2");
    EXPECT_TRUE(fs::exists(File(u"Profile2")));
}

// Start runs twice: once to learn A's index, and again so that index is selected from the
// settings.
TEST_F(ProfileCommandsTest, CopiesGoDirectlyAboveTheSourceAndTheCurrentProfileMovesWithIt) {
    const KeyMapImage a = MacroMap({{4, 2}});
    Holds(u"A", a, program::kKeyMapSize);
    Holds(u"X", EmptyKeyMap());
    m_Profiles.Start();
    m_Settings.SetProfileIndex(Index(u"A"));
    m_Profiles.Start();
    const int source = Index(u"A");

    // Each copy is inserted at the source's index, which pushes the source up one place. A at 0
    // gives A_Copy0 at 0 and A at 1. Copying A again gives A_Copy1 at 1 and A at 2. The current
    // index follows A, both here and in the settings.
    EXPECT_EQ(m_Profiles.Copy(source).name, u"A_Copy0");
    EXPECT_EQ(m_Profiles.Copy(Index(u"A")).name, u"A_Copy1");
    EXPECT_EQ(Index(u"A_Copy0"), source);
    EXPECT_EQ(Index(u"A_Copy1"), source + 1);
    EXPECT_EQ(Index(u"A"), source + 2);
    EXPECT_EQ(m_Profiles.CurrentIndex(), source + 2);
    EXPECT_EQ(m_Settings.ProfileIndex(), source + 2);
    EXPECT_EQ(ImageIn(File(u"A_Copy1")), a);

    // -1 means nothing is selected: the result is NoSelection, and one message is told.
    EXPECT_EQ(m_Profiles.Copy(-1).outcome, ProfileOutcome::NoSelection);
    EXPECT_EQ(m_Answers.told, std::vector<std::u16string>{u"No profile is selected."});
}

TEST_F(ProfileCommandsTest, RenameRefusesAnotherProfilesNameAndKeepsTheSameName) {
    const KeyMapImage a = MacroMap({{1, 1}});
    Holds(u"A", a);
    Holds(u"B", EmptyKeyMap());
    m_Settings.SetProfileIndex(0);  // A is the current profile
    m_Profiles.Start();

    // A name another profile holds is refused and kSameProfileExists is told. Renaming to the same
    // name is Unchanged, and neither file is touched.
    EXPECT_EQ(m_Profiles.Rename(Index(u"A"), u"B").outcome, ProfileOutcome::NameTaken);
    EXPECT_EQ(m_Answers.told, std::vector<std::u16string>{kSameProfileExists});
    EXPECT_EQ(m_Profiles.Rename(Index(u"A"), u"A").outcome, ProfileOutcome::Unchanged);
    EXPECT_EQ(ImageIn(File(u"A")), a);
    EXPECT_EQ(ImageIn(File(u"B")), EmptyKeyMap());

    // A dot inside a name is allowed, so the file becomes a.b.VPD. Because A was current, the
    // selection and the stored index follow it to its new place.
    const auto renamed = m_Profiles.Rename(Index(u"A"), u"a.b");
    EXPECT_EQ(renamed.outcome, ProfileOutcome::Done);
    EXPECT_FALSE(fs::exists(File(u"A")));
    EXPECT_EQ(ImageIn(File(u"a.b")), a);
    EXPECT_EQ(renamed.select, Index(u"a.b"));
    EXPECT_EQ(m_Settings.ProfileIndex(), Index(u"a.b"));
    EXPECT_EQ(m_Profiles.Names().size(), 2u);
}

TEST_F(ProfileCommandsTest, RefusedNamesWriteNothingAnywhere) {
    Holds(u"A", EmptyKeyMap());
    const fs::path outside = m_Temp.Path() / "outside.VPD";
    PutFile(outside, ProfileBytes(EmptyKeyMap(), 2313));
    m_Profiles.Start();
    // Lists every path under the temporary folder, sorted. A refused name that made a file
    // anywhere, even outside the profile folder through .., would change the list.
    const auto before = [&] {
        std::vector<fs::path> all;
        for (const auto& entry : fs::recursive_directory_iterator(m_Temp.Path()))
            all.push_back(entry.path());
        std::sort(all.begin(), all.end());
        return all;
    };
    const std::vector<fs::path> files = before();
    // Empty, parent-relative, either separator and a line break are each BadName for Rename and
    // for Import. Import gets a tab in place of the empty name, and that is refused as well.
    for (const std::u16string name : {u"", u"../A2", u"..", u"sub/A2", u"sub\\A2", u"A\n2"}) {
        EXPECT_EQ(m_Profiles.Rename(Index(u"A"), name).outcome, ProfileOutcome::BadName);
        EXPECT_EQ(m_Profiles.Import(outside, name.empty() ? u"\t" : name).outcome,
                  ProfileOutcome::BadName);
    }
    EXPECT_EQ(before(), files);
    ASSERT_FALSE(m_Answers.told.empty());
    // The first message tells why the name was refused.
    EXPECT_NE(m_Answers.told[0].find(u"cannot be a profile name"), std::u16string::npos);
}

TEST_F(ProfileCommandsTest, SaveAndExportWriteTheEditedMapAndAFailedWriteIsNoSave) {
    Holds(u"A", EmptyKeyMap());
    m_Profiles.Start();
    m_Images.edited = MacroMap({{2, 3}});

    // -1 saves nothing. A saved profile then holds the edited map, and the message names the
    // profile.
    EXPECT_EQ(m_Profiles.Save(-1).outcome, ProfileOutcome::NoSelection);
    EXPECT_EQ(m_Profiles.Save(Index(u"A")).outcome, ProfileOutcome::Done);
    EXPECT_EQ(ImageIn(File(u"A")), m_Images.edited);
    EXPECT_EQ(m_Answers.told.back(), u"Saved to A.");

    // Before any export, the proposal is Documents()/Varnel/Varnel.VPD. A successful export clears
    // the changed state and becomes the next proposal.
    EXPECT_EQ(m_Profiles.ExportProposal(), Documents() / "Varnel" / "Varnel.VPD");
    const fs::path exported = m_Temp.Path() / "out.VPD";
    m_Images.edited = MacroMap({{5, 6}});
    EXPECT_EQ(m_Profiles.Export(exported).outcome, ProfileOutcome::Done);
    EXPECT_EQ(ImageIn(exported), m_Images.edited);
    EXPECT_FALSE(m_Images.Changed());
    EXPECT_EQ(m_Profiles.ExportProposal(), exported);

    m_Images.edited = MacroMap({{7, 8}});
    // The folder does not exist, so the write fails. The images stay changed and the proposal
    // stays at the last file that was written.
    EXPECT_EQ(m_Profiles.Export(m_Temp.Path() / "missing" / "x.VPD").outcome,
              ProfileOutcome::FileFailed);
    EXPECT_TRUE(m_Images.Changed()) << "nothing was saved";
    EXPECT_EQ(m_Profiles.ExportProposal(), exported);
}

// Import without a name takes the file's stem, so Keys.vpd gives Keys even with a lower-case
// extension. Importing it again is NameTaken, and a missing file is FileFailed.
TEST_F(ProfileCommandsTest, ImportAddsAProfileNamedAfterItsFile) {
    const KeyMapImage image = MacroMap({{9, 9}});
    const fs::path source = m_Temp.Path() / "Keys.vpd";
    PutFile(source, ProfileBytes(image, program::kKeyMapSize));
    m_Profiles.Start();

    EXPECT_EQ(m_Profiles.Import(source).name, u"Keys");
    EXPECT_EQ(ImageIn(File(u"Keys")), image);
    EXPECT_EQ(m_Profiles.Names(), std::vector<std::u16string>{u"Keys"});
    EXPECT_EQ(m_Profiles.Import(source).outcome, ProfileOutcome::NameTaken);
    EXPECT_EQ(m_Profiles.Import(m_Temp.Path() / "none.VPD", u"N").outcome,
              ProfileOutcome::FileFailed);
}

TEST_F(ProfileCommandsTest, ImportTakesOnlyProfileFilesAndCreatesNothingForOthers) {
    m_Profiles.Start();
    // A full-size file of random bytes. The fixed seed makes the case the same on every run.
    std::vector<uint8_t> random(program::kProfileFileSize);
    std::mt19937 generator(8);
    for (uint8_t& byte : random) byte = static_cast<uint8_t>(generator());
    const KeyMapImage valid = MacroMap({{1, 1}});
    const fs::path large = m_Temp.Path() / "large.VPD";
    PutFile(large, ProfileBytes(valid, program::kProfileFileSize));
    // A valid profile grown to 64 MiB (64 << 20 bytes) is refused as NotAProfile, not read as its
    // first bytes.
    fs::resize_file(large, 64 << 20);
    fs::create_directory(m_Temp.Path() / "folder.VPD");
    // Faults in the content give NotAProfile: random bytes, an empty file, 496 bytes (one short of
    // the smallest size taken, 497), 2314 bytes (one past 2313), an overfull map, or an oversized
    // file. A folder, a device or a missing path gives FileFailed.
    const struct Case {
        fs::path file;
        std::vector<uint8_t> bytes;
        ProfileOutcome outcome;
    } cases[] = {
        {m_Temp.Path() / "random.VPD", random, ProfileOutcome::NotAProfile},
        {m_Temp.Path() / "empty.VPD", {}, ProfileOutcome::NotAProfile},
        {m_Temp.Path() / "short.VPD", ProfileBytes(valid, 496), ProfileOutcome::NotAProfile},
        {m_Temp.Path() / "long.VPD", ProfileBytes(valid, 2314), ProfileOutcome::NotAProfile},
        {m_Temp.Path() / "full.VPD", ProfileBytes(OverfullMap(), 2313),
         ProfileOutcome::NotAProfile},
        {large, {}, ProfileOutcome::NotAProfile},
        {m_Temp.Path() / "folder.VPD", {}, ProfileOutcome::FileFailed},
        {"/dev/zero", {}, ProfileOutcome::FileFailed},
        {m_Temp.Path() / "missing.VPD", {}, ProfileOutcome::FileFailed},
    };
    // Files directly in the temporary folder are written only if they are absent. large and
    // folder.VPD already exist, missing.VPD is left out on purpose, and /dev/zero lies elsewhere.
    for (const Case& c : cases) {
        if (c.file.parent_path() == m_Temp.Path() && !fs::exists(c.file)) {
            if (c.file.filename() != "missing.VPD") PutFile(c.file, c.bytes);
        }
        m_Answers.told.clear();
        EXPECT_EQ(m_Profiles.Import(c.file, u"Imported").outcome, c.outcome) << c.file;
        // Each refusal tells exactly one message, and that message contains the file's path.
        ASSERT_EQ(m_Answers.told.size(), 1u) << c.file;
        EXPECT_NE(m_Answers.told[0].find(c.file.u16string()), std::u16string::npos);
    }
    // No refused case leaves a file in the profile folder or a name in the list.
    EXPECT_TRUE(fs::is_empty(Folder()));
    EXPECT_TRUE(m_Profiles.Names().empty());

    // Exactly 497 and 2313 bytes of a valid image are profiles.
    PutFile(m_Temp.Path() / "whole.VPD", ProfileBytes(valid, program::kProfileFileSize));
    EXPECT_EQ(m_Profiles.Import(m_Temp.Path() / "whole.VPD").outcome, ProfileOutcome::Done);
    EXPECT_EQ(ImageIn(File(u"whole")), valid);
}

TEST_F(ProfileCommandsTest, NoOtherCommandMovesTheCurrentProfile) {
    // Made in an order other than their names'.
    Holds(u"zeta", MacroMap({{3, 3}}));
    Holds(u"Beta", MacroMap({{2, 2}}));
    Holds(u"alpha", MacroMap({{1, 1}}));
    const fs::path outside = m_Temp.Path() / "Aardvark.VPD";
    PutFile(outside, ProfileBytes(MacroMap({{4, 4}}), program::kProfileFileSize));
    // Start lists the profiles by name, ignoring case, whatever order the files were made in.
    m_Profiles.Start();
    EXPECT_EQ(m_Profiles.Names(), (std::vector<std::u16string>{u"alpha", u"Beta", u"zeta"}));
    // Beta becomes current. Every later command must leave it current, both in this object and in
    // the stored name and index.
    ASSERT_EQ(m_Profiles.SelectAndApply(Device(), Index(u"Beta")).outcome, ProfileOutcome::Done);

    EXPECT_EQ(m_Profiles.Import(outside).outcome, ProfileOutcome::Done);
    EXPECT_EQ(m_Profiles.Copy(Index(u"alpha")).outcome, ProfileOutcome::Done);
    EXPECT_EQ(m_Profiles.Add().outcome, ProfileOutcome::Done);
    EXPECT_EQ(m_Profiles.Rename(Index(u"zeta"), u"Abc").outcome, ProfileOutcome::Done);
    // Deleting a profile that is not current needs no keypad, so Device(false) is enough.
    EXPECT_EQ(m_Profiles.Delete(Device(false), Index(u"alpha")).outcome, ProfileOutcome::Done);
    EXPECT_EQ(m_Profiles.CurrentName(), u"Beta");
    EXPECT_EQ(m_Profiles.CurrentIndex(), Index(u"Beta"));
    EXPECT_EQ(m_Settings.ProfileName(), u"Beta");
    EXPECT_EQ(m_Settings.ProfileIndex(), Index(u"Beta"));

    // The next process (varnelctl's next command) lists them in the same order and finds Beta;
    // unsaved changes on the keypad are saved into Beta, not into what took its place.
    program::KeyMapImages images;
    ScriptedQuestions answers;
    answers.AnswerYesNoCancel(Answer::Yes);
    program::ProfileCommands next(m_Settings, Documents(), images, answers, kEnglish);
    const int started = next.Start();
    EXPECT_EQ(started, next.Find(u"Beta"));
    // Still case-insensitive: alpha was deleted, zeta became Abc, and the import and the new
    // profile take their places by name.
    EXPECT_EQ(next.Names(), (std::vector<std::u16string>{u"Aardvark", u"Abc", u"alpha_Copy0",
                                                         u"Beta", u"Profile0"}));
    const KeyMapImage edited = MacroMap({{2, 2}, {5, 5}});
    // The keypad's map differs from Beta's file. Switching to Abc therefore asks, and the Yes
    // saves the map into Beta, not into Abc.
    next.TakeKeypadMap(edited);
    EXPECT_EQ(next.SelectAndApply(Device(), next.Find(u"Abc")).outcome, ProfileOutcome::Done);
    EXPECT_EQ(ImageIn(File(u"Beta")), edited);
    EXPECT_EQ(ImageIn(File(u"Abc")), MacroMap({{3, 3}}));
    EXPECT_EQ(ImageIn(File(u"Aardvark")), MacroMap({{4, 4}}));
    EXPECT_EQ(ImageIn(File(u"alpha_Copy0")), MacroMap({{1, 1}}));
}

TEST_F(ProfileCommandsTest, RemovingAnotherProfileDeletesItsFileAndNothingElse) {
    // Each file differs by its first letter: 0 for A, 1 for B and 2 for C.
    for (const char16_t* name : {u"A", u"B", u"C"}) Holds(name, MacroMap({{name[0] - u'A', 1}}));
    m_Profiles.Start();
    ASSERT_EQ(m_Profiles.SelectAndApply(Device(), Index(u"B")).outcome, ProfileOutcome::Done);
    const KeyMapImage edit = MacroMap({{9, 9}});
    m_Images.edited = edit;
    // The number of keypad writes so far. Deleting other profiles must add none.
    const size_t writes = Keypad().writes.size();

    for (const char16_t* other : {u"C", u"A"}) {
        const auto removed = m_Profiles.Delete(Device(false), Index(other));
        EXPECT_EQ(removed.outcome, ProfileOutcome::Done) << "no keypad is needed";
        // Deleting a profile that is not current asks for no refresh, and the selection stays on B
        // wherever it has moved.
        EXPECT_FALSE(removed.refresh);
        EXPECT_EQ(removed.select, Index(u"B")) << "the current profile stays selected";
        EXPECT_FALSE(fs::exists(File(other)));
    }
    EXPECT_EQ(m_Profiles.Names(), std::vector<std::u16string>{u"B"});
    EXPECT_EQ(m_Profiles.CurrentIndex(), 0);
    EXPECT_EQ(m_Settings.ProfileIndex(), 0);
    EXPECT_EQ(Keypad().writes.size(), writes);
    EXPECT_EQ(m_Images.edited, edit);
    EXPECT_TRUE(m_Answers.told.empty());
    // B is now current and index 0. Without a keypad, deleting it is refused.
    EXPECT_EQ(m_Profiles.Delete(Device(false), 0).outcome, ProfileOutcome::NotConnected)
        << "removing the current profile is the window's Delete";
}

TEST_F(ProfileCommandsTest, EveryFileTheCommandsWriteIs2313Bytes) {
    // Six files end in the folder: Short, Whole, Profile0, Short_Copy0, in and Exported. Some were
    // read from a shorter file and Export wrote into the folder, yet each must be written full
    // size.
    Holds(u"Short", MacroMap({{0, 0}, {1, 1}}), 100);
    Holds(u"Whole", MacroMap({{2, 2}}), program::kKeyMapSize);
    PutFile(m_Temp.Path() / "in.VPD", ProfileBytes(MacroMap({{4, 4}}), program::kKeyMapSize));
    m_Profiles.Start();
    m_Profiles.Add();
    m_Profiles.Copy(Index(u"Short"));
    m_Profiles.Import(m_Temp.Path() / "in.VPD");
    m_Profiles.Export(Folder() / "Exported.VPD");
    m_Profiles.SelectAndApply(Device(), Index(u"Whole"));
    m_Profiles.Save(Index(u"Profile0"));
    m_Profiles.MacroRemoved(1);

    int files = 0;
    for (const auto& entry : fs::directory_iterator(Folder())) {
        EXPECT_EQ(entry.file_size(), program::kProfileFileSize) << entry.path();
        ++files;
    }
    EXPECT_EQ(files, 6);
}

TEST_F(ProfileCommandsTest, DeletingTheOnlyProfileEmptiesTheKeypadsMap) {
    // The keypad already holds A's map, so the only write checked later is the empty one.
    KeypadHolds(MacroMap({{3, 3}}));
    Holds(u"A", MacroMap({{3, 3}}));
    m_Profiles.Start();
    auto device = Device();

    // Without a keypad, deleting the current profile is refused and kNoDevice is told. -1 gives
    // NoSelection, and the file stays.
    EXPECT_EQ(m_Profiles.Delete(Device(false), 0).outcome, ProfileOutcome::NotConnected);
    EXPECT_EQ(m_Answers.told, std::vector<std::u16string>{kNoDevice});
    EXPECT_EQ(m_Profiles.Delete(device, -1).outcome, ProfileOutcome::NoSelection);
    EXPECT_TRUE(fs::exists(File(u"A")));

    // Deleting the only profile writes the empty map to the keypad at once, empties the edited
    // image, stores -1 and asks for a refresh.
    const auto deleted = m_Profiles.Delete(device, 0);
    EXPECT_EQ(deleted.outcome, ProfileOutcome::Done);
    EXPECT_EQ(deleted.select, -1);
    EXPECT_TRUE(deleted.refresh);
    EXPECT_EQ(KeypadMap(), EmptyKeyMap());
    EXPECT_EQ(m_Images.edited, EmptyKeyMap());
    EXPECT_FALSE(fs::exists(File(u"A")));
    EXPECT_EQ(m_Settings.ProfileIndex(), -1);
}

TEST_F(ProfileCommandsTest, DeletingSelectsTheNeighbourWhichRefreshThenApplies) {
    for (const char16_t* name : {u"A", u"B", u"C"}) Holds(name, MacroMap({{name[0] - u'A', 1}}));
    KeypadHolds(EmptyKeyMap());
    m_Profiles.Start();
    auto device = Device();
    const std::vector<std::u16string> names = m_Profiles.Names();

    // Deleting index 2 of three selects the one below it, 1. Deleting index 0 then selects the new
    // 0. Neither writes to the flash while profiles remain.
    const auto last = m_Profiles.Delete(device, 2);
    EXPECT_EQ(last.select, 1);
    const auto middle = m_Profiles.Delete(device, 0);
    EXPECT_EQ(middle.select, 0);
    EXPECT_EQ(m_Flash.writes, 0) << "profiles remain: the keypad waits for the refresh";
    EXPECT_FALSE(fs::exists(File(names[0])));
    EXPECT_FALSE(fs::exists(File(names[2])));

    // Refresh applies the profile left, names[1], without asking, because nothing was edited.
    EXPECT_EQ(m_Profiles.Refresh(device, *middle.select).outcome, ProfileOutcome::Done);
    EXPECT_TRUE(m_Answers.asked.empty());
    EXPECT_EQ(KeypadMap(), ImageIn(File(names[1])));
}

TEST_F(ProfileCommandsTest, RemovingTheCurrentProfileAppliesTheOneSelectedInItsPlace) {
    for (const char16_t* name : {u"A", u"B", u"C"}) Holds(name, MacroMap({{name[0] - u'A', 1}}));
    m_Profiles.Start();
    auto device = Device();
    ASSERT_EQ(m_Profiles.SelectAndApply(device, Index(u"B")).outcome, ProfileOutcome::Done);
    const size_t writes = Keypad().writes.size();

    // Removing a profile that is not current leaves the keypad alone.
    const auto other = m_Profiles.Remove(device, Index(u"A"));
    EXPECT_EQ(other.outcome, ProfileOutcome::Done);
    EXPECT_EQ(Keypad().writes.size(), writes) << "another profile goes without a refresh";

    // Removing the current profile selects the one that takes its place, C, writes C's map to the
    // keypad and makes C current.
    const auto current = m_Profiles.Remove(device, Index(u"B"));
    EXPECT_EQ(current.outcome, ProfileOutcome::Done);
    EXPECT_EQ(current.select, Index(u"C"));
    EXPECT_EQ(KeypadMap(), MacroMap({{2, 1}}));
    EXPECT_EQ(m_Profiles.CurrentName(), u"C");

    // The flash now refuses every address, so removing the last profile, which must write the
    // empty map, fails.
    m_Flash.refuseWriteAt = [](uint32_t) { return true; };
    EXPECT_EQ(m_Profiles.Remove(device, Index(u"C")).outcome, ProfileOutcome::DeviceFailed)
        << "the last one leaves an empty map, which the keypad refuses";
}

TEST_F(ProfileCommandsTest, ExportAsksForTheFileAndNoFileWritesNothing) {
    m_Profiles.Start();
    m_Images.edited = MacroMap({{4, 4}});
    // nullopt stands for a cancelled file question: nothing is written and the images stay
    // changed.
    m_Answers.AnswerFile(std::nullopt);
    EXPECT_EQ(m_Profiles.ChooseAndExport().outcome, ProfileOutcome::Cancelled);
    ASSERT_EQ(m_Answers.files.size(), 1u);
    const program::FileQuestion& asked = m_Answers.files[0];
    // The question is a Save dialog with this title, type name and pattern, proposing the current
    // export proposal.
    EXPECT_EQ(asked.purpose, program::FileQuestion::Purpose::Save);
    EXPECT_EQ(asked.title, u"파일저장");
    EXPECT_EQ(asked.typeName, u"Ostrel Varnel Data file");
    EXPECT_EQ(asked.pattern, u"*.VPD");
    EXPECT_EQ(asked.proposed, Documents() / "Varnel" / "Varnel.VPD");
    EXPECT_TRUE(m_Images.Changed());

    const fs::path chosen = m_Temp.Path() / "chosen.VPD";
    // A chosen file receives the edited map, clears the changed state and becomes the next
    // proposal.
    m_Answers.AnswerFile(chosen);
    EXPECT_EQ(m_Profiles.ChooseAndExport().outcome, ProfileOutcome::Done);
    EXPECT_EQ(ImageIn(chosen), m_Images.edited);
    EXPECT_FALSE(m_Images.Changed());
    EXPECT_EQ(m_Profiles.ExportProposal(), chosen);
}

TEST_F(ProfileCommandsTest, RemovedKeypadMacrosAreFollowedOnTheKeypadAndInEveryProfile) {
    const KeyMapImage onKeypad = MacroMap({{0, 0}, {1, 2}, {2, 3}});
    KeypadHolds(onKeypad);
    Holds(u"P", MacroMap({{5, 1}, {6, 3}}));
    m_Profiles.Start();
    m_Profiles.TakeKeypadMap(onKeypad);  // as varnelctl starts: the keypad's map is edited
    auto device = Device();

    // Macros 2 and then 0 went: the keys that ran them do nothing now, later ones move down.
    EXPECT_EQ(m_Profiles.FollowRemovedMacros(device, {2, 0}).outcome, ProfileOutcome::Done);
    const KeyMapImage followed = MacroMap({{2, 1}});
    EXPECT_EQ(KeypadMap(), followed);
    EXPECT_EQ(m_Images.device, followed);
    EXPECT_EQ(m_Images.edited, followed);
    EXPECT_EQ(ImageIn(File(u"P")), MacroMap({{5, 0}, {6, 1}}));

    // Nothing the keypad's map runs went: nothing is written to it; without a keypad neither.
    const size_t writes = Keypad().writes.size();
    // For 5, nothing in the keypad's {2,1} moves, so nothing is written. For 0 without a keypad,
    // the keypad is skipped while P still goes to {6,0}.
    EXPECT_EQ(m_Profiles.FollowRemovedMacros(device, {5}).outcome, ProfileOutcome::Done);
    EXPECT_EQ(m_Profiles.FollowRemovedMacros(Device(false), {0}).outcome, ProfileOutcome::Done);
    EXPECT_EQ(Keypad().writes.size(), writes);
    EXPECT_EQ(ImageIn(File(u"P")), MacroMap({{6, 0}})) << "the profiles follow all the same";

    // With m_Images.device set to {3,1}, removing 1 must write the keypad, and the refusing flash
    // turns that into DeviceFailed.
    m_Flash.refuseWriteAt = [](uint32_t) { return true; };
    m_Images.device = MacroMap({{3, 1}});
    EXPECT_EQ(m_Profiles.FollowRemovedMacros(device, {1}).outcome, ProfileOutcome::DeviceFailed);
}

TEST_F(ProfileCommandsTest, ApplyingWritesTheKeypadAndTheFileBack) {
    const KeyMapImage image = MacroMap({{0, 5}, {20, 22}});
    Holds(u"A", image, program::kKeyMapSize);
    Holds(u"B", EmptyKeyMap());
    m_Profiles.Start();
    auto device = Device();

    // Applying A writes its map to the keypad, rewrites the file from map size to full size, and
    // sets the edited and device images to the map, leaving nothing changed.
    const auto applied = m_Profiles.SelectAndApply(device, Index(u"A"));
    EXPECT_EQ(applied.outcome, ProfileOutcome::Done);
    EXPECT_EQ(KeypadMap(), image);
    EXPECT_EQ(FileBytes(File(u"A")), ProfileBytes(image, 2313));
    EXPECT_EQ(m_Images.edited, image);
    EXPECT_EQ(m_Images.device, image);
    EXPECT_FALSE(m_Images.Changed());
    EXPECT_EQ(m_Profiles.CurrentIndex(), Index(u"A"));
    EXPECT_EQ(m_Settings.ProfileIndex(), Index(u"A"));

    // Without a keypad, the apply is refused with kNoDevice, and the stored index stays on A.
    const auto absent = m_Profiles.SelectAndApply(Device(false), Index(u"B"));
    EXPECT_EQ(absent.outcome, ProfileOutcome::NotConnected);
    EXPECT_EQ(m_Answers.told.back(), kNoDevice);
    EXPECT_EQ(m_Settings.ProfileIndex(), Index(u"A"));
}

// The window shows a profile on its keys as it applies it, and showing corrects the map: the
// keypad and the file get the map as shown, so it stays the saved copy and the next switch has
// nothing to ask. (This keypad holds no macros.)
TEST_F(ProfileCommandsTest, AProfileShownOnTheKeysIsWrittenAndSavedAsShown) {
    // keyOnly is the map with one working entry for key 4. click is one entry for key 1 with the
    // left mouse bit set.
    KeyMapImage keyOnly = EmptyKeyMap();
    program::UpsertEntry(keyOnly, program::WorkingEntryFor(4));
    KeyMapImage click = EmptyKeyMap();
    program::WorkingEntry left = program::WorkingEntryFor(1);
    program::SetBit(left.data(), program::kMouseLeftBit);
    program::UpsertEntry(click, left);
    KeyMapImage clickTwice = click;  // a second entry for the same key, which the keys never show
    std::copy_n(program::EntryAt(click, 0), program::kEntrySize, program::EntryAt(clickTwice, 1));
    clickTwice[12] = 2;
    const struct Case {
        const char* what;
        KeyMapImage profile, shown;
    } cases[] = {
        {"a key naming a macro the keypad lacks", MacroMap({{4, 2}}), keyOnly},
        {"a second entry for the same key", clickTwice, click},
    };
    for (const Case& c : cases) {
        Holds(u"A", c.profile);
        Holds(u"B", EmptyKeyMap());
        m_Profiles.Start();
        auto device = Device();
        // With showsKeys set, applying writes and saves the map as the keys show it, not as the
        // file held it.
        device.showsKeys = true;

        ASSERT_EQ(m_Profiles.SelectAndApply(device, Index(u"A")).outcome, ProfileOutcome::Done)
            << c.what;
        program::RedisplayKeyMap(m_Api, m_Images.edited);  // as the window shows its keys
        EXPECT_EQ(m_Images.edited, c.shown) << c.what;
        EXPECT_FALSE(m_Images.Changed()) << c.what;
        EXPECT_EQ(KeypadMap(), c.shown) << c.what;
        EXPECT_EQ(ImageIn(File(u"A")), c.shown) << c.what;

        // Switching to B asks nothing, because the corrected map is now the saved copy.
        EXPECT_EQ(m_Profiles.SelectAndApply(device, Index(u"B")).outcome, ProfileOutcome::Done)
            << c.what;
        EXPECT_TRUE(m_Answers.asked.empty()) << c.what;
    }
}

TEST_F(ProfileCommandsTest, ACountOf22IsSelectedButNeitherAppliedNorRewritten) {
    // The overfull file is selected but refused for applying: no flash write and no 0xF1 request
    // is made, the file keeps its exact bytes and the edited image stays empty.
    const std::vector<uint8_t> bytes = ProfileBytes(OverfullMap(), 600, 0xAB);
    PutFile(File(u"Full"), bytes);
    KeypadHolds(MacroMap({{6, 6}}));
    m_Profiles.Start();
    auto device = Device();

    EXPECT_EQ(m_Profiles.SelectAndApply(device, 0).outcome, ProfileOutcome::NotApplied);
    EXPECT_EQ(m_Flash.writes, 0);
    EXPECT_EQ(Requests(0xF1), 0);
    EXPECT_EQ(KeypadMap(), MacroMap({{6, 6}}));
    EXPECT_EQ(FileBytes(File(u"Full")), bytes);
    EXPECT_EQ(m_Profiles.CurrentIndex(), 0);
    EXPECT_EQ(m_Images.edited, EmptyKeyMap());
}

// Yes saves the edit into A and applies B. No drops the edit and applies B. Cancel keeps A current
// and leaves a on the keypad.
TEST_F(ProfileCommandsTest, SwitchingWithUnsavedChangesAsksFirst) {
    const KeyMapImage a = MacroMap({{1, 1}}), b = MacroMap({{2, 2}}),
                      edit = MacroMap({{1, 1}, {3, 3}});
    struct Case {
        Answer answer;
        ProfileOutcome outcome;
        KeyMapImage fileA, keypad;
        std::vector<std::u16string> told;
    } cases[] = {
        {Answer::Yes, ProfileOutcome::Done, edit, b, {u"Saved to A."}},
        {Answer::No, ProfileOutcome::Done, a, b, {}},
        {Answer::Cancel, ProfileOutcome::Cancelled, a, a, {}},
    };
    for (const Case& c : cases) {
        Holds(u"A", a);
        Holds(u"B", b);
        m_Profiles.Start();
        auto device = Device();
        ASSERT_EQ(m_Profiles.SelectAndApply(device, Index(u"A")).outcome, ProfileOutcome::Done);
        m_Images.edited = edit;
        // Clears earlier questions and messages, so each case sees only its own switch.
        m_Answers.Clear();
        m_Answers.AnswerYesNoCancel(c.answer);

        const auto result = m_Profiles.SelectAndApply(device, Index(u"B"));
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(m_Answers.asked,
                  std::vector<std::u16string>{
                      u"There is data that has changed.\n A Do you want to save to profile?"});
        EXPECT_EQ(m_Answers.told, c.told);
        EXPECT_EQ(ImageIn(File(u"A")), c.fileA);
        EXPECT_EQ(KeypadMap(), c.keypad);
        const int current = c.answer == Answer::Cancel ? Index(u"A") : Index(u"B");
        EXPECT_EQ(m_Profiles.CurrentIndex(), current);
        EXPECT_EQ(m_Settings.ProfileIndex(), current);
    }
}

TEST_F(ProfileCommandsTest, ResetEmptiesTheKeypadOnStep4AndLeavesTheFiles) {
    const KeyMapImage image = MacroMap({{8, 8}});
    // The keypad and A start with the same map. Reset must empty the keypad and the saved image,
    // while A's file keeps the map.
    KeypadHolds(image);
    Holds(u"A", image);
    m_Profiles.Start();
    m_Images.edited = m_Images.saved = image;
    auto device = Device();

    EXPECT_EQ(m_Profiles.Reset(device).outcome, ProfileOutcome::Done);
    EXPECT_EQ(KeypadMap(), EmptyKeyMap());
    EXPECT_TRUE(StepSent(3));
    EXPECT_EQ(m_Images.saved, EmptyKeyMap());
    EXPECT_EQ(ImageIn(File(u"A")), image);
}

TEST_F(ProfileCommandsTest, ARemovedMacroLeavesEveryProfileButAnOverfullOne) {
    Holds(u"Only2", MacroMap({{0, 2}}));
    Holds(u"Later", MacroMap({{1, 5}, {2, 1}}), program::kKeyMapSize);
    const std::vector<uint8_t> full = ProfileBytes(OverfullMap(), 600, 0xAB);
    PutFile(File(u"Full"), full);
    m_Profiles.Start();
    // Only the edited and saved images are set, so any change to them comes from MacroRemoved.
    m_Images.edited = m_Images.saved = MacroMap({{1, 5}});

    // For 2: Only2's {0,2} is dropped, leaving the empty map. Later goes from {1,5},{2,1} to
    // {1,4},{2,1}. Full keeps its exact bytes, and the edited and saved images follow too.
    EXPECT_EQ(m_Profiles.MacroRemoved(2).outcome, ProfileOutcome::Done);
    EXPECT_EQ(FileBytes(File(u"Only2")), ProfileBytes(EmptyKeyMap(), 2313));
    EXPECT_EQ(FileBytes(File(u"Later")), ProfileBytes(MacroMap({{1, 4}, {2, 1}}), 2313));
    EXPECT_EQ(FileBytes(File(u"Full")), full);
    EXPECT_EQ(m_Images.edited, MacroMap({{1, 4}}));
    EXPECT_EQ(m_Images.saved, MacroMap({{1, 4}}));
}

// The Korean interface keeps the program's own Korean words; the English one says the same.
TEST_F(ProfileCommandsTest, WhatTheCommandsTellIsInTheInterfacesLanguage) {
    Holds(u"A", EmptyKeyMap());
    Holds(u"B", EmptyKeyMap());
    const struct Case {
        uint16_t language;
        std::vector<std::u16string> told;
    } cases[] = {
        {kEnglish, {u"No profile is selected.", kSameProfileExists, u"Saved to A."}},
        {program::kKoreanLanguage,
         {u"선택된 프로파일이 없습니다.", u"동일한 프로파일이 있습니다.\n 이름을 바꿔주세요.\n",
          u"A 에 저장하였습니다."}},
    };
    for (const Case& c : cases) {
        // Each language gets its own answers and ProfileCommands over the same settings and
        // images, so the same three commands tell their messages in that language.
        ScriptedQuestions answers;
        program::ProfileCommands profiles(m_Settings, Documents(), m_Images, answers, c.language);
        profiles.Start();
        EXPECT_EQ(profiles.Copy(-1).outcome, ProfileOutcome::NoSelection);
        EXPECT_EQ(profiles.Rename(profiles.Find(u"A"), u"B").outcome, ProfileOutcome::NameTaken);
        EXPECT_EQ(profiles.Save(profiles.Find(u"A")).outcome, ProfileOutcome::Done);
        EXPECT_EQ(answers.told, c.told) << c.language;
    }
}

TEST_F(ProfileCommandsTest, DeleteAllRemovesEveryProfileAndLeavesTheKeypad) {
    Holds(u"A", EmptyKeyMap());
    Holds(u"B", EmptyKeyMap());
    m_Profiles.Start();
    // DeleteAll removes every file and stores -1 without writing to the flash.
    EXPECT_EQ(m_Profiles.DeleteAll().outcome, ProfileOutcome::Done);
    EXPECT_TRUE(m_Profiles.Names().empty());
    EXPECT_TRUE(fs::is_empty(Folder()));
    EXPECT_EQ(m_Flash.writes, 0);
    EXPECT_EQ(m_Settings.ProfileIndex(), -1);
}

}  // namespace
}  // namespace varnel::testing
