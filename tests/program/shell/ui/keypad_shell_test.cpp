// The program around its window, without a tray: how it starts (with profile settings that no
// longer fit too), what Show, Exit and Autorun do, the tray menu as the shell builds it, and the
// web banner and BANNER from the deployment's addresses.
#include "keypad_shell.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QNetworkAccessManager>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <fstream>
#include <sstream>

#include "data_folder.h"
#include "file_text.h"
#include "interface_name.h"
#include "local_http_server.h"
#include "offscreen_application.h"
#include "profile_files.h"
#include "program_settings.h"
#include "qt_event_loop.h"
#include "scoped_environment.h"

namespace varnel::testing {
namespace {

using program::KeypadShell;
using program::TrayCommand;

// No session bus (so no tray), no keypad, and the user's files in a folder of the test's own.
class KeypadShellTest : public ::testing::Test {
  protected:
    // The bus and keypad paths point at files never created inside the test's folder, so neither a
    // tray nor a keypad can be reached.
    KeypadShellTest() {
        m_Environment.Set("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + Path("no-bus").toStdString());
        m_Environment.Set("VARNEL_HID", "socket:" + Path("no-keypad").toStdString());
        m_Environment.Set("XDG_CONFIG_HOME", Path("config").toStdString());
        m_Environment.Set("XDG_STATE_HOME", Path("state").toStdString());
        m_Environment.Set("XDG_DOCUMENTS_DIR", Path("documents").toStdString());
    }

    // The destructor's body runs before the members go, so the library stops pointing at m_Host
    // before the host is destroyed.
    ~KeypadShellTest() override { SetLumoHost(nullptr); }

    QString Path(const char* name) const { return m_Folder.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_Folder;
    ScopedEnvironment m_Environment;
    OffscreenApplication m_Application;
    program::QtLumoHost m_Host;
    // The library asks the program's host, as in the program.
    const bool m_bHostInstalled = (SetLumoHost(&m_Host), true);
};

// A file's contents as bytes, used to check that profiles and entries stay the same.
std::string Text(const QString& file) {
    return FileText(file.toStdString());
}

TEST_F(KeypadShellTest, AHiddenStartWithoutATrayStartsMinimised) {
    KeypadShell hidden(m_Host, KeypadShell::Start::Hidden);
    EXPECT_FALSE(hidden.Tray().InTray());
    // With no tray to hide into, a hidden start leaves the window visible but minimised.
    EXPECT_TRUE(hidden.Window().isVisible());
    EXPECT_TRUE(hidden.Window().isMinimized());
}

TEST_F(KeypadShellTest, RegistersRawInputThroughTheLibraryForItsLifetimeOnly) {
    const LumoRawInputDevice keyboard{kLumoUsagePageGenericDesktop, kLumoUsageKeyboard,
                                      kLumoRawInputSink, nullptr};
    {
        KeypadShell shell(m_Host, KeypadShell::Start::Shown);
        // While a shell exists, the host's registration returns 0.
        EXPECT_EQ(m_Host.RegisterRawInputDevices(&keyboard, 1), 0);
    }
    // The shell is gone: the host must not reach into it any more.
    EXPECT_EQ(m_Host.RegisterRawInputDevices(&keyboard, 1), ENOTSUP);
}

TEST_F(KeypadShellTest, AShownStartShowsTheWindow) {
    KeypadShell shown(m_Host, KeypadShell::Start::Shown);
    EXPECT_TRUE(shown.Window().isVisible());
    EXPECT_FALSE(shown.Window().isMinimized());
}

TEST_F(KeypadShellTest, ShowBringsTheWindowBackAndTestsForTheKeypadOffTheWindowsThread) {
    KeypadShell shell(m_Host, KeypadShell::Start::Hidden);
    // The keypad's two interfaces reported: the window counts it as connected.
    ASSERT_NE(shell.Connection(), nullptr);
    // Both interface numbers of one device at the same place are reported, which the window takes
    // as the keypad being connected.
    for (const int interfaceNumber : {0, 1}) {
        shell.Connection()->InterfaceArrived(
            program::HidInterfaceName({0x1C6C, 0xC008, interfaceNumber}, u"1-1"));
    }
    ASSERT_TRUE(shell.Window().Connected());
    // Show brings the window back and starts a presence test whose answer comes from a worker
    // thread, so the check below has to run the event loop.
    shell.Run(TrayCommand::Show);
    EXPECT_FALSE(shell.Window().isMinimized());
    // The presence test's answer arrives from the worker: no keypad is attached.
    EXPECT_TRUE(RunEventsUntil([&] { return !shell.Window().Connected(); }));
}

TEST_F(KeypadShellTest, TheProfileListShowsTheProfilesWithTheLastSelectedWhenNoneIsStored) {
    const std::filesystem::path data = program::DataFolder(Path("documents").toStdString());
    std::filesystem::create_directories(data);
    // Two profiles and no stored selection.
    for (const std::u16string name : {u"Work", u"Games"}) {
        ASSERT_TRUE(
            program::WriteProfile(program::ProfileFile(data, name), program::EmptyKeyMap()));
    }
    KeypadShell shell(m_Host, KeypadShell::Start::Shown);
    QListWidget& list = shell.Window().ProfileList();
    ASSERT_EQ(list.count(), 2);
    // The last row, 1, is selected.
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(list.currentItem()->text(), list.item(1)->text());
}

// Settings that no longer fit the profiles on disk: the window still starts with every profile
// listed, selects what the stored selection still names (else the last profile when none is
// stored), and no profile file is touched.
TEST_F(KeypadShellTest, StaleProfileSettingsStillListEveryProfile) {
    // The settings a case writes, and the row expected to be selected, with -1 meaning none.
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, QVariant>> settings;
        int row;
    };
    const Case cases[] = {
        {"a profile folder that is gone",
         {{"Path/VarnelProfile", "/nonexistent/varnel/profiles"}, {"Profile/Index", 1}},
         1},
        {"an index past the list", {{"Profile/Index", 7}}, -1},
        {"a negative index", {{"Profile/Index", -5}}, -1},
        {"an index that is no number", {{"Profile/Index", "second"}}, 2},
        {"the name of a profile that is gone", {{"Profile/Index", 0}, {"Profile/Name", "Gone"}}, 2},
    };
    const std::filesystem::path data = program::DataFolder(Path("documents").toStdString());
    std::filesystem::create_directories(data);
    std::vector<std::filesystem::path> files;
    for (const std::u16string name : {u"A", u"B", u"C"}) {
        files.push_back(program::ProfileFile(data, name));
        ASSERT_TRUE(program::WriteProfile(files.back(), program::EmptyKeyMap()));
    }
    const std::string profileBytes = Text(QString::fromStdString(files.front().string()));
    // The same three profile files serve every case; only the settings change between cases.
    for (const Case& c : cases) {
        {
            QSettings settings("VARNELKEYPAD", "VARNELKEYPAD");
            // clear() keeps one case's keys out of the next; Path/Macro is written each time to
            // check that the shell leaves keys it does not own alone.
            settings.clear();
            settings.setValue("Path/Macro", "/kept/macros.vmf");
            for (const auto& [key, value] : c.settings) settings.setValue(key, value);
        }
        KeypadShell shell(m_Host, KeypadShell::Start::Shown);
        QListWidget& list = shell.Window().ProfileList();
        ASSERT_EQ(list.count(), 3) << c.what;
        EXPECT_EQ(list.item(0)->text(), "A") << c.what;
        EXPECT_EQ(list.currentRow(), c.row) << c.what;
        EXPECT_TRUE(shell.Window().isVisible()) << c.what;

        QSettings settings("VARNELKEYPAD", "VARNELKEYPAD");
        // Whatever folder was stored, the shell writes back the folder the profiles were read
        // from.
        EXPECT_EQ(settings.value("Path/VarnelProfile").toString().toStdString(), data.string())
            << c.what;
        EXPECT_EQ(settings.value("Path/Macro").toString(), "/kept/macros.vmf") << c.what;
        // Every profile still holds the bytes it was written with.
        for (const std::filesystem::path& file : files) {
            EXPECT_EQ(Text(QString::fromStdString(file.string())), profileBytes)
                << c.what << ": " << file;
        }
    }
}

TEST_F(KeypadShellTest, ExitAndClosingAreRefusedWhileBusy) {
    KeypadShell shell(m_Host, KeypadShell::Start::Shown);
    bool ranOnWhileBusy = false;
    // Busy is set before Exit and close, so both are refused and the loop keeps running; only the
    // close after busy ends does it end.
    QTimer::singleShot(0, [&] {
        shell.Window().SetBusy(true);
        shell.Run(TrayCommand::Exit);
        shell.Window().close();
        QTimer::singleShot(100, [&] {
            ranOnWhileBusy = true;
            shell.Window().SetBusy(false);
            shell.Window().close();
        });
    });
    // If the loop is still running after 5 s, it ends with 1, so exec returning 0 shows the final
    // close ended it.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(ranOnWhileBusy);
}

TEST_F(KeypadShellTest, AutorunWritesTheEntryForThisExecutableAndRemovesIt) {
    KeypadShell shell(m_Host, KeypadShell::Start::Shown);
    const QString entry = Path("config/autostart/VARNELKEYPAD.desktop");
    // The first Autorun writes an entry for the running executable (here the test binary), quoted,
    // with /hide; the second removes it.
    shell.Run(TrayCommand::Autorun);
    const std::string exec =
        "\nExec=\"" + QCoreApplication::applicationFilePath().toStdString() + "\" /hide\n";
    EXPECT_NE(Text(entry).find(exec), std::string::npos) << Text(entry);
    shell.Run(TrayCommand::Autorun);
    EXPECT_FALSE(QFile::exists(entry));
}

// The tray menu's Autorun entry as it shows: checked or not.
bool AutorunChecked(KeypadShell& shell) {
    QMenu& menu = shell.Tray().Menu();
    // The menu is built as it is about to show, so the signal is emitted to get its current
    // entries.
    emit menu.aboutToShow();
    for (QAction* action : menu.actions()) {
        if (action->text() == QLatin1String("&Autorun")) return action->isChecked();
    }
    ADD_FAILURE() << "no Autorun in the tray menu";
    return false;
}

TEST_F(KeypadShellTest, AutorunTakesAnEntryWithoutAnExecLineAsOffAndRewritesIt) {
    const struct {
        const char* what;
        const char* entry;
        bool on;
    } cases[] = {
        {"an empty Exec line", "[Desktop Entry]\nType=Application\nExec=\n", false},
        {"no Exec line", "[Desktop Entry]\nName=VARNELKEYPAD\n", false},
        {"turned off by the desktop",
         "[Desktop Entry]\nExec=\"/old/VARNELKEYPAD\" /hide\nHidden=true\n", false},
        {"on for an older place", "[Desktop Entry]\nExec=\"/old/VARNELKEYPAD\" /hide\n", true},
    };
    const QString entry = Path("config/autostart/VARNELKEYPAD.desktop");
    const std::string exec =
        "\nExec=\"" + QCoreApplication::applicationFilePath().toStdString() + "\" /hide\n";
    KeypadShell shell(m_Host, KeypadShell::Start::Shown);
    // One shell serves every case; each case overwrites the entry first, and the menu reads it
    // afresh on opening.
    for (const auto& c : cases) {
        QDir().mkpath(Path("config/autostart"));
        std::ofstream(entry.toStdString()) << c.entry;
        EXPECT_EQ(AutorunChecked(shell), c.on) << c.what;
        // Autorun flips the state: an entry counted as on is removed, and one counted as off is
        // rewritten for this executable without Hidden.
        shell.Run(TrayCommand::Autorun);
        EXPECT_EQ(AutorunChecked(shell), !c.on) << c.what;
        if (c.on) {
            EXPECT_FALSE(QFile::exists(entry)) << c.what;
        } else {
            EXPECT_NE(Text(entry).find(exec), std::string::npos) << c.what << ": " << Text(entry);
            EXPECT_EQ(Text(entry).find("Hidden"), std::string::npos) << c.what;
        }
    }
}

TEST_F(KeypadShellTest, TheTrayMenuIsBuiltFromTheWindowAsItOpens) {
    KeypadShell shell(m_Host, KeypadShell::Start::Shown);
    QList<TrayCommand> chosen;
    QObject::connect(&shell.Tray(), &program::KeypadTrayIcon::commandChosen,
                     [&](TrayCommand command) { chosen << command; });
    // With no entry, Autorun shows unchecked.
    QFile::remove(Path("config/autostart/VARNELKEYPAD.desktop"));
    shell.Window().SetConnected(true);
    // Numlock Sync's check follows the edited images, not a separate setting.
    shell.Window().Images().edited[program::kNumLockSyncOffset] = program::kNumLockSyncOn;
    QMenu& menu = shell.Tray().Menu();
    emit menu.aboutToShow();
    QStringList texts;
    for (QAction* action : menu.actions()) {
        // "+" or "-" marks a checkable entry's state; other entries keep their plain text.
        texts << action->text() + (action->isCheckable() ? (action->isChecked() ? "+" : "-") : "");
    }
    EXPECT_EQ(texts, (QStringList{"&Show", "&Numlock Sync+", "&Autorun-", "&Factory Reset",
                                  "&About", "&Exit..."}));
    // Triggering the second entry only emits its command; the shell receives commands through
    // commandChosen.
    menu.actions().at(1)->trigger();
    EXPECT_EQ(chosen, QList<TrayCommand>{TrayCommand::NumLockSync});

    shell.Window().SetConnected(false);
    emit menu.aboutToShow();
    // Disconnected, the menu is rebuilt with one entry fewer.
    EXPECT_EQ(menu.actions().size(), 5);
}

// The deployment's addresses in the program's settings, where the shell reads them, for the
// length of a test.
class DeployedAddresses {
  public:
    // The addresses are written and synced at once, so a shell built afterwards reads them.
    DeployedAddresses(const QString& updateServer, const QString& webSite) {
        Write(updateServer, webSite);
    }
    // Empty addresses are written back on leaving, so later tests see none; copying is deleted so
    // that this happens only once.
    ~DeployedAddresses() { Write({}, {}); }
    DeployedAddresses(const DeployedAddresses&) = delete;
    DeployedAddresses& operator=(const DeployedAddresses&) = delete;

