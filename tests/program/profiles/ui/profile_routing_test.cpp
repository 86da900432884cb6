// The keypad window's profile list and buttons, pressed as the owner presses them, against the
// in-process keypad on Qt's offscreen platform with jobs run at once and scripted questions: what
// the list shows after each command, what reaches the keypad and the files, and what the list and
// buttons offer the keyboard and assistive tools. The commands' rules have tests of their own;
// these hold the wiring. Pictures of the window with profiles and of CProfileEdit, in English
// and Korean, go into the build's screenshots/ folder.
#include "profile_routing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "../../shell/device_lock_fixture.h"
#include "../profile_folder.h"
#include "connection_routing.h"
#include "in_process_keypad.h"
#include "key_assignment.h"
#include "key_editing.h"
#include "key_menu.h"
#include "keymap_transfer.h"
#include "keypad_connection.h"
#include "keypad_protocol.h"
#include "localized_text.h"
#include "lumo_api_library.h"
#include "manual_job_runner.h"
#include "manual_timers.h"
#include "offscreen_application.h"
#include "profile_edit.h"
#include "profile_files.h"
#include "scratch_recovery.h"
#include "scripted_questions.h"

namespace varnel::testing {
namespace {

using namespace program;

// This is what answers.told holds when a command needs the keypad while the window shows it
// disconnected.
const std::u16string kNoDevice =
    u"Can not find a supported Device!\nPlease connect the device and run again.";

// A map whose keys `keys` click the left mouse button: the window shows it as it is. (Macro
// entries lose their macros on a keypad that holds none.)
KeyMapImage ClickMap(std::initializer_list<int> keys) {
    KeyMapImage image = EmptyKeyMap();
    for (const int key : keys) {
        // Each key gets its working entry with the left mouse bit set and is then upserted, so a
        // key listed twice still ends with one entry.
        WorkingEntry entry = WorkingEntryFor(key);
        SetBit(entry.data(), kMouseLeftBit);
        UpsertEntry(image, entry);
    }
    return image;
}

// The window with its profile routing and its connection's routing (which shows the key map),
// as the program puts them together, over a connected keypad and a profile folder of its own.
class ProfileBench {
  public:
    // The profile routing is handed a callback that redraws the window's key map through the
    // connection routing.
    ProfileBench(DeviceLock& lock, const fs::path& root, uint16_t language = kLangEnglishUS)
        : folder(root / "profiles"),
          settings(root / "settings.conf"),
          jobs(lock),
          connection({api, lock, scratch.Recovery()}, timers, jobs),
          window(language),
          routing(window, connection, {api, lock, scratch.Recovery()}, jobs),
          profiles(window, settings, root / "Documents", answers, language,
                   {api, lock, scratch.Recovery()}, jobs, [this] { routing.ShowKeyMap(); }) {
        api.SetDeviceId(kApplicationVid, kApplicationPid);
        fs::create_directories(folder);
        // Pointing the settings at the bench's folder makes Start list only the files a test puts
        // there.
        settings.SetProfileFolder(folder);
        // Commands that need the keypad go ahead only while the window shows it connected; tests
        // turn this off to see the refusal.
        window.SetConnected(true);
    }

    // Profile files are written and looked for with the upper-case extension, the form ProfileFile
    // returns when no file exists.
    fs::path File(const std::u16string& name) const { return folder / (name + u".VPD"); }
    void Holds(const std::u16string& name, const KeyMapImage& image) {
        PutFile(File(name), ProfileBytes(image, kProfileFileSize));
    }
    KeyMapImage ImageIn(const std::u16string& name) const {
        KeyMapImage image = EmptyKeyMap();
        EXPECT_TRUE(ReadProfile(File(name), image));
        return image;
    }
    KeyMapImage KeyMapOnKeypad() const {
        KeyMapImage image{};
        // Reads the key map straight from the in-process keypad's data area at kKeyMapAddress,
        // bypassing the window.
        keypad.State().dataArea.Read(kKeyMapAddress, image);
        return image;
    }

