// The keypad's hidraw nodes that deny this user, found in a listing and a device folder of the
// test's own, looked at as an ordinary user (permissions do not bind the super-user); and which
// transports have nodes to look at.
#include "hidraw_access.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "../profiles/profile_folder.h"
#include "scoped_environment.h"

namespace varnel::testing {
namespace {

// HID_ID values written into the uevent files. The cases below expect only nodes carrying kKeypad
// or kBootLoader to be reported; a kMouse node is never reported, even when it denies.
constexpr char kMouse[] = "0003:0000046D:0000C077";
constexpr char kKeypad[] = "0003:00001C6C:0000C008";
constexpr char kBootLoader[] = "0003:0000060B:00002320";
// Folders get search and read rights for group and others, so the child that drops the
// super-user's rights can still walk the whole tree.
constexpr fs::perms kEveryone = fs::perms::owner_all | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec;
// Read and write for owner, group and others, so a node with this mode opens for any user and is
// not reported.
constexpr fs::perms kReadWrite = fs::perms::owner_read | fs::perms::owner_write |
                                 fs::perms::group_read | fs::perms::group_write |
                                 fs::perms::others_read | fs::perms::others_write;

struct Node {
    const char* name;
    const char* hidId;
    std::optional<fs::perms> mode;  // of its device file; nothing: no device file
};

// A listing of hidraw nodes, each with its parent's uevent, and their device files, all of it
// readable by everyone.
class HidrawTree {
  public:
    // Each folder's permissions are set after it is made, because create_directories leaves them
    // to the process umask. This includes both the node's own folder and its "device" folder.
    explicit HidrawTree(const std::vector<Node>& nodes) {
        for (const fs::path& folder : {m_Folder.Path(), Folders().listed, Folders().devices}) {
            fs::create_directories(folder);
            fs::permissions(folder, kEveryone);
        }
        for (const Node& node : nodes) {
            const fs::path device = Folders().listed / node.name / "device";
            fs::create_directories(device);
            fs::permissions(device.parent_path(), kEveryone);
            fs::permissions(device, kEveryone);
            // The stream is a temporary, so the uevent file is closed and complete at the end of
            // this statement.
            std::ofstream(device / "uevent")
                << "DRIVER=hid-generic\nHID_ID=" << node.hidId << "\nHID_NAME=USB device\n";
            // No mode means the node is listed but has no device file. The last case expects such
            // a keypad node not to be reported.
            if (!node.mode) continue;
            // The file is written before its mode is set, because a mode of none would stop this
            // process from opening it if it is not the super-user.
            std::ofstream(Folders().devices / node.name).put('\0');
            fs::permissions(Folders().devices / node.name, *node.mode);
        }
    }

    // Built anew on each call from m_Folder: the listing is <folder>/class and the device files
    // are <folder>/dev.
    program::HidrawFolders Folders() const {
        return {m_Folder.Path() / "class", m_Folder.Path() / "dev"};
    }

  private:
    TempFolder m_Folder;
};

// DeniedKeypadNode as an ordinary user: in a child that gives up the super-user's rights when
// the test runs as root.
std::optional<fs::path> DeniedAsOrdinaryUser(const program::HidrawFolders& folders) {
    // Without super-user rights the permissions already bind, so the lookup runs in this process.
    if (::geteuid() != 0) return program::DeniedKeypadNode(folders);
    int pipeEnds[2];
    // The returned path matches no expected value, so the case fails and the path's text shows
    // why.
    if (::pipe(pipeEnds) != 0) return fs::path("pipe failed");
    const pid_t child = ::fork();
    // The group is dropped before the user, since setgid no longer succeeds once setuid has given
    // up root. _Exit skips destructors and atexit handlers, so the child leaves the test's folder
    // and gtest state alone. Exit code 2 means dropping rights failed; 3 means a short write.
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) std::_Exit(2);
        // No node is sent as an empty string, and the parent turns empty back into nothing.
        const std::string found = program::DeniedKeypadNode(folders).value_or("").string();
        const bool written =
            ::write(pipeEnds[1], found.data(), found.size()) == static_cast<ssize_t>(found.size());
        std::_Exit(written ? 0 : 3);
    }
    ::close(pipeEnds[1]);
    // The parent has closed its write end, so read returns 0 once the child exits. Without that
    // close, the loop would never see the end of the pipe.
    std::string found;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        found.append(buffer, static_cast<size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Exit codes 2 and 3 from the child show up here as a failed expectation.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed: " << status;
    return found.empty() ? std::nullopt : std::optional<fs::path>(found);
}

TEST(HidrawAccess, NamesTheFirstKeypadNodeThatDeniesTheUser) {
    const struct {
        const char* what;
        std::vector<Node> nodes;
        std::optional<const char*> denied;
    } cases[] = {
        {"no keypad, a mouse's node denies", {{"hidraw0", kMouse, fs::perms::none}}, {}},
        {"the keypad's node opens", {{"hidraw0", kKeypad, kReadWrite}}, {}},
        {"the keypad's node denies",
         {{"hidraw0", kMouse, kReadWrite}, {"hidraw1", kKeypad, fs::perms::none}},
         "hidraw1"},
        {"the boot loader's node denies", {{"hidraw4", kBootLoader, fs::perms::none}}, "hidraw4"},
        {"a listed keypad without its device file", {{"hidraw2", kKeypad, std::nullopt}}, {}},
    };
    // Each case builds its own tree, which goes away at the end of the iteration.
    for (const auto& c : cases) {
        const HidrawTree tree(c.nodes);
        const std::optional<fs::path> expected =
            c.denied ? std::optional(tree.Folders().devices / *c.denied) : std::nullopt;
        EXPECT_EQ(DeniedAsOrdinaryUser(tree.Folders()), expected) << c.what;
    }
    // Folders that do not exist give nothing rather than an error. This runs directly, not in a
    // child.
    EXPECT_EQ(program::DeniedKeypadNode({"/nonexistent/hidraw", "/nonexistent/dev"}), std::nullopt);
}

TEST(HidrawAccess, OnlyTheHidrawTransportHasNodesToLookAt) {
    const struct {
        const char* transport;
        std::optional<const char*> environment;  // VARNEL_HID
        bool probed;
    } cases[] = {
        {"hidapi", std::nullopt, true},
        {"", std::nullopt, true},
        {"socket:/tmp/keypad.sock", std::nullopt, false},
        {"", "socket:/tmp/keypad.sock", false},
        {"hidapi", "socket:/tmp/keypad.sock", true},
    };
    // VARNEL_HID is set or unset afresh for each case. The cases show that an empty transport
    // follows the variable, while a named transport wins over it: "hidapi" is probed even when the
    // variable names a socket.
    for (const auto& c : cases) {
        ScopedEnvironment environment;
        if (c.environment) {
            environment.Set("VARNEL_HID", *c.environment);
        } else {
            environment.Unset("VARNEL_HID");
        }
        EXPECT_EQ(static_cast<bool>(program::DeniedNodeProbeFor(c.transport)), c.probed)
            << "transport \"" << c.transport << "\", VARNEL_HID "
            << c.environment.value_or("unset");
    }
}

}  // namespace
}  // namespace varnel::testing
