// The keys' menus and OK in the keypad window, against the in-process keypad on Qt's offscreen
// platform with the window's timers and device jobs in the test's hands: what a key's menu holds
// and where it opens, each command's faces and the map the keypad then holds (and plays when the
// key is pressed), writes in the order chosen, a failed write on the status line, and OK's
// question about changes. Pictures of a key's menu go into the build folder's screenshots/.
#include "key_editing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QtTest/QTest>

#include "../../profiles/profile_folder.h"
#include "../device_lock_fixture.h"
#include "key_assignment.h"
#include "key_menu_popup.h"
#include "key_press.h"
#include "localized_text.h"
#include "offscreen_application.h"
#include "recording_host.h"
#include "scripted_questions.h"
#include "window_bench.h"

namespace varnel::testing {
namespace {

using namespace program;

// Key numbers for F1, F4 and "5" in the keypad's numbering.
constexpr int kF1 = 0, kF4 = 3, kKey5 = 14;
// Name of the device job that writes the map; WritesRun counts run jobs under this name.
const QString kWriteJob = QStringLiteral("write the key map");

// F1 the left mouse button, F2 the calculator.
KeyMapImage TwoKeyMap() {
    // Starts from an empty map and applies two entries, F1 first and then F2; the order of entries
    // matters for OK's question in OkAsksToSaveOnlyWhenTheMapDiffersFromTheSavedOneThenEnds.
    KeyMapImage image = EmptyKeyMap();
    ApplyWorkingEntry(image, MouseButtonEntry(kF1, MouseButton::Left));
    ApplyWorkingEntry(image, CalculatorEntry(1));
    return image;
}

// The window brought up on a keypad with its key editing, a profile folder of its own and a menu
// that chooses what the test says instead of waiting for the owner.
class EditingBench : public WindowBench {
  public:
    // WindowBench is built first with the map on an unplugged keypad, then the members in
    // declaration order: folder, settings inside it, questions, profiles over the settings and
    // questions, and editing over the window, routing, API, profiles and questions. Each takes the
    // ones before it, so that order must stay.
    EditingBench(DeviceLock& lock, std::optional<KeyMapImage> map = TwoKeyMap(),
                 uint16_t language = kLangEnglishUS)
        : WindowBench(lock, Unplugged(std::move(map)), language),
          settings(folder.Path() / "settings.ini"),
          profiles(settings, folder.Path(), window.Images(), questions, language),
          editing(window, routing, api, profiles, questions) {
        window.ShowProfiles(profiles.Names(), profiles.Start());
        // Stands in for showing the menu: counts each showing, keeps where it opened, whether key
        // menuKey was highlighted meanwhile and every command with its enabled state, then returns
        // the action for choice, or nullptr as if the menu were dismissed.
        editing.SetMenuRunner([this](QMenu& menu, const QPoint& at) -> QAction* {
            ++menusShown;
            shownAt = at;
            highlightedWhileShown = window.Key(menuKey).IsHighlighted();
            shownCommands.clear();
            CollectCommands(menu);
            return choice ? FindMenuCommand(menu, *choice) : nullptr;
        });
    }

    // Adds one profile and shows the list with the first one selected.
    void AddProfile() {
        profiles.Add();
        window.ShowProfiles(profiles.Names(), 0);
    }

    // Connected, the map read, one profile.
    void Ready() {
        // The keypad is brought up before the profile is added.
        PlugAndBringUp();
        AddProfile();
    }

    // Clicks the key and chooses `command` from its menu.
    void Choose(int key, int command) {
        // menuKey is set before the click so the runner reads the highlight of the clicked key.
        menuKey = key;
        choice = command;
        window.Key(key).click();
    }

    // Counts every run job named kWriteJob since the bench began.
    int WritesRun() const {
        return static_cast<int>(
            std::count(jobs.JobsRun().begin(), jobs.JobsRun().end(), kWriteJob));
    }

    sim::KeyPressOutcome PressOnKeypad(int key) const {
        // Simulates pressing key on the keypad's current data area, so it shows what the stored
        // map makes the key do.
        return sim::PressKey(keypad.State().dataArea, key);
    }