    void Press(ProfileButton button) { window.ProfileButtonOf(button).click(); }
    void Choose(const std::u16string& name) {
        // Setting the current row drives the routing as a click on the list would; the row comes
        // from the routing's own profile list.
        window.ProfileList().setCurrentRow(profiles.Profiles().Find(name));
    }
    std::vector<std::u16string> Listed() {
        std::vector<std::u16string> names;
        for (int row = 0; row < window.ProfileList().count(); ++row)
            names.push_back(window.ProfileList().item(row)->text().toStdU16String());
        return names;
    }
    std::u16string SelectedName() {
        const QListWidgetItem* item = window.ProfileList().currentItem();
        // An empty name stands for no selection.
        return item ? item->text().toStdU16String() : std::u16string();
    }

    // Declaration order is construction order. The api, scratch, timers and jobs exist before
    // connection, routing and profiles take them, and routing exists before the callback given to
    // profiles can call it.
    fs::path folder;
    ProgramSettings settings;
    InProcessKeypad keypad;
    CLumoAPILibrary api;
    ScratchRecovery scratch;
    ManualTimers timers;
    ManualJobRunner jobs;
    KeypadConnection connection;
    ScriptedQuestions answers;
    KeypadWindow window;
    ConnectionRouting routing;
    ProfileRouting profiles;
};

// When CProfileEdit opens, `act` gets it; the dialog's OK is pressed with OkOf.
void WhenTheRenameDialogOpens(std::function<void(CProfileEdit&)> act) {
    // A zero-delay shot fires once the event loop runs, which happens inside the modal dialog's
    // own loop after Rename opens it.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<CProfileEdit*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "the rename dialog did not open";
        act(*dialog);
        // Rejecting a dialog the action left open ends its loop, so the Rename press returns and
        // the test cannot hang.
        if (dialog->isVisible()) dialog->reject();
    });
}