  private:
    static void Write(const QString& updateServer, const QString& webSite) {
        program::ProgramSettings settings;
        settings.SetUpdateServer(updateServer);
        settings.SetWebSite(webSite);
        settings.Sync();
    }
};

// The banner's button is found by its accessible name; null when the window has none.
QAbstractButton* BannerButton(program::KeypadWindow& window) {
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->accessibleName() == QStringLiteral("Web site")) return button;
    }
    return nullptr;
}

TEST_F(KeypadShellTest, WithoutWebAddressesNothingIsFetchedAndBannerIsDisabled) {
    // Empty addresses, a file and a script address, and addresses without a scheme: the shell
    // creates no network objects for any of them and disables the button.
    const struct {
        const char* updateServer;
        const char* webSite;
    } cases[] = {
        {"", ""},
        {"file:///srv/update", "javascript:alert(1)"},
        {"update.example.com", "www.example.com"},
    };
    for (const auto& c : cases) {
        DeployedAddresses addresses(QString::fromUtf8(c.updateServer),
                                    QString::fromUtf8(c.webSite));
        KeypadShell shell(m_Host, KeypadShell::Start::Shown);
        EXPECT_TRUE(shell.findChildren<QNetworkAccessManager*>().isEmpty()) << c.updateServer;
        EXPECT_TRUE(shell.findChildren<program::NetworkPageFetch*>().isEmpty()) << c.updateServer;
        EXPECT_FALSE(shell.Window().HasBanner()) << c.updateServer;
        ASSERT_NE(BannerButton(shell.Window()), nullptr);
        EXPECT_FALSE(BannerButton(shell.Window())->isEnabled()) << c.webSite;
    }
}

TEST_F(KeypadShellTest, TheBannerShowsThePageInTheUpdateServersFolder) {
    LocalHttpServer server;
    ASSERT_TRUE(server.Listening());
    server.Answer(200, "<html><body><p>Spring sale</p></body></html>");
    // The page is fetched from a fixed path under the update server's address; the web site only
    // enables the button.
    DeployedAddresses addresses(server.Base() + "/", QStringLiteral("https://www.example.com/"));
    KeypadShell shell(m_Host, KeypadShell::Start::Shown);
    program::WebBanner& banner = shell.Window().Banner();
    ASSERT_TRUE(RunEventsUntil([&] { return banner.isVisible(); }));
    EXPECT_EQ(banner.toPlainText(), QStringLiteral("Spring sale"));
    // The strip sits at the window's bottom, from 835 down to 900 (835 + 65).
    EXPECT_EQ(banner.geometry(), QRect(0, 835, 760, 65));
    EXPECT_EQ(server.Paths(), QStringList{QStringLiteral("/HARBEK/Varnel/banner.htm")});
    EXPECT_TRUE(BannerButton(shell.Window())->isEnabled());
}

TEST_F(KeypadShellTest, AServerWithoutThePageLeavesTheStripOutOfSightAndTheWindowWorking) {
    LocalHttpServer server;
    server.Answer(404, "<p>Not Found</p>");
    DeployedAddresses addresses(server.Base(), QString());
    KeypadShell shell(m_Host, KeypadShell::Start::Shown);
    // First wait for the request to arrive, then 200 ms more so the 404 answer has been handled
    // before the checks.
    ASSERT_TRUE(RunEventsUntil([&] { return !server.Paths().isEmpty(); }));
    RunEventsFor(std::chrono::milliseconds(200));
    EXPECT_FALSE(shell.Window().Banner().isVisible());
    EXPECT_TRUE(shell.Window().Banner().toPlainText().isEmpty());
    EXPECT_TRUE(shell.Window().isVisible());
}

}  // namespace
}  // namespace varnel::testing