    TempFolder folder;
    ProgramSettings settings;
    ScriptedQuestions questions;
    ProfileCommands profiles;
    KeyEditing editing;

    int menuKey = 0;
    std::optional<int> choice;
    int menusShown = 0;
    QPoint shownAt;
    bool highlightedWhileShown = false;
    // Cleared and filled again at each showing of the menu.
    std::vector<std::pair<int, bool>> shownCommands;  // command, enabled

  private:
    // Walks the menu depth first in action order, taking each sub-menu's commands where its action
    // stands and keeping only actions that carry a menu command.
    void CollectCommands(const QMenu& menu) {
        for (const QAction* action : menu.actions()) {
            if (action->menu()) {
                CollectCommands(*action->menu());
            } else if (const std::optional<int> command = MenuCommandOf(action)) {
                shownCommands.emplace_back(*command, action->isEnabled());
            }
        }
    }
};

// Each test builds its own benches on this application and lock.
class KeyEditingTest : public DeviceLockFixture {
  protected:
    OffscreenApplication m_Application;
    DeviceLock m_Lock;
};

// With the keypad absent, or with no profile, the click opens no menu, tells the owner why, writes
// nothing and leaves the edited map equal to the saved one.
TEST_F(KeyEditingTest, AKeyOpensNoMenuWithoutTheKeypadOrAProfileAndSaysWhy) {
    struct Case {
        const char* what;
        bool plugged;
        bool profile;
        std::u16string text;
    };
    const Case cases[] = {
        {"no keypad", false, true,
         u"Can not find a supported Device!\nPlease connect the device and run again."},
        {"no profile", true, false, u"Please make a profile first."},
    };
    for (const Case& c : cases) {
        EditingBench bench(m_Lock);
        if (c.plugged) bench.PlugAndBringUp();
        if (c.profile) bench.AddProfile();
        // Baseline taken after bring-up, so only writes caused by the click would count.
        const int writes = bench.WritesRun();
        bench.Choose(kKey5, kMenuMute);
        EXPECT_EQ(bench.menusShown, 0) << c.what;
        EXPECT_EQ(bench.questions.told, std::vector<std::u16string>{c.text}) << c.what;
        EXPECT_EQ(bench.WritesRun(), writes) << c.what;
        EXPECT_EQ(bench.window.Images().edited, bench.window.Images().saved) << c.what;
    }
}

TEST_F(KeyEditingTest, AKeysMenuOpensAtItsLowerLeftCornerWithEveryCommandAndTheKeyHighlighted) {
    EditingBench bench(m_Lock);
    bench.Ready();
    bench.Choose(kKey5, kMenuKeyboard);  // no picker: KEYBOARD shows disabled and does nothing

    ASSERT_EQ(bench.menusShown, 1);
    KeyButton& key = bench.window.Key(kKey5);
    // The menu opens at the key's lower-left corner in global coordinates: x 0, y the key's
    // height.
    EXPECT_EQ(bench.shownAt, key.mapToGlobal(QPoint(0, key.height())));
    // The key is highlighted while the menu is up and no longer once it closes.
    EXPECT_TRUE(bench.highlightedWhileShown);
    EXPECT_FALSE(key.IsHighlighted());

    // Expected list in the model's order, top-level items and then sub-menu items, all enabled
    // except KEYBOARD, since no keyboard picker is set.
    std::vector<std::pair<int, bool>> expected;
    const KeyMenu model = BuildKeyMenu({}, kLangEnglishUS);
    for (const KeyMenuItem& item : model.items) {
        expected.emplace_back(item.command, item.command != kMenuKeyboard);
    }
    for (const KeyMenuSubmenu& submenu : model.submenus) {
        for (const KeyMenuItem& item : submenu.items) expected.emplace_back(item.command, true);
    }
    EXPECT_EQ(bench.shownCommands, expected);
    EXPECT_EQ(bench.WritesRun(), 0) << "KEYBOARD without a picker does nothing";
}

TEST_F(KeyEditingTest, TheMenusItemsShowTheirTextsAndADifferentIconWhileHighlighted) {
    QMenu menu;
    // One macro named "R&D", so the MACRO sub-menu holds one item.
    FillKeyMenu(menu, BuildKeyMenu({u"R&D"}, kLangEnglishUS));
    ASSERT_EQ(menu.actions().size(), 5);  // Reset, KEYBOARD, MOUSE, MULTIMEDIA, MACRO
    EXPECT_EQ(menu.title(), QStringLiteral("&BUTTON"));
    EXPECT_EQ(menu.actions()[2]->menu()->title(), QStringLiteral("MOUSE"));
    QAction* mute = FindMenuCommand(menu, kMenuMute);
    ASSERT_NE(mute, nullptr);
    EXPECT_EQ(mute->text(), QStringLiteral("MUTE"));
    // The Normal and the Active (highlighted) icon must be different images.
    const QImage normal = mute->icon().pixmap(16, QIcon::Normal).toImage();
    const QImage active = mute->icon().pixmap(16, QIcon::Active).toImage();
    EXPECT_FALSE(normal.isNull());
    EXPECT_NE(normal, active);
    // The ampersand is doubled in the item's text so Qt shows it as written and not as a shortcut
    // marker.
    EXPECT_EQ(FindMenuCommand(menu, kMenuFirstMacro)->text(), QStringLiteral("R&&D"));
}

TEST_F(KeyEditingTest, TheMenuKeyAndShiftF10OnAFocusedKeyOpenItsMenu) {
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Case& c : {Case{"Menu", Qt::Key_Menu, Qt::NoModifier},
                          Case{"Shift+F10", Qt::Key_F10, Qt::ShiftModifier}}) {
        EditingBench bench(m_Lock);
        bench.Ready();
        bench.menuKey = kKey5;
        bench.choice = kMenuMute;
        // The keys go to key 5's button, so that button must open its own menu and the chosen Mute
        // must reach it.
        QTest::keyClick(&bench.window.Key(kKey5), c.key, c.modifiers);
        EXPECT_EQ(bench.menusShown, 1) << c.what;
        EXPECT_EQ(bench.window.Key(kKey5).Face().picture, kPictureMute) << c.what;
    }
}

TEST_F(KeyEditingTest, MuteOnFiveShowsItsPictureAndToolTipAndTheKeypadPlaysMute) {
    EditingBench bench(m_Lock);
    bench.Ready();
    bench.Choose(kKey5, kMenuMute);

    const KeyFace& face = bench.window.Key(kKey5).Face();
    // The caption is blank; the picture alone shows the function.
    EXPECT_TRUE(QString::fromStdU16String(face.caption).trimmed().isEmpty());
    EXPECT_EQ(face.picture, kPictureMute);
    EXPECT_NE(face.toolTip.find(u"Replaced Key"), std::u16string::npos);
    EXPECT_NE(face.toolTip.find(u"Mute"), std::u16string::npos);
    EXPECT_EQ(bench.window.Key(kKey5).toolTip(), QString::fromStdU16String(face.toolTip));

    EXPECT_EQ(bench.WritesRun(), 1);
    // After the one write the keypad's stored map, the window's device image and the edited map
    // all agree.
    EXPECT_EQ(bench.KeyMapOnKeypad(), bench.window.Images().edited);
    EXPECT_EQ(bench.window.Images().device, bench.window.Images().edited);
    EXPECT_EQ(bench.PressOnKeypad(kKey5).mediaFunctions, std::vector<std::string>{"mute"});
    // F1 keeps its left button, so the write changed only key 5.
    EXPECT_EQ(bench.PressOnKeypad(kF1).mouseButtons, std::vector<std::string>{"left"});
}

TEST_F(KeyEditingTest, ACommandTakesEffectAsTheMenuTriggersItOnceOnly) {
    EditingBench bench(m_Lock);
    bench.Ready();
    std::optional<int> pictureWhileGoing;
    // This runner triggers Mute itself, as QMenu does for a sub-menu's item, and then returns the
    // same action; the single write below shows the command is applied once and not again for the
    // returned action.
    bench.editing.SetMenuRunner([&](QMenu& menu, const QPoint&) -> QAction* {
        QAction* mute = FindMenuCommand(menu, kMenuMute);
        emit menu.triggered(mute);  // as QMenu does for an item of one of its sub-menus
        // Read while still inside the runner, before the menu call returns.
        pictureWhileGoing = bench.window.Key(kKey5).Face().picture;
        return mute;
    });
    bench.window.Key(kKey5).click();
    // The window's first paint after the menu already shows the new function.
    EXPECT_EQ(pictureWhileGoing, kPictureMute);
    EXPECT_FALSE(bench.window.Key(kKey5).IsHighlighted());
    EXPECT_EQ(bench.WritesRun(), 1);
    EXPECT_EQ(bench.PressOnKeypad(kKey5).mediaFunctions, std::vector<std::string>{"mute"});
}

TEST_F(KeyEditingTest, ResetTakesTheKeysEntryOutAndRewritesTheKeypadEvenWithoutOne) {
    struct Case {
        const char* what;
        int key;
        std::u16string caption;
        int entriesAfter;
    };
    // F1 has an entry, so Reset leaves one of the two; F4 and 5 have none, so both stay, yet each
    // case still writes once. F4's unassigned face shows "←", the others a blank.
    const Case cases[] = {
        {"F1, which has an entry", kF1, u" ", 1},
        {"F4, which has none", kF4, u"←", 2},
        {"5, which has none", kKey5, u" ", 2},
    };
    for (const Case& c : cases) {
        EditingBench bench(m_Lock);
        bench.Ready();
        bench.Choose(c.key, kMenuReset);

        const KeyFace& face = bench.window.Key(c.key).Face();
        EXPECT_EQ(face.caption, c.caption) << c.what;
        EXPECT_TRUE(IsUnassigned(face)) << c.what;
        EXPECT_EQ(EntryCount(bench.window.Images().edited), c.entriesAfter) << c.what;
        EXPECT_EQ(bench.WritesRun(), 1) << c.what;
        EXPECT_EQ(bench.KeyMapOnKeypad(), bench.window.Images().edited) << c.what;
        // asPrinted is set: the key now sends what is printed on it.
        EXPECT_TRUE(bench.PressOnKeypad(c.key).asPrinted.has_value()) << c.what;
    }
}

TEST_F(KeyEditingTest, AMacroWhileTheKeypadHasNoMacrosIsClearedAgainAndShowsNoMacroPicture) {
    EditingBench bench(m_Lock);
    bench.Ready();
    bench.editing.Choose(kKey5, kMenuFirstMacro);  // the menu lists no macro: chosen directly

    const KeyFace& face = bench.window.Key(kKey5).Face();
    EXPECT_EQ(face.style, CaptionStyle::Replaced);
    EXPECT_TRUE(QString::fromStdU16String(face.caption).trimmed().isEmpty());
    EXPECT_EQ(face.picture, kPictureOwn);
    // Index of the entry applied to each key; 0 or more means key 5 has one.
    const std::array<int, kKeypadKeys> applied = AppliedEntries(bench.window.Images().edited);
    ASSERT_GE(applied[kKey5], 0);
    // The entry stays, but its macro bit 0 is cleared, as the keypad holds no macro 0.
    EXPECT_FALSE(HasMacroBit(EntryAt(bench.window.Images().edited, applied[kKey5]), 0));
    EXPECT_EQ(bench.KeyMapOnKeypad(), bench.window.Images().edited);
    // Pressing key 5 then does nothing.
    EXPECT_EQ(bench.PressOnKeypad(kKey5).Kinds(), std::vector<std::string>{"nothing"});
}

TEST_F(KeyEditingTest, QuickChoicesAreAllWrittenInTheOrderChosenTheLastOneLast) {
    EditingBench bench(m_Lock);
    bench.Ready();
    // Hold queues device jobs instead of running them.
    bench.jobs.Hold();
    bench.Choose(kKey5, kMenuMute);
    bench.Choose(kKey5, kMenuMouseRight);
    bench.Choose(kF4, kMenuCalculator);
    // The faces follow at once, before any write is back.
    EXPECT_EQ(bench.window.Key(kKey5).Face().picture, kPictureMouseRight);
    EXPECT_EQ(bench.window.Key(kF4).Face().picture, kPictureCalculator);
    // One queued write for each choice, none merged.
    EXPECT_EQ(bench.jobs.Waiting(), 3u);

    // Release runs them in order, so key 5's last choice, the right button, is what the keypad
    // ends up holding.
    bench.jobs.Release();
    EXPECT_EQ(bench.WritesRun(), 3);
    EXPECT_EQ(bench.KeyMapOnKeypad(), bench.window.Images().edited);
    EXPECT_EQ(bench.window.Images().device, bench.window.Images().edited);
    EXPECT_EQ(bench.PressOnKeypad(kKey5).mouseButtons, std::vector<std::string>{"right"});
    EXPECT_TRUE(bench.PressOnKeypad(kF4).calculator);
}

TEST_F(KeyEditingTest, AFailedWriteShowsOnTheStatusLineAndTheChoiceStays) {
    EditingBench bench(m_Lock);
    bench.Ready();
    const KeyMapImage before = bench.KeyMapOnKeypad();
    // The next job is refused with this message.
    bench.jobs.Refuse(QStringLiteral("Another program is using the keypad."));
    bench.Choose(kKey5, kMenuMute);

    EXPECT_EQ(bench.window.StatusMessage(), QStringLiteral("Another program is using the keypad."));
    EXPECT_EQ(bench.window.Key(kKey5).Face().picture, kPictureMute);
    // The keypad keeps the map from before, and the window's device image stays apart from the
    // edited one.
    EXPECT_EQ(bench.KeyMapOnKeypad(), before);
    EXPECT_NE(bench.window.Images().device, bench.window.Images().edited);
}

TEST_F(KeyEditingTest, KeyboardTakesThePickersKeysAndACancelledPickerChangesNothing) {
    std::array<uint8_t, kOutputsSize> ctrlC{};
    ctrlC[2] = 0x20;  // Left Ctrl
    ctrlC[6] = 0x10;  // C
    struct Case {
        const char* what;
        std::optional<std::array<uint8_t, kOutputsSize>> picked;
        std::u16string caption;
        int writes;
    };
    // Ctrl+C is written with its caption; "nothing chosen" still writes once and shows a blank
    // caption; a cancelled picker (nullopt) writes nothing.
    const Case cases[] = {
        {"Ctrl+C", ctrlC, u"Ctrl+C", 1},
        {"nothing chosen", std::array<uint8_t, kOutputsSize>{}, u" ", 1},
        {"cancelled", std::nullopt, u" ", 0},
    };
    for (const Case& c : cases) {
        EditingBench bench(m_Lock);
        bench.Ready();
        std::optional<int> pickedFor;
        // Records which key the picker was opened for and returns the case's result.
        bench.editing.SetKeyboardPicker([&](int key) {
            pickedFor = key;
            return c.picked;
        });
        bench.Choose(kKey5, kMenuKeyboard);
        EXPECT_EQ(pickedFor, kKey5) << c.what;
        EXPECT_EQ(bench.window.Key(kKey5).Face().caption, c.caption) << c.what;
        EXPECT_EQ(bench.WritesRun(), c.writes) << c.what;
        // The keypad's map equals the edited one even when nothing was written.
        EXPECT_EQ(bench.KeyMapOnKeypad(), bench.window.Images().edited) << c.what;
    }
}

TEST_F(KeyEditingTest, OkAsksToSaveOnlyWhenTheMapDiffersFromTheSavedOneThenEnds) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> choices;  // key, command
        std::optional<bool> answer;                // asked, and the answer; none: not asked
    };
    // "assigned and assigned back" returns the map to the saved one, so there is no question; in
    // "F1 as it was, but now after F2", F1 is reset and then given the left button again, which
    // puts its entry after F2's, so the map differs from the saved one and OK asks.
    const Case cases[] = {
        {"nothing changed", {}, std::nullopt},
        {"assigned and assigned back", {{kKey5, kMenuMute}, {kKey5, kMenuReset}}, std::nullopt},
        {"F1 as it was, but now after F2", {{kF1, kMenuReset}, {kF1, kMenuMouseLeft}}, false},
        {"assigned, saved", {{kKey5, kMenuMute}}, true},
        {"assigned, not saved", {{kKey5, kMenuMute}}, false},
    };
    for (const Case& c : cases) {
        EditingBench bench(m_Lock);
        bench.Ready();
        for (const auto& [key, command] : c.choices) bench.Choose(key, command);
        // The answer is queued before OK so the question finds it.
        if (c.answer) bench.questions.AnswerYesNo(*c.answer);
        int exits = 0;
        // Connected only after the choices, so exits counts only OK's request.
        QObject::connect(&bench.editing, &KeyEditing::exitRequested, [&] { ++exits; });
        const fs::path file = bench.profiles.FileOf(0);
        // The profile file's bytes before OK, to tell whether saving wrote it.
        const std::vector<uint8_t> fileBefore = FileBytes(file);

        emit bench.window.okChosen();
        // OK ends with exactly one exit request, whether it asked or not.
        EXPECT_EQ(exits, 1) << c.what;
        const std::vector<std::u16string> asked =
            c.answer ? std::vector<std::u16string>{SaveToProfileQuestion(bench.profiles.Names()[0],
                                                                         kLangEnglishUS)}
                     : std::vector<std::u16string>{};
        EXPECT_EQ(bench.questions.asked, asked) << c.what;
        // Only a yes answer saves; no question counts as not saved.
        const bool saved = c.answer.value_or(false);
        EXPECT_EQ(FileBytes(file) != fileBefore, saved) << c.what;
        if (saved) {
            // After saving, the saved image matches the edited one.
            EXPECT_EQ(bench.window.Images().saved, bench.window.Images().edited) << c.what;
        }
    }
}

