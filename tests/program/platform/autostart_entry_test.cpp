// Run at logon through the user's XDG autostart entry: where it lives, when it counts as on, and
// what turning it on and off writes and removes.
#include "autostart_entry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "../profiles/profile_folder.h"
#include "file_text.h"
#include "scoped_environment.h"

namespace varnel::testing {
namespace {

// Creates any missing parent folders, then writes `text` over the file.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// m_Entry is a path under a temp folder and is passed to every call, so no test touches the user's
// own entry. m_Folder must stay declared first because m_Entry's initializer reads it.
class AutostartEntryTest : public ::testing::Test {
  protected:
    TempFolder m_Folder;
    const fs::path m_Entry = m_Folder.Path() / "autostart" / "VARNELKEYPAD.desktop";
};

// An absolute XDG_CONFIG_HOME is used as given. A relative or unset one falls back to
// HOME/.config.
TEST_F(AutostartEntryTest, TheEntryLivesInTheUsersConfigFolder) {
    ScopedEnvironment environment;
    environment.Set("HOME", "/home/owner");
    environment.Set("XDG_CONFIG_HOME", "/cfg");
    EXPECT_EQ(program::UserAutostartEntry(), fs::path("/cfg/autostart/VARNELKEYPAD.desktop"));
    environment.Set("XDG_CONFIG_HOME", "relative/cfg");
    EXPECT_EQ(program::UserAutostartEntry(),
              fs::path("/home/owner/.config/autostart/VARNELKEYPAD.desktop"));
    environment.Unset("XDG_CONFIG_HOME");
    EXPECT_EQ(program::UserAutostartEntry(),
              fs::path("/home/owner/.config/autostart/VARNELKEYPAD.desktop"));
}

// On needs a non-blank Exec in the [Desktop Entry] group and no Hidden=true there. Spaces around
// '=' are allowed. Keys in other groups and commented lines are ignored, and CR LF line ends are
// read like LF.
TEST_F(AutostartEntryTest, OnTakesAnExecLineAndNoHiddenTrue) {
    const struct {
        const char* name;
        std::string text;
        bool on;
    } cases[] = {
        {"plain", "[Desktop Entry]\nType=Application\nExec=\"/usr/bin/VARNELKEYPAD\" /hide\n",
         true},
        {"empty Exec", "[Desktop Entry]\nExec=\nName=VARNELKEYPAD\n", false},
        {"blank Exec", "[Desktop Entry]\nExec=   \t\n", false},
        {"no Exec", "[Desktop Entry]\nName=VARNELKEYPAD\n", false},
        {"Hidden=true", "[Desktop Entry]\nExec=/usr/bin/VARNELKEYPAD /hide\nHidden=true\n", false},
        {"Hidden = true", "[Desktop Entry]\nHidden = true\nExec=x\n", false},
        {"Hidden=false", "[Desktop Entry]\nExec=x\nHidden=false\n", true},
        {"Exec of another group", "[Desktop Entry]\nName=x\n[Desktop Action Hide]\nExec=x\n",
         false},
        {"Hidden of another group", "[Desktop Entry]\nExec=x\n[Desktop Action A]\nHidden=true\n",
         true},
        {"commented out", "[Desktop Entry]\n# Exec=x\n", false},
        {"line ends CR LF", "[Desktop Entry]\r\nExec=x\r\nHidden=true\r\n", false},
        {"nothing", "", false},
    };
    for (const auto& c : cases) {
        Write(m_Entry, c.text);
        EXPECT_EQ(program::AutostartOn(m_Entry), c.on) << c.name;
    }
}

// A missing file is off, and so is a folder standing at the entry's path.
TEST_F(AutostartEntryTest, AMissingOrUnreadableEntryIsOff) {
    EXPECT_FALSE(program::AutostartOn(m_Entry));
    fs::create_directories(m_Entry);
    EXPECT_FALSE(program::AutostartOn(m_Entry));
}

// TurnAutostartOn returns 0 on success. The entry starts with the group line, then Type and the
// quoted Exec with /hide.
TEST_F(AutostartEntryTest, TurningOnWritesTheQuotedExecutableWithHideAndOffRemovesIt) {
    ASSERT_EQ(program::TurnAutostartOn(m_Entry, "/opt/Varnel Keypad/VARNELKEYPAD"), 0);
    const std::string text = FileText(m_Entry);
    EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u) << text;
    EXPECT_NE(text.find("\nType=Application\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nExec=\"/opt/Varnel Keypad/VARNELKEYPAD\" /hide\n"), std::string::npos)
        << text;
    EXPECT_TRUE(program::AutostartOn(m_Entry));
    // Turning it on again replaces a Hidden=true entry the desktop left.
    Write(m_Entry, "[Desktop Entry]\nExec=x\nHidden=true\n");
    ASSERT_EQ(program::TurnAutostartOn(m_Entry, "/usr/bin/VARNELKEYPAD"), 0);
    EXPECT_TRUE(program::AutostartOn(m_Entry));

    // Turning off removes the file. Turning off when no entry exists still returns 0.
    EXPECT_EQ(program::TurnAutostartOff(m_Entry), 0);
    EXPECT_FALSE(fs::exists(m_Entry));
    EXPECT_FALSE(program::AutostartOn(m_Entry));
    EXPECT_EQ(program::TurnAutostartOff(m_Entry), 0);
}

// Inside the quotes, $, ` and " get a backslash, and each backslash is then doubled again, so one
// backslash in a path becomes four and $ becomes \\$. A % is doubled, and a newline becomes the
// two characters \n.
TEST_F(AutostartEntryTest, ExecutablePathsAreQuotedAndEscapedForTheExecLine) {
    const struct {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/usr/bin/VARNELKEYPAD", R"(Exec="/usr/bin/VARNELKEYPAD" /hide)"},
        {"/a b/$HOME/`x`/VARNELKEYPAD", R"(Exec="/a b/\\$HOME/\\`x\\`/VARNELKEYPAD" /hide)"},
        {"/q\"uote/100%/VARNELKEYPAD", R"(Exec="/q\\"uote/100%%/VARNELKEYPAD" /hide)"},
        {"/back\\slash/VARNELKEYPAD", R"(Exec="/back\\\\slash/VARNELKEYPAD" /hide)"},
        {"/line\nbreak/VARNELKEYPAD", R"(Exec="/line\nbreak/VARNELKEYPAD" /hide)"},
    };
    for (const auto& c : cases) {
        const std::string text = program::AutostartEntryText(c.path);
        EXPECT_NE(text.find(std::string("\n") + c.exec + "\n"), std::string::npos) << c.path << "\n"
                                                                                   << text;
    }
}

// A file in the autostart folder's place makes TurnAutostartOn return nonzero and leaves no entry.
TEST_F(AutostartEntryTest, AFolderThatCannotBeMadeLeavesAutorunOffAndSaysWhy) {
    Write(m_Folder.Path() / "autostart", "a file where the folder belongs");
    EXPECT_NE(program::TurnAutostartOn(m_Entry, "/usr/bin/VARNELKEYPAD"), 0);
    EXPECT_FALSE(program::AutostartOn(m_Entry));
}

}  // namespace
}  // namespace varnel::testing
