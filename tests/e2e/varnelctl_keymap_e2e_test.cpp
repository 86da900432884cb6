// Key assignments, profiles, NumLock sync, factory reset and backups with varnelctl against a
// running keypad simulator, checked by what the simulated keypad plays when a key is pressed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "process_runner.h"

namespace varnel::e2e {
namespace {

namespace fs = std::filesystem;

class VarnelctlKeymapTest : public ::testing::Test {
  protected:
    VarnelctlKeymapTest() {
        m_Folder = fs::temp_directory_path() /
                   ("varnelctl-keymap-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_Folder);
    }
    ~VarnelctlKeymapTest() override { fs::remove_all(m_Folder); }
    void SetUp() override {
        ASSERT_TRUE(m_Sim.Ready()) << "simulator did not start";
        // A fresh keypad's map is erased: start from an empty, valid one.
        ASSERT_EQ(Ctl({"keymap", "clear"}).exitCode, 0);
    }

    // varnelctl with the program's settings and documents inside the test's folder.
    CommandResult Ctl(const std::vector<std::string>& args) {
        return RunVarnelctlIn(m_Sim, m_Folder.string(), args);
    }
    // Returns the simulator's account of what the key plays; callers search it for a substring.
    std::string Press(const std::string& key) { return m_Sim.Control({"press", key}).out; }
    std::string Path(const std::string& name) const { return (m_Folder / name).string(); }
    // Saved profiles are files under documents/Varnel in the test folder, named after the profile
    // with the extension .VPD.
    std::string ProfileFile(const std::string& name) const {
        return (m_Folder / "documents" / "Varnel" / (name + ".VPD")).string();
    }
    static std::string ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // Reads the whole file as bytes; a missing file gives an empty string, since the failed
        // stream yields no characters.
        return {std::istreambuf_iterator<char>(in), {}};
    }

