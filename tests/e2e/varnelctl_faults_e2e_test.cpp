// varnelctl when the keypad misbehaves or another process works on it at the same time: lost,
// stale and refused replies, a keypad unplugged part way through a write, two runs at once. No
// command may take a reply that never came for data, report a failed transfer as done, or lose
// the owner's assignments and macros.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "process_runner.h"

namespace varnel::e2e {
namespace {

namespace fs = std::filesystem;

// Each test runs varnelctl against its own simulator, with a "files" folder inside the simulator's
// folder for backups, macro files and recorder files.
class VarnelctlFaultsTest : public ::testing::Test {
  protected:
    // m_Sim is declared before m_Folder, so it is already constructed when its folder is read
    // here.
    VarnelctlFaultsTest() : m_Folder(fs::path(m_Sim.Folder()) / "files") {
        fs::create_directories(m_Folder);
    }
    void SetUp() override { ASSERT_TRUE(m_Sim.Ready()) << "simulator did not start"; }

    CommandResult Ctl(const std::vector<std::string>& args) { return RunVarnelctl(m_Sim, args); }
    void MustRun(const std::vector<std::string>& args) {
        const CommandResult r = Ctl(args);
        ASSERT_EQ(r.exitCode, 0) << args[0] << ": " << r.err;
    }
    void Fault(const std::string& rule) { ASSERT_EQ(m_Sim.Control({"fault", rule}).exitCode, 0); }
    // The result of plug is ignored because the keypad may still be plugged in. Clearing the
    // faults then leaves nothing for the next step to trip over.
    void Replug() {
        m_Sim.Control({"plug"});
        ASSERT_EQ(m_Sim.Control({"fault", "clear"}).exitCode, 0);
    }
    std::string KeyMap() { return Ctl({"--json", "keymap", "show"}).out; }
    std::string Path(const std::string& name) const { return (m_Folder / name).string(); }
    std::string ProfileFile(const std::string& name) const {
        // This is the file where profile commands save the profile with this name.
        return m_Sim.Folder() + "/documents/Varnel/" + name + ".VPD";
    }
    static std::string ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // This reads the whole file; a missing file reads as an empty string.
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Assignments on keys whose entries reach the third 56-byte chunk of the map.
    void AssignSeveralKeys() {
        for (const char* key : {"1", "2", "3", "4", "5", "6", "DEL"}) {
            // DEL gets Ctrl+X; every other key gets Ctrl plus its own name.
            MustRun({"keymap", "set", key, std::string("Ctrl+") + (key[0] == 'D' ? "X" : key)});
        }
    }

    // A recorder file that types `key`, imported into `vmf` as macro `name`.
    void ImportMacro(const std::string& name, const std::string& key, const std::string& vmf) {
        const std::string mcr = Path(name + ".mcr");
        // Each line of the recorder file ends in CRLF: a key down, a 20 ms delay and a key up.
        std::ofstream(mcr) << "Keyboard : " << key
                           << " : KeyDown\r\nDELAY : 20\r\nKeyboard : " << key << " : KeyUp\r\n";
        MustRun({"macro", "file", "import", mcr, "--into", Path(vmf)});
    }
    std::string KeypadMacros() { return Ctl({"--json", "macro", "device", "list"}).out; }