QPushButton* OkOf(CProfileEdit& dialog) {
    // The dialog's first button box is taken to hold OK.
    return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

bool SaveScreenshot(const QImage& image, const QString& name) {
    // VARNEL_SCREENSHOT_DIR is set at build time; mkpath creates it when absent, and a failed save
    // returns false.
    QDir().mkpath(VARNEL_SCREENSHOT_DIR);
    return image.save(QStringLiteral(VARNEL_SCREENSHOT_DIR "/") + name);
}

// Every test gets an offscreen application, a device lock shared by its benches and a temporary
// folder.
class ProfileRoutingTest : public DeviceLockFixture {
  protected:
    OffscreenApplication m_Application;
    DeviceLock m_Lock;
    TempFolder m_Temp;
};

// With Profile0 and Profile10 present, Profile10 counts as taking 1 because it begins with 1, so
// the first free number is 2. The new entry is selected only when the list was empty.
TEST_F(ProfileRoutingTest, AddNamesTheNewProfileByTheFirstFreeNumberAndSelectsOnlyTheFirst) {
    const struct Case {
        std::vector<std::u16string> present;
        std::u16string added;
        std::u16string selected;  // the entry selected afterwards
    } cases[] = {
        {{}, u"Profile0", u"Profile0"},
        {{u"Profile0"}, u"Profile1", u"Profile0"},
        {{u"Profile0", u"Profile10"}, u"Profile2", u"Profile10"},  // Profile10 begins with 1
    };
    for (const Case& c : cases) {
        // Each case gets its own root, so files from one case do not reach the next.
        TempFolder root;
        ProfileBench bench(m_Lock, root.Path());
        for (const std::u16string& name : c.present) bench.Holds(name, EmptyKeyMap());
        bench.profiles.Start();
        // This is taken before Add so that the check below shows Add writes nothing to the keypad.
        const KeyMapImage keypad = bench.KeyMapOnKeypad();

        bench.Press(ProfileButton::Add);
        std::vector<std::u16string> listed = c.present;
        listed.push_back(c.added);
        EXPECT_EQ(bench.Listed(), listed);
        EXPECT_EQ(bench.SelectedName(), c.selected);
        EXPECT_EQ(bench.ImageIn(c.added), EmptyKeyMap());
        EXPECT_EQ(bench.KeyMapOnKeypad(), keypad) << "a new profile is not applied";
    }
}

TEST_F(ProfileRoutingTest, CopiesGoAboveTheSourceWhichStaysSelected) {
    ProfileBench bench(m_Lock, m_Temp.Path());
    const KeyMapImage a = ClickMap({4});
    bench.Holds(u"A", a);
    bench.Holds(u"B", EmptyKeyMap());
    // Index 0 makes Start select A, the first entry.
    bench.settings.SetProfileIndex(0);
    bench.profiles.Start();
    ASSERT_EQ(bench.SelectedName(), u"A");

    bench.Press(ProfileButton::Copy);
    bench.Press(ProfileButton::Copy);
    // Each copy goes straight above A and below the copies made before it. A_Copy0 comes first,
    // then A_Copy1 between it and A, though the Windows order would put A before both ('.' < '_').
    EXPECT_EQ(bench.Listed(), (std::vector<std::u16string>{u"A_Copy0", u"A_Copy1", u"A", u"B"}));
    EXPECT_EQ(bench.SelectedName(), u"A");
    EXPECT_EQ(bench.ImageIn(u"A_Copy1"), a);
}

TEST_F(ProfileRoutingTest, RenameKeepsItsDialogOpenForANameTakenAndSelectsTheRenamedProfile) {
    ProfileBench bench(m_Lock, m_Temp.Path());
    const KeyMapImage a = ClickMap({1});
    bench.Holds(u"A", a);
    bench.Holds(u"B", EmptyKeyMap());
    bench.settings.SetProfileIndex(0);
    bench.profiles.Start();
    // The window is shown and active so the dialog opens modal over it and focus has a widget to
    // return to.
    bench.window.show();
    bench.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&bench.window));

    bool stayedOpen = false;
    std::vector<std::u16string> offered;
    WhenTheRenameDialogOpens([&](CProfileEdit& dialog) {
        EXPECT_EQ(dialog.NameField().text(), QStringLiteral("A"));
        for (int row = 0; row < dialog.ProfileList().count(); ++row)
            offered.push_back(dialog.ProfileList().item(row)->text().toStdU16String());
        dialog.NameField().setText(QStringLiteral("B"));
        // B is taken, so OK must show the message and leave the dialog open.
        OkOf(dialog)->click();
        stayedOpen = dialog.isVisible();
        dialog.NameField().setText(QStringLiteral("Games"));
        OkOf(dialog)->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    bench.Press(ProfileButton::Rename);

    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(offered, (std::vector<std::u16string>{u"A", u"B"}));
    EXPECT_EQ(bench.answers.told,
              std::vector<std::u16string>{
                  u"A profile of that name exists already.\n Please choose another name.\n"});
    // Games replaced A and took A's image, and A's file is gone.
    EXPECT_EQ(bench.Listed(), (std::vector<std::u16string>{u"B", u"Games"}));
    EXPECT_EQ(bench.SelectedName(), u"Games");
    EXPECT_EQ(bench.ImageIn(u"Games"), a);
    EXPECT_FALSE(fs::exists(bench.File(u"A")));
    bench.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&bench.window));
    // After the dialog closes, focus is back on the profile list.
    EXPECT_EQ(QApplication::focusWidget(), &bench.window.ProfileList());
}