    SimulatorProcess m_Sim;
    fs::path m_Folder;
};

TEST_F(VarnelctlKeymapTest, WhatIsSetIsWhatTheKeypadPlays) {
    struct Case {
        std::string key, function, plays;
    };
    // Each case: the key to set, the function as varnelctl takes it, and a substring of what the
    // keypad then plays.
    const Case cases[] = {
        {"5", "mouse:left", "mouse: left"},
        {"F1", "Ctrl+Alt+Del", "keyboard: Left Ctrl + Left Alt + Delete"},
        {"ENTER", "media:volume-up", "media: volume up"},
        {"#7", "calculator", "calculator"},
        {"DEL", "macro-stop", "macro stop"},
    };
    for (const Case& c : cases) {
        const CommandResult set = Ctl({"keymap", "set", c.key, c.function});
        ASSERT_EQ(set.exitCode, 0) << c.function << ": " << set.err;
        // On failure Press is called again so the message shows the full playback.
        EXPECT_NE(Press(c.key).find(c.plays), std::string::npos) << c.function << "\n"
                                                                 << Press(c.key);
    }
    ASSERT_EQ(Ctl({"keymap", "reset", "5"}).exitCode, 0);
    // Reset returns key 5 to its default function, played as default: 5.
    EXPECT_NE(Press("5").find("default: 5"), std::string::npos);
    const CommandResult shown = Ctl({"keymap", "show"});
    // Key names are padded to nine columns: F1 plus seven spaces, ENTER plus four, and - plus
    // eight for a key shown without a name, such as #7.
    EXPECT_NE(shown.out.find("F1       Ctrl+Alt+Del"), std::string::npos) << shown.out;
    // Functions shown by a picture are named too, not taken for the key's default.
    EXPECT_NE(shown.out.find("-        CALCULATOR"), std::string::npos) << shown.out;  // key #7
    EXPECT_NE(shown.out.find("ENTER    Volume Up"), std::string::npos) << shown.out;
}

TEST_F(VarnelctlKeymapTest, AMacroAssignmentPlaysThatMacro) {
    // A macro text file of CRLF lines: Ctrl down, V pressed, Ctrl up.
    std::ofstream(Path("paste.mcr"))
        << "Keyboard : ControlLeft : KeyDown\r\nKeyboard : V : KeyPress\r\n"
           "Keyboard : ControlLeft : KeyUp\r\n";
    // Import stores the macro under the source file's stem, which is the name paste used below.
    ASSERT_EQ(Ctl({"macro", "file", "import", Path("paste.mcr"), "--into", Path("m.vmf")}).exitCode,
              0);
    ASSERT_EQ(Ctl({"macro", "device", "upload", Path("m.vmf")}).exitCode, 0);
    const CommandResult set = Ctl({"keymap", "set", "3", "macro:paste"});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    const std::string plays = Press("3");
    // The key plays macro number 1, the only macro uploaded.
    EXPECT_NE(plays.find("macro 1: \"paste\""), std::string::npos) << plays;
    EXPECT_NE(plays.find("code 0x8001"), std::string::npos) << plays;
}

TEST_F(VarnelctlKeymapTest, DeletingAKeypadMacroRenumbersTheKeysThatRunLaterOnes) {
    // Both files go into one m.vmf in this order, so first becomes keypad macro 1 and second macro
    // 2.
    for (const char* name : {"first", "second"}) {
        std::ofstream(Path(std::string(name) + ".mcr")) << "Keyboard : A : KeyPress\r\n";
        ASSERT_EQ(Ctl({"macro", "file", "import", Path(std::string(name) + ".mcr"), "--into",
                       Path("m.vmf")})
                      .exitCode,
                  0);
    }
    ASSERT_EQ(Ctl({"macro", "device", "upload", Path("m.vmf")}).exitCode, 0);
    ASSERT_EQ(Ctl({"keymap", "set", "3", "macro:second"}).exitCode, 0);
    ASSERT_EQ(Ctl({"keymap", "set", "4", "macro:first"}).exitCode, 0);
    // Adding and saving Profile0 records keys 3 and 4 in its file, so the renumbering can be
    // checked there too.
    ASSERT_EQ(Ctl({"profile", "add"}).exitCode, 0);
    ASSERT_EQ(Ctl({"profile", "save", "Profile0"}).exitCode, 0);
    EXPECT_NE(Press("3").find("macro 2: \"second\""), std::string::npos) << Press("3");

    // Deleting macro 1 removes first: key 3's reference to macro 2 drops to 1, and key 4, which
    // ran the deleted macro, goes back to its default.
    const CommandResult deleted = Ctl({"macro", "device", "delete", "1"});
    ASSERT_EQ(deleted.exitCode, 0) << deleted.err;
    EXPECT_NE(Press("3").find("macro 1: \"second\""), std::string::npos) << Press("3");
    EXPECT_NE(Press("4").find("default"), std::string::npos) << Press("4");
    const CommandResult profile = Ctl({"profile", "show", "Profile0"});
    // The profile file is renumbered too: key 3 still names second and key 4 shows - for no
    // assignment.
    EXPECT_NE(profile.out.find("3        second"), std::string::npos) << profile.out;
    EXPECT_NE(profile.out.find("4        -"), std::string::npos) << profile.out;
}

TEST_F(VarnelctlKeymapTest, AnAppliedProfileIsWhatTheKeypadPlays) {
    ASSERT_EQ(Ctl({"keymap", "set", "9", "mouse:right"}).exitCode, 0);
    // The first profile added gets the name Profile0, and the save stores the current map with key
    // 9 on mouse:right.
    ASSERT_EQ(Ctl({"profile", "add"}).exitCode, 0);
    ASSERT_EQ(Ctl({"profile", "save", "Profile0"}).exitCode, 0);
    EXPECT_EQ(ReadBytes(ProfileFile("Profile0")).size(), 2313u);
    // An unsaved change to the current profile, so applying another one must ask what to do with
    // it.
    ASSERT_EQ(Ctl({"keymap", "set", "9", "media:mute"}).exitCode, 0);
    EXPECT_NE(Press("9").find("media: mute"), std::string::npos);

    const CommandResult cancelled = Ctl({"profile", "apply", "Profile0"});  // no terminal to ask
    // With no answer possible the apply is cancelled with exit 1 and key 9 keeps the unsaved mute.
    EXPECT_EQ(cancelled.exitCode, 1);
    EXPECT_NE(Press("9").find("media: mute"), std::string::npos);
    // --discard drops the unsaved change and the keypad plays the saved profile.
    const CommandResult applied = Ctl({"profile", "apply", "Profile0", "--discard"});
    ASSERT_EQ(applied.exitCode, 0) << applied.err;
    EXPECT_NE(Press("9").find("mouse: right"), std::string::npos);
}

TEST_F(VarnelctlKeymapTest, BackupFactoryResetAndRestoreGiveBackTheSameKeypad) {
    ASSERT_EQ(Ctl({"keymap", "set", "F2", "Shift+F10"}).exitCode, 0);
    // NumLock sync, step and a profile are changed as well, so the backup must hold more than the
    // key map.
    ASSERT_EQ(Ctl({"numlock-sync", "on"}).exitCode, 0);
    ASSERT_EQ(Ctl({"step", "6"}).exitCode, 0);
    ASSERT_EQ(Ctl({"profile", "add"}).exitCode, 0);
    const CommandResult backup = Ctl({"backup", Path("keypad.bak")});
    ASSERT_EQ(backup.exitCode, 0) << backup.err;

    const CommandResult reset = Ctl({"factory-reset", "--yes"});
    ASSERT_EQ(reset.exitCode, 0) << reset.err;
    EXPECT_NE(Press("F2").find("default"), std::string::npos);
    // After the factory reset the step reads 4 and the profile file is gone, so the restore has
    // all of them to bring back.
    EXPECT_EQ(Ctl({"step"}).out, "Step 4\n");
    EXPECT_FALSE(fs::exists(ProfileFile("Profile0")));

    const CommandResult restore = Ctl({"restore", Path("keypad.bak")});
    ASSERT_EQ(restore.exitCode, 0) << restore.err;
    EXPECT_NE(Press("F2").find("Left Shift + F10"), std::string::npos) << Press("F2");
    EXPECT_EQ(Ctl({"numlock-sync"}).out, "NumLock sync on\n");
    ASSERT_EQ(Ctl({"backup", Path("again.bak")}).exitCode, 0);
    // A second backup made after the restore must equal the first byte for byte.
    EXPECT_EQ(ReadBytes(Path("again.bak")), ReadBytes(Path("keypad.bak")));
}

TEST_F(VarnelctlKeymapTest, BadInputChangesNeitherTheKeypadNorTheFiles) {
    ASSERT_EQ(Ctl({"keymap", "set", "1", "mouse:middle"}).exitCode, 0);
    ASSERT_EQ(Ctl({"profile", "add"}).exitCode, 0);
    const std::string profile = ReadBytes(ProfileFile("Profile0"));
    // 100 bytes of x, which the restore must refuse as no backup.
    std::ofstream(Path("damaged.bak"), std::ios::binary) << std::string(100, 'x');
    const std::string before = m_Sim.Control({"state"}).out;
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    // Argument errors are expected to exit with 2 and the damaged backup with 1; each must also
    // print a message.
    const Case cases[] = {
        {{"keymap", "set", "F5", "mouse:left"}, 2},
        {{"keymap", "set", "1", "Ctrl+Frobnicate"}, 2},
        {{"keymap", "set", "1", "Ctrl+Q+W+E+R+T+Y"}, 2},
        {{"keymap", "set", "1", "macro:9"}, 2},
        {{"profile", "apply", "Nobody", "--discard"}, 2},
        {{"profile", "rename", "Profile0", "../outside"}, 2},
        {{"restore", Path("damaged.bak")}, 1},
        {{"numlock-sync", "maybe"}, 2},
    };
    for (const Case& c : cases) {
        const CommandResult r = Ctl(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0] << " " << c.args[1] << ": " << r.err;
        EXPECT_FALSE(r.err.empty());
    }
    // The keypad state and the profile file are compared with the snapshots taken before the
    // cases.
    EXPECT_EQ(m_Sim.Control({"state"}).out, before);
    EXPECT_EQ(ReadBytes(ProfileFile("Profile0")), profile);
    EXPECT_FALSE(fs::exists(m_Folder / "outside.VPD"));
}

TEST_F(VarnelctlKeymapTest, ProfilesKeepTheirOrderAndNoOtherCommandMovesTheCurrentOne) {
    // Made in an order other than their names': zeta (the first, current one), Alpha, beta.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Ctl({"profile", "add"}).exitCode, 0);
    for (const auto& [from, to] : {std::pair{"Profile0", "zeta"}, std::pair{"Profile1", "Alpha"},
                                   std::pair{"Profile2", "beta"}}) {
        ASSERT_EQ(Ctl({"profile", "rename", from, to}).exitCode, 0) << to;
    }
    ASSERT_EQ(Ctl({"profile", "apply", "beta", "--discard"}).exitCode, 0);
    ASSERT_EQ(Ctl({"keymap", "set", "5", "mouse:left"}).exitCode, 0);  // beta's, not saved yet
    // Export writes what the keypad holds now, beta with its unsaved change; import without a name
    // takes Aardvark from the file name.
    ASSERT_EQ(Ctl({"profile", "export", Path("Aardvark.VPD")}).exitCode, 0);
    ASSERT_EQ(Ctl({"profile", "import", Path("Aardvark.VPD")}).exitCode, 0);
    ASSERT_EQ(Ctl({"profile", "copy", "Alpha"}).exitCode, 0);
    // The list goes by name, not by creation, and * still marks beta: export, import and copy did
    // not move the current profile.
    EXPECT_EQ(Ctl({"profile", "list"}).out, "  Aardvark\n  Alpha\n  Alpha_Copy0\n* beta\n  zeta\n");

    // --save writes the pending change into beta before zeta, an empty profile, becomes current.
    const CommandResult applied = Ctl({"profile", "apply", "zeta", "--save"});
    ASSERT_EQ(applied.exitCode, 0) << applied.err;
    // zeta holds no assignment, so key 5 plays its default again.
    EXPECT_NE(Press("5").find("default"), std::string::npos) << Press("5");
    EXPECT_EQ(Ctl({"profile", "show", "beta"}).out, Ctl({"profile", "show", "Aardvark"}).out)
        << "the change went into beta";
    // zeta, Alpha and Alpha_Copy0 were all added empty and never changed, so their files are
    // byte-equal.
    const std::string empty = ReadBytes(ProfileFile("zeta"));
    for (const char* name : {"Alpha", "Alpha_Copy0"})
        EXPECT_EQ(ReadBytes(ProfileFile(name)), empty) << name;
}

TEST_F(VarnelctlKeymapTest, RemovingAnotherProfileNeedsNoKeypadAndLeavesItAlone) {
    // Three profiles, Profile0 to Profile2; key 5's change below is unsaved and belongs to
    // Profile0.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Ctl({"profile", "add"}).exitCode, 0);  // Profile0 current
    ASSERT_EQ(Ctl({"keymap", "set", "5", "mouse:left"}).exitCode, 0);
    const std::string keypad = m_Sim.Control({"state"}).out;

    // With the keypad unplugged, removing a profile that is not current still succeeds.
    ASSERT_EQ(m_Sim.Control({"unplug"}).exitCode, 0);
    const CommandResult unplugged = Ctl({"profile", "rm", "Profile2"});
    EXPECT_EQ(unplugged.exitCode, 0) << unplugged.err;
    ASSERT_EQ(m_Sim.Control({"plug"}).exitCode, 0);
    const CommandResult plugged = Ctl({"profile", "rm", "Profile1"});
    EXPECT_EQ(plugged.exitCode, 0) << plugged.err;
    // rm prints the remaining list, with Profile0 still current.
    EXPECT_EQ(plugged.out, "* Profile0\n");
    EXPECT_FALSE(fs::exists(ProfileFile("Profile1")));
    EXPECT_FALSE(fs::exists(ProfileFile("Profile2")));
    // Neither removal changed the keypad, and key 5's unsaved assignment still plays.
    EXPECT_EQ(m_Sim.Control({"state"}).out, keypad);
    EXPECT_NE(Press("5").find("mouse: left"), std::string::npos) << Press("5");
}

TEST_F(VarnelctlKeymapTest, ImportingAFileThatIsNoProfileCreatesNothing) {
    ASSERT_EQ(Ctl({"profile", "export", Path("valid.VPD")}).exitCode, 0);
    // 2313 random bytes, the size of a real profile, from a fixed seed so each run uses the same
    // content.
    std::string random(2313, 0);
    std::mt19937 generator(22);
    for (char& byte : random) byte = static_cast<char>(generator());
    std::ofstream(Path("random.VPD"), std::ios::binary) << random;
    std::ofstream(Path("empty.VPD"), std::ios::binary).flush();
    std::string full = ReadBytes(Path("valid.VPD"));
    full[12] = 22;  // the entry count
    std::ofstream(Path("full.VPD"), std::ios::binary) << full;
    fs::copy_file(Path("valid.VPD"), Path("large.VPD"));
    // A valid profile extended with zeros to 64 << 20 bytes, that is 64 MiB.
    fs::resize_file(Path("large.VPD"), 64 << 20);
    // A folder with a profile's extension, and /dev/zero below, are not regular files.
    fs::create_directory(Path("folder.VPD"));

    for (const std::string& file :
         {Path("random.VPD"), Path("empty.VPD"), Path("full.VPD"), Path("large.VPD"),
          Path("folder.VPD"), std::string("/dev/zero")}) {
        const CommandResult imported = Ctl({"profile", "import", file, "Imported"});
        EXPECT_EQ(imported.exitCode, 1) << file << ": " << imported.err;
        // Every refusal names the file it could not use.
        EXPECT_NE(imported.err.find(file), std::string::npos) << imported.err;
    }
    EXPECT_FALSE(fs::exists(ProfileFile("Imported")));
    // SetUp made no profile, and none of the failed imports added one.
    EXPECT_EQ(Ctl({"profile", "list"}).out, "(no profiles)\n");
}

}  // namespace
}  // namespace varnel::e2e