    SimulatorProcess m_Sim;
    fs::path m_Folder;
};

TEST_F(VarnelctlFaultsTest, ReadRepliesThatGoAstrayAreAskedAgainOrTheCommandFailsChangingNothing) {
    AssignSeveralKeys();
    MustRun({"profile", "add"});
    const std::string map = KeyMap();
    struct Case {
        std::string fault;
        std::vector<std::string> command;
        bool succeeds;
    };
    // Lost and stale replies must be asked for again, so those commands succeed. A status-0 reply
    // makes the command fail.
    const Case cases[] = {
        {"drop:1", {"profile", "save", "Profile0"}, true},
        {"stale:4", {"profile", "save", "Profile0"}, true},
        {"status0:3", {"profile", "save", "Profile0"}, false},
        {"drop:1", {"keymap", "set", "F1", "Shift+F10"}, true},
        {"status0:3", {"keymap", "set", "F1", "Shift+F10"}, false},
        {"status0:3", {"backup", "BACKUP"}, false},
        {"status0:3", {"numlock-sync", "on"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault + " during " + c.command[0] + " " + c.command[1]);
        std::vector<std::string> command = c.command;
        // "BACKUP" is replaced with a real path in the files folder, which the check at the end of
        // each case looks for.
        if (command[1] == "BACKUP") command[1] = Path("backup.vbk");
        // The profile is read before the fault so that a failed save can be shown to leave the
        // file unchanged.
        const std::string profileBefore = ReadBytes(ProfileFile("Profile0"));
        Fault(c.fault);
        const CommandResult r = Ctl(command);
        // Replug runs after every case, so the next case starts with the keypad plugged in and no
        // faults set.
        Replug();
        EXPECT_EQ(r.exitCode, c.succeeds ? 0 : 1) << r.err;
        if (c.command[0] == "profile") {
            if (c.succeeds) {
                EXPECT_EQ(Ctl({"--json", "profile", "show", "Profile0"}).out, map);
            } else {
                EXPECT_TRUE(ReadBytes(ProfileFile("Profile0")) == profileBefore)
                    << "a map that did not arrive is never saved";
            }
        } else if (c.command[0] == "keymap" && c.succeeds) {
            EXPECT_NE(KeyMap().find("Shift+F10"), std::string::npos);
            // Undoing the assignment returns the map to its first state for the check below.
            MustRun({"keymap", "reset", "F1"});
        }
        EXPECT_EQ(KeyMap(), map) << "the keypad keeps every assignment";
        // The backup case fails, so no backup file may be left behind by it or by any other case.
        EXPECT_FALSE(fs::exists(Path("backup.vbk")));
    }
}

TEST_F(VarnelctlFaultsTest, AKeyMapWriteCutShortByAnUnplugIsFinishedByTheNextRun) {
    AssignSeveralKeys();
    MustRun({"backup", Path("before.vbk")});
    MustRun({"keymap", "set", "F1", "Shift+F10"});
    const std::string undisturbed = KeyMap();
    // Requests of keymap set: 3 reads of the macro area's head, 9 of the map, the ready query,
    // the erase (14), 9 body chunks (15 to 23), the header (24), the notice.
    for (int unplugAt : {14, 17, 23, 24}) {
        SCOPED_TRACE("unplugged on request " + std::to_string(unplugAt));
        // Restoring the backup before each cut removes the earlier run's F1 assignment, so each
        // rerun starts from the same state.
        MustRun({"restore", Path("before.vbk")});
        Fault("unplug-after:" + std::to_string(unplugAt));
        // This interrupted run's exit code is not checked; only the outcome of the rerun counts.
        Ctl({"keymap", "set", "F1", "Shift+F10"});
        Replug();
        const CommandResult rerun = Ctl({"keymap", "set", "F1", "Shift+F10"});
        EXPECT_EQ(rerun.exitCode, 0) << rerun.err;
        EXPECT_EQ(KeyMap(), undisturbed);
    }
}

TEST_F(VarnelctlFaultsTest, AMacroUploadCutShortByAnUnplugIsFinishedByTheNextRun) {
    ImportMacro("copy", "C", "base.vmf");
    ImportMacro("paste", "V", "base.vmf");
    MustRun({"macro", "device", "upload", Path("base.vmf")});
    // Key 5 is tied to a macro from the first upload, so the second upload must keep that link.
    MustRun({"keymap", "set", "5", "macro:paste"});
    MustRun({"backup", Path("before.vbk")});
    ImportMacro("cut", "X", "more.vmf");
    MustRun({"macro", "device", "upload", Path("more.vmf")});
    const std::string undisturbed = KeypadMacros();
    const std::string keys = KeyMap();
    for (int unplugAt : {9, 11, 13, 15}) {
        SCOPED_TRACE("unplugged on request " + std::to_string(unplugAt));
        MustRun({"restore", Path("before.vbk")});
        Fault("unplug-after:" + std::to_string(unplugAt));
        // "--yes" is passed to both runs, the interrupted one and the rerun.
        Ctl({"macro", "device", "upload", Path("more.vmf"), "--yes"});
        Replug();
        const CommandResult rerun = Ctl({"macro", "device", "upload", Path("more.vmf"), "--yes"});
        EXPECT_EQ(rerun.exitCode, 0) << rerun.err;
        EXPECT_EQ(KeypadMacros(), undisturbed);
        EXPECT_EQ(KeyMap(), keys) << "key 5 still runs paste";
    }
}

TEST_F(VarnelctlFaultsTest, TwoRunsAtOnceBothKeepTheirChange) {
    ImportMacro("one", "A", "one.vmf");
    ImportMacro("two", "B", "two.vmf");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        MustRun({"macro", "device", "clear"});
        MustRun({"keymap", "clear"});
        CommandResult first, second, third, fourth;
        // Two uploads and two key assignments run at the same time against one keypad, and the
        // test repeats this three times.
        std::thread a([&] { first = Ctl({"macro", "device", "upload", Path("one.vmf")}); });
        std::thread b([&] { second = Ctl({"macro", "device", "upload", Path("two.vmf")}); });
        std::thread c([&] { third = Ctl({"keymap", "set", "7", "Ctrl+A"}); });
        std::thread d([&] { fourth = Ctl({"keymap", "set", "8", "Ctrl+B"}); });
        a.join();
        b.join();
        c.join();
        d.join();
        for (const CommandResult* r : {&first, &second, &third, &fourth}) {
            EXPECT_EQ(r->exitCode, 0) << r->err;
        }
        // Both macro names and both shortcuts must be found, so neither run's change was
        // overwritten by another run working at the same time.
        const std::string macros = KeypadMacros();
        EXPECT_NE(macros.find("\"one\""), std::string::npos) << macros;
        EXPECT_NE(macros.find("\"two\""), std::string::npos) << macros;
        const std::string map = KeyMap();
        EXPECT_NE(map.find("Ctrl+A"), std::string::npos) << map;
        EXPECT_NE(map.find("Ctrl+B"), std::string::npos) << map;
    }
}

}  // namespace
}  // namespace varnel::e2e
