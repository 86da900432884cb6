// The keypad window with its device connection routed to it, against the in-process keypad on
// Qt's offscreen platform, the window's timers on a clock the test moves together with the
// keypad's: plugging and unplugging, the step, the key faces of the keypad's map, the repair of
// an invalid map, and reads cut short on the status line with nothing written back.
#include "connection_routing.h"

#include <gtest/gtest.h>

#include <cstring>

#include "../device_lock_fixture.h"
#include "key_assignment.h"
#include "keypad_connection_texts.h"
#include "offscreen_application.h"
#include "window_bench.h"

namespace varnel::testing {
namespace {

using namespace program;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr VersionBytes kNoVersion{0, 0, 0};
// The key map comes in chunks, one request each.
constexpr int kKeyMapReadRequests = static_cast<int>((kKeyMapSize + kChunkSize - 1) / kChunkSize);

// F1 the left mouse button, F2 Shift+Ctrl+Alt+H+Del, F3 Mute, and a second entry for F1 that
// showing the map drops.
KeyMapImage MapOfEveryKind() {
    KeyMapImage image = EmptyKeyMap();
    WorkingEntry mouse = WorkingEntryFor(0);
    SetBit(mouse.data(), kMouseLeftBit);
    ApplyWorkingEntry(image, mouse);
    std::array<uint8_t, kOutputsSize> keys{};
    keys[2] = 0x30;
    keys[3] = 0x20;
    keys[5] = 0x40;
    keys[8] = 0x08;
    ApplyWorkingEntry(image, KeyboardEntry(1, keys));
    ApplyWorkingEntry(image, MediaEntry(2, MediaFunction::Mute));
    const int count = EntryCount(image);
    std::memcpy(EntryAt(image, count), mouse.data(), mouse.size());
    image[12] = static_cast<uint8_t>(count + 1);
    return image;
}

class ConnectionRoutingTest : public DeviceLockFixture {
  protected:
    OffscreenApplication m_Application;
    DeviceLock m_Lock;
};

TEST_F(ConnectionRoutingTest, APluggedKeypadShowsOnceBothInterfacesCameAndIsReadFiveSecondsLater) {
    WindowBench bench(m_Lock, Unplugged(MapOfEveryKind()));
    bench.keypad.Plug();
    bench.events.DeliverTo(bench.connection, 1);  // MI_00 alone
    EXPECT_FALSE(bench.window.Connected());
    bench.events.DeliverTo(bench.connection);
    EXPECT_TRUE(bench.window.Connected());

    bench.Advance(milliseconds(4990));
    EXPECT_EQ(bench.window.FirmwareVersion(), kNoVersion);
    EXPECT_EQ(bench.window.Step(), std::nullopt);
    EXPECT_FALSE(bench.window.MapRead());

    bench.Advance(milliseconds(10));
    EXPECT_EQ(bench.window.FirmwareVersion(), (VersionBytes{1, 0, 3}));
    EXPECT_EQ(bench.window.Status().State().firmwareVersion, QStringLiteral("1.03"));
    EXPECT_EQ(bench.window.Step(), 0);

    bench.Advance(seconds(1));
    EXPECT_TRUE(bench.window.MapRead());
    EXPECT_TRUE(bench.window.KeyControlsEnabled());
    EXPECT_EQ(bench.window.Faces()[1].caption, u"Shift+Ctrl+Alt+H+Del");
    EXPECT_TRUE(bench.window.StatusMessage().isEmpty());
}

TEST_F(ConnectionRoutingTest,
       TheKeypadsMapShowsAsCaptionsPicturesAndToolTipsAndIsWrittenCorrected) {
    WindowBench bench(m_Lock, Unplugged(MapOfEveryKind()));
    bench.keypad.Plug();
    bench.events.DeliverTo(bench.connection);
    bench.Advance(seconds(10));

    const KeypadWindow::KeyFaces& faces = bench.window.Faces();
    for (int key = 0; key < kKeypadKeys; ++key) EXPECT_EQ(bench.window.Key(key).Face(), faces[key]);
    EXPECT_EQ(faces[0].picture, kPictureMouseLeft);
    EXPECT_EQ(faces[1].caption, u"Shift+Ctrl+Alt+H+Del");
    EXPECT_EQ(faces[1].style, CaptionStyle::Replaced);
    EXPECT_FALSE(faces[1].centred);
    EXPECT_EQ(faces[2].picture, kPictureMute);
    for (const int key : {0, 1, 2}) {
        EXPECT_FALSE(faces[key].toolTip.empty()) << key;
        EXPECT_NE(faces[key].toolTip.find(faces[key].function), std::u16string::npos) << key;
    }
    EXPECT_EQ(faces[3].caption, u"←");  // F4 unassigned

    // The second entry for F1 was dropped and the keypad got the corrected map at once.
    EXPECT_EQ(EntryCount(bench.window.Images().edited), 3);
    EXPECT_EQ(bench.KeyMapOnKeypad(), bench.window.Images().edited);
    EXPECT_EQ(bench.window.Images().device, bench.window.Images().edited);
}

TEST_F(ConnectionRoutingTest, UnpluggingShowsDisconnectedAndNoFirmwareAtOnceAndKeepsTheCaptions) {
    WindowBench bench(m_Lock, Unplugged(MapOfEveryKind()));
    bench.keypad.Plug();
    bench.events.DeliverTo(bench.connection);
    bench.Advance(seconds(10));
    const KeypadWindow::KeyFaces faces = bench.window.Faces();

    bench.keypad.Unplug();
    bench.events.DeliverTo(bench.connection);
    EXPECT_FALSE(bench.window.Connected());
    EXPECT_EQ(bench.window.FirmwareVersion(), kNoVersion);
    const StatusLineState& status = bench.window.Status().State();
    EXPECT_FALSE(status.connected);  // "DISCONNECTED!"
    EXPECT_TRUE(status.firmwareVersion.isEmpty());
    EXPECT_EQ(bench.window.Faces(), faces);
    EXPECT_EQ(bench.window.Key(1).Face().caption, u"Shift+Ctrl+Alt+H+Del");
}

TEST_F(ConnectionRoutingTest, StepFiveSendsStepFourAndShowsIt) {
    WindowBench bench(m_Lock, Unplugged(MapOfEveryKind()));
    bench.keypad.Plug();
    bench.events.DeliverTo(bench.connection);
    bench.Advance(seconds(10));

    bench.window.Steps().Button(4)->click();  // STEP5
    EXPECT_EQ(bench.window.Steps().ShownStep(), 4);
    for (int index = 0; index < StepButtons::kSteps; ++index) {
        EXPECT_EQ(bench.window.Steps().Button(index)->isChecked(), index == 4) << index;
    }
    EXPECT_EQ(bench.window.Step(), 4);
    EXPECT_EQ(bench.keypad.State().step, 4);
}

TEST_F(ConnectionRoutingTest, AnInvalidMapIsRepairedAndShownEmpty) {
    WindowBench bench(m_Lock, Unplugged());  // a fresh keypad holds no map
    bench.keypad.Plug();
    bench.events.DeliverTo(bench.connection);
    bench.Advance(seconds(6));
    ASSERT_TRUE(bench.connection.MapInvalid());  // read, the repair to come
    EXPECT_FALSE(bench.window.KeyControlsEnabled()) << "keys changed now would be written over";
    bench.Advance(seconds(4));
    EXPECT_TRUE(bench.window.KeyControlsEnabled());

    EXPECT_EQ(bench.KeyMapOnKeypad(), EmptyKeyMap());
    EXPECT_EQ(bench.window.Images().edited, EmptyKeyMap());
    EXPECT_TRUE(bench.window.MapRead());
    EXPECT_EQ(bench.window.Step(), 3);  // STEP4
    EXPECT_EQ(bench.window.Faces()[3].caption, u"←");
    EXPECT_TRUE(bench.window.StatusMessage().isEmpty());
}

TEST_F(ConnectionRoutingTest, AReadCutShortIsReportedOnTheStatusLineAndNotRepaired) {
    WindowBench bench(m_Lock, Unplugged());
    bench.keypad.Plug();
    bench.events.DeliverTo(bench.connection);
    bench.Advance(seconds(5));
    const KeyMapImage before = bench.KeyMapOnKeypad();

    bench.keypad.ApplyFault("unplug-after:3");
    bench.Advance(seconds(4));
    EXPECT_EQ(bench.window.StatusMessage(), KeyMapCutShortText(kLangEnglishUS));
    EXPECT_EQ(bench.window.Status().State().message, KeyMapCutShortText(kLangEnglishUS));
    EXPECT_FALSE(bench.window.MapRead());
    EXPECT_FALSE(bench.window.KeyControlsEnabled());
    EXPECT_EQ(bench.KeyMapOnKeypad(), before);
}

// F1 the left mouse button: a map that showing leaves as it is.
KeyMapImage OneKeyMap() {
    KeyMapImage image = EmptyKeyMap();
    WorkingEntry mouse = WorkingEntryFor(0);
    SetBit(mouse.data(), kMouseLeftBit);
    ApplyWorkingEntry(image, mouse);
    return image;
}

// The keypad leaves in the middle of the read at connect: the status line says what was not
// read, nothing goes back to the keypad, no recovery file is left, and what was cut short is
// never taken for the keypad's map.
TEST_F(ConnectionRoutingTest, AKeypadThatLeavesDuringTheReadGetsNothingWrittenBack) {
    struct Case {
        const char* what;
        int unplugAt;  // the request of the read that is never answered
        QString status;
        bool mapRead;
    };
    const Case cases[] = {
        {"the key map's first request", 1, KeyMapCutShortText(kLangEnglishUS), false},
        {"the key map's last request", kKeyMapReadRequests, KeyMapCutShortText(kLangEnglishUS),
         false},
        {"the macro area's first request", kKeyMapReadRequests + 1,
         MacrosCutShortText(kLangEnglishUS), true},
    };
    for (const Case& c : cases) {
        WindowBench bench(m_Lock, Unplugged(OneKeyMap()));
        bench.keypad.Plug();
        bench.events.DeliverTo(bench.connection);
        bench.Advance(seconds(5));
        const std::vector<uint8_t> before = bench.DataAreaOnKeypad();

        bench.keypad.ApplyFault("unplug-after:" + std::to_string(c.unplugAt));
        bench.Advance(seconds(10));
        EXPECT_FALSE(bench.window.Connected()) << c.what;
        EXPECT_EQ(bench.window.StatusMessage(), c.status) << c.what;
        EXPECT_EQ(bench.window.MapRead(), c.mapRead) << c.what;
        EXPECT_EQ(bench.window.Images().device, c.mapRead ? OneKeyMap() : EmptyKeyMap()) << c.what;
        EXPECT_EQ(bench.DataAreaOnKeypad(), before) << c.what;
        EXPECT_FALSE(bench.scratch.Recovery().Pending(RecoveredArea::KeyMap)) << c.what;
        EXPECT_FALSE(bench.scratch.Recovery().Pending(RecoveredArea::MacroArea)) << c.what;
    }
}

}  // namespace
}  // namespace varnel::testing