TEST_F(ProfileRoutingTest, DeletingTheOnlyProfileEmptiesTheKeypadsMap) {
    ProfileBench bench(m_Lock, m_Temp.Path());
    const KeyMapImage a = ClickMap({3});
    bench.Holds(u"A", a);
    bench.profiles.Start();
    // These faces are what the window shows before A reaches the keypad; after Delete they must
    // return.
    bench.routing.ShowKeyMap();
    const KeypadWindow::KeyFaces unassigned = bench.window.Faces();
    KeyMapImage written = a, device = EmptyKeyMap();
    // A's map is put on the keypad directly, so emptying it can only come from Delete.
    ASSERT_TRUE(WriteKeyMapFull(bench.api, m_Lock, bench.scratch.Recovery(), written, device));

    bench.window.SetConnected(false);
    bench.Press(ProfileButton::Delete);
    // With the keypad shown as disconnected, Delete only reports it and keeps A's file.
    EXPECT_EQ(bench.answers.told, std::vector<std::u16string>{kNoDevice});
    EXPECT_TRUE(fs::exists(bench.File(u"A")));

    bench.window.SetConnected(true);
    bench.Press(ProfileButton::Delete);
    EXPECT_TRUE(bench.Listed().empty());
    EXPECT_FALSE(fs::exists(bench.File(u"A")));
    // Deleting the last profile empties the keypad's map, the window's edited map and its key
    // faces.
    EXPECT_EQ(bench.KeyMapOnKeypad(), EmptyKeyMap());
    EXPECT_EQ(bench.window.Images().edited, EmptyKeyMap());
    EXPECT_EQ(bench.window.Faces(), unassigned);
}

TEST_F(ProfileRoutingTest, DeletingTheCurrentProfileAppliesItsNeighbourOnTheWorker) {
    ProfileBench bench(m_Lock, m_Temp.Path());
    bench.Holds(u"A", ClickMap({0}));
    bench.Holds(u"B", ClickMap({1}));
    bench.profiles.Start();
    bench.Choose(u"A");
    bench.Choose(u"B");
    // Choosing A, B, then A again leaves A current and applied before it is deleted.
    bench.Choose(u"A");

    // Held jobs wait, so the state while the delete runs on the worker can be checked.
    bench.jobs.Hold();
    bench.Press(ProfileButton::Delete);
    EXPECT_TRUE(bench.profiles.Busy());
    EXPECT_FALSE(bench.window.ProfileButtonOf(ProfileButton::Add).isEnabled());
    EXPECT_FALSE(bench.window.ProfileList().isEnabled());
    // Releasing runs the delete job. Afterwards B, the neighbour, is selected and on the keypad,
    // and the controls are enabled again.
    bench.jobs.Release();

    EXPECT_EQ(bench.jobs.JobsRun().back(), QStringLiteral("delete a profile"));
    EXPECT_EQ(bench.Listed(), std::vector<std::u16string>{u"B"});
    EXPECT_EQ(bench.SelectedName(), u"B");
    EXPECT_EQ(bench.KeyMapOnKeypad(), ClickMap({1}));
    EXPECT_TRUE(bench.window.ProfileButtonOf(ProfileButton::Add).isEnabled());
    EXPECT_TRUE(bench.window.ProfileList().isEnabled());
}

TEST_F(ProfileRoutingTest, SwitchingWithUnsavedChangesAsksAndCancelKeepsTheProfile) {
    ProfileBench bench(m_Lock, m_Temp.Path());
    const KeyMapImage a = ClickMap({1}), b = ClickMap({2});
    bench.Holds(u"A", a);
    bench.Holds(u"B", b);
    bench.profiles.Start();
    bench.Choose(u"A");
    ASSERT_EQ(bench.KeyMapOnKeypad(), a);
    // An edited map other than A's makes the switch ask about saving.
    bench.window.Images().edited = ClickMap({1, 3});

    bench.answers.AnswerYesNoCancel(Answer::Cancel);
    bench.Choose(u"B");
    EXPECT_EQ(bench.answers.asked,
              std::vector<std::u16string>{
                  u"There is data that has changed.\n A Do you want to save to profile?"});
    EXPECT_EQ(bench.SelectedName(), u"A");
    EXPECT_EQ(bench.KeyMapOnKeypad(), a);
    // Cancel leaves the selection, the keypad and A's file as they were.
    EXPECT_EQ(bench.ImageIn(u"A"), a);

    bench.answers.AnswerYesNoCancel(Answer::No);
    bench.Choose(u"B");
    EXPECT_EQ(bench.SelectedName(), u"B");
    EXPECT_EQ(bench.KeyMapOnKeypad(), b);
    // No switches without saving. The face of key 2 in Faces matches the key widget's own, so the
    // window redrew the keys for B.
    EXPECT_EQ(bench.window.Faces()[2].caption, bench.window.Key(2).Face().caption);
}