// Pictures of key 5's menu with MULTIMEDIA open and its first item highlighted, over the window,
// in English and Korean: screenshots/key-menu-en.png and key-menu-ko.png.
TEST_F(KeyEditingTest, ScreenshotOfAKeysMenuWithASubMenuOpen) {
    // One pass for each language, each with its own bench.
    for (const auto& [language, name] : {std::pair{kLangEnglishUS, "key-menu-en.png"},
                                         std::pair{kKoreanLanguage, "key-menu-ko.png"}}) {
        RecordingHost host;
        host.language = language;
        EditingBench bench(m_Lock, TwoKeyMap(), language);
        bench.Ready();
        bench.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bench.window));

        QImage shot;
        // This runner really shows the menu, opens MULTIMEDIA (the fourth action) with the Right
        // key, waits 50 ms so the sub-menu can paint, then grabs the window, the menu and the
        // sub-menu into one picture.
        bench.editing.SetMenuRunner([&](QMenu& menu, const QPoint& at) -> QAction* {
            menu.popup(at);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&menu));
            QAction* multimedia = menu.actions()[3];
            menu.setActiveAction(multimedia);
            QTest::keyClick(&menu, Qt::Key_Right);
            QMenu& sub = *multimedia->menu();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&sub));
            QTest::qWait(50);

            const QRect window = bench.window.frameGeometry();
            // The picture covers the union of the three rectangles, and each grab is drawn at its
            // place relative to the union's top-left corner.
            const QRect all = window | menu.geometry() | sub.geometry();
            shot = QImage(all.size(), QImage::Format_ARGB32_Premultiplied);
            shot.fill(Qt::transparent);
            QPainter painter(&shot);
            for (QWidget* widget : {static_cast<QWidget*>(&bench.window),
                                    static_cast<QWidget*>(&menu), static_cast<QWidget*>(&sub)}) {
                painter.drawPixmap(widget->geometry().topLeft() - all.topLeft(), widget->grab());
            }
            painter.end();
            sub.close();
            menu.close();
            // nullptr: nothing is chosen, so the map stays as it was.
            return nullptr;
        });
        bench.window.Key(kKey5).click();
        // A null picture means the runner never ran.
        ASSERT_FALSE(shot.isNull()) << name;
        // Creates the screenshots folder, if it is missing, before saving.
        QDir().mkpath(VARNEL_SCREENSHOT_DIR);
        EXPECT_TRUE(shot.save(QStringLiteral(VARNEL_SCREENSHOT_DIR "/") + name)) << name;
    }
}

}  // namespace
}  // namespace varnel::testing