TEST_F(ProfileRoutingTest, AProfileNamingAMacroTheKeypadLacksIsSwitchedOnWithoutAQuestion) {
    ProfileBench bench(m_Lock, m_Temp.Path());
    bench.Holds(u"A", MacroMap({{4, 2}}));  // the keypad holds no macros: the keys show none
    bench.Holds(u"B", ClickMap({2}));
    bench.profiles.Start();
    bench.Choose(u"A");
    // The macro the keypad lacks is dropped, and the keypad, the window and A's file all end up
    // with the same map, so nothing counts as changed.
    const KeyMapImage shown = bench.window.Images().edited;
    EXPECT_FALSE(bench.window.Images().Changed());
    EXPECT_EQ(bench.KeyMapOnKeypad(), shown);
    EXPECT_EQ(bench.ImageIn(u"A"), shown);

    bench.Choose(u"B");
    // Because nothing changed, switching to B asks no question.
    EXPECT_TRUE(bench.answers.asked.empty());
    EXPECT_EQ(bench.SelectedName(), u"B");
    EXPECT_EQ(bench.KeyMapOnKeypad(), ClickMap({2}));
}

// OK while a profile is being applied on the worker: no question, no save, no end; once the job
// is back OK ends the program.
TEST_F(ProfileRoutingTest, TheKeysDoNothingAndOkWaitsWhileAProfileJobRuns) {
    ProfileBench bench(m_Lock, m_Temp.Path());
    bench.Holds(u"A", ClickMap({1}));
    bench.Holds(u"B", ClickMap({2}));
    bench.profiles.Start();
    // KeyEditing learns from the busy predicate and the jobFinished signal when a profile job runs
    // and when it ends.
    KeyEditing editing(bench.window, bench.routing, bench.api, bench.profiles.Profiles(),
                       bench.answers);
    editing.SetProfileJobRunning([&] { return bench.profiles.Busy(); });
    QObject::connect(&bench.profiles, &ProfileRouting::jobFinished, &editing,
                     &KeyEditing::ProfileJobFinished);
    int exits = 0, menus = 0;
    QObject::connect(&editing, &KeyEditing::exitRequested, [&] { ++exits; });
    // The runner counts each menu and returns no action.
    editing.SetMenuRunner([&](QMenu&, const QPoint&) -> QAction* {
        ++menus;
        return nullptr;
    });

    // With jobs held, choosing A leaves one job waiting, and every key command below meets a busy
    // profile job.
    bench.jobs.Hold();
    bench.Choose(u"A");
    editing.OpenMenu(14);
    editing.Choose(14, kMenuMute);  // the job writes the edited map: it must not change
    // Neither the menu nor the mute choice ran, and no second job was queued.
    EXPECT_EQ(menus, 0);
    EXPECT_EQ(bench.jobs.Waiting(), 1u);
    bench.window.Images().edited = ClickMap({5});  // a change OK would offer to save
    emit bench.window.okChosen();
    // OK while busy neither ends the program nor asks to save, even with a changed map.
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(bench.answers.asked.empty());

    // Back: the profile is on the keypad and in the window, and OK goes on, once.
    bench.jobs.Release();
    EXPECT_EQ(bench.KeyMapOnKeypad(), ClickMap({1}));
    // The job puts A's map on the keypad and into the window, replacing the edit, so no question
    // follows.
    EXPECT_EQ(bench.window.Images().edited, ClickMap({1}));
    EXPECT_TRUE(bench.answers.asked.empty());
    EXPECT_EQ(exits, 1);
    emit bench.profiles.jobFinished();
    // The waiting OK fires once; a further jobFinished does not end the program again.
    EXPECT_EQ(exits, 1);
    editing.OpenMenu(14);
    // With no job running, the menu opens again.
    EXPECT_EQ(menus, 1);
}

TEST_F(ProfileRoutingTest, AProfileOf22EntriesIsSelectedButNeitherAppliedNorRewritten) {
    ProfileBench bench(m_Lock, m_Temp.Path());
    const KeyMapImage a = ClickMap({6});
    bench.Holds(u"A", a);
    // A 600-byte file built from OverfullMap; its exact bytes are kept to show that nothing
    // rewrites it.
    const std::vector<uint8_t> full = ProfileBytes(OverfullMap(), 600, 0xAB);
    PutFile(bench.File(u"Full"), full);
    bench.profiles.Start();
    bench.Choose(u"A");

    bench.Choose(u"Full");
    EXPECT_EQ(bench.SelectedName(), u"Full");
    // Full is selected and current, yet the keypad keeps A's map and the file is unchanged.
    EXPECT_EQ(bench.KeyMapOnKeypad(), a);
    EXPECT_EQ(FileBytes(bench.File(u"Full")), full);
    EXPECT_EQ(bench.profiles.Profiles().CurrentName(), u"Full");
}

TEST_F(ProfileRoutingTest, SelectingWhileNotConnectedSaysSoAndKeepsTheListOnTheProfile) {
    ProfileBench bench(m_Lock, m_Temp.Path());
    bench.Holds(u"A", ClickMap({1}));
    bench.Holds(u"B", EmptyKeyMap());
    bench.settings.SetProfileIndex(0);
    bench.profiles.Start();
    bench.window.SetConnected(false);
    // Every profile button stays enabled while the keypad is disconnected.
    for (size_t i = 0; i < kProfileButtons.size(); ++i) {
        EXPECT_TRUE(bench.window.ProfileButtonOf(static_cast<ProfileButton>(i)).isEnabled()) << i;
    }

    bench.Choose(u"B");
    EXPECT_EQ(bench.answers.told, std::vector<std::u16string>{kNoDevice});
    // The list returns to A, and no job is run.
    EXPECT_EQ(bench.SelectedName(), u"A");
    EXPECT_TRUE(bench.jobs.JobsRun().empty());
}

TEST_F(ProfileRoutingTest, SaveExportResetAndOpenReachTheirCommands) {
    ProfileBench bench(m_Lock, m_Temp.Path());
    bench.Holds(u"A", EmptyKeyMap());
    bench.settings.SetProfileIndex(0);
    bench.profiles.Start();
    const KeyMapImage edited = ClickMap({5});
    bench.window.Images().edited = edited;

    bench.Press(ProfileButton::Save);
    EXPECT_EQ(bench.ImageIn(u"A"), edited);
    // Save writes the edited map into A's file and reports where it went.
    EXPECT_EQ(bench.answers.told, std::vector<std::u16string>{u"Saved to A."});

    const fs::path exported = m_Temp.Path() / "out.VPD";
    bench.answers.AnswerFile(exported);
    bench.Press(ProfileButton::Export);
    ASSERT_EQ(bench.answers.files.size(), 1u);
    // The scripted answer records the dialog's title, file type and pattern, and returns the file
    // to write.
    EXPECT_EQ(bench.answers.files[0].title, u"파일저장");
    EXPECT_EQ(bench.answers.files[0].typeName, u"Ostrel Varnel Data file");
    EXPECT_EQ(bench.answers.files[0].pattern, u"*.VPD");
    KeyMapImage written = EmptyKeyMap();
    ASSERT_TRUE(ReadProfile(exported, written));
    EXPECT_EQ(written, edited);

    bench.Press(ProfileButton::Reset);
    // Reset empties the keypad's map and sets the reset step on both the keypad and the window,
    // leaving A's file alone.
    EXPECT_EQ(bench.KeyMapOnKeypad(), EmptyKeyMap());
    EXPECT_EQ(bench.keypad.State().step, kResetStep);
    EXPECT_EQ(bench.window.Step(), kResetStep);
    EXPECT_EQ(bench.ImageIn(u"A"), edited) << "Reset leaves the profiles";

    const fs::path other = m_Temp.Path() / "other";
    fs::create_directories(other);
    PutFile(other / "X.VPD", ProfileBytes(EmptyKeyMap(), kProfileFileSize));
    std::vector<fs::path> startedAt;
    bench.profiles.SetFolderChooser([&](const fs::path& start) -> std::optional<fs::path> {
        startedAt.push_back(start);
        // The first choice is cancelled, and the second picks other.
        return startedAt.size() == 1 ? std::nullopt : std::optional(other);
    });
    bench.Press(ProfileButton::Open);
    EXPECT_EQ(bench.Listed(), std::vector<std::u16string>{u"A"}) << "cancelled";
    bench.Press(ProfileButton::Open);
    // Both choices start at the bench's folder, since the cancelled one changed nothing.
    EXPECT_EQ(startedAt, (std::vector<fs::path>{bench.folder, bench.folder}));
    EXPECT_EQ(bench.Listed(), std::vector<std::u16string>{u"X"});
    // The chosen folder replaces the list and is stored in the settings.
    EXPECT_EQ(bench.settings.ProfileFolder(), other);
}

TEST_F(ProfileRoutingTest, TabGoesFromTheListThroughTheNamedButtons) {
    ProfileBench bench(m_Lock, m_Temp.Path());
    bench.Holds(u"A", EmptyKeyMap());
    bench.profiles.Start();
    bench.window.show();
    bench.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&bench.window));
    // Focus starts on the list with a Tab reason; each Tab below then moves one widget, and the
    // accessible names are collected in order.
    bench.window.ProfileList().setFocus(Qt::TabFocusReason);

    QStringList reached{QApplication::focusWidget()->accessibleName()};
    for (size_t i = 0; i < kProfileButtons.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->accessibleName();
    }
    EXPECT_EQ(reached, (QStringList{"Profiles", "Open profile folder", "Add profile",
                                    "Delete profile", "Rename profile", "Copy profile",
                                    "Save to profile", "Export profile", "Reset profile"}));
}

TEST_F(ProfileRoutingTest, SavesPicturesOfTheWindowWithProfilesAndOfTheRenameDialog) {
    for (const auto& [language, suffix] :
         {std::pair{uint16_t{kLangEnglishUS}, "en"}, std::pair{uint16_t{kKoreanLanguage}, "ko"}}) {
        // Each language gets its own root and bench, so the pictures show only its five profiles.
        TempFolder root;
        ProfileBench bench(m_Lock, root.Path(), language);
        for (const char16_t* name : {u"Games", u"Office", u"Photo editing", u"Video", u"게임"})
            bench.Holds(name, EmptyKeyMap());
        bench.profiles.Start();
        // Key controls are enabled and the window is shown so the picture is of a working window.
        bench.window.SetKeyControlsEnabled(true);
        bench.Choose(u"Office");
        bench.window.show();
        EXPECT_TRUE(SaveScreenshot(bench.window.grab().toImage(),
                                   QStringLiteral("profiles-window-%1.png").arg(suffix)));

        WhenTheRenameDialogOpens([&](CProfileEdit& dialog) {
            EXPECT_TRUE(SaveScreenshot(dialog.grab().toImage(),
                                       QStringLiteral("profile-edit-%1.png").arg(suffix)));
        });
        bench.Press(ProfileButton::Rename);
    }
}

}  // namespace
}  // namespace varnel::testing
