// What the keys show for an edited map, and the corrections showing it makes to the map.
#include "key_faces.h"

#include <gtest/gtest.h>

#include <cstring>

#include "key_assignment.h"
#include "lumo_api_library.h"
#include "recording_host.h"

namespace varnel::program {
namespace {

// A keypad that has two macros, so macro index 1 is named "Run".
const KeypadMacroNames kCopyRun{false, {u"Copy", u"Run"}};
// A keypad whose macro area is empty, which makes redisplay clear macro bits from the map.
const KeypadMacroNames kNoMacros{true, {}};
constexpr uint16_t kEnglish = 1033;

// The tool-tip markup for a key with an assignment. A key showing its own default uses a "Key"
// heading and h3 instead.
std::u16string Replaced(const std::u16string& text) {
    return u"<center><h2>Replaced Key</h2><br><hr color=blue></center><br><center><h2><font "
           u"color=white>" +
           text + u"</h2></center>";
}

// Goes through ApplyWorkingEntry, so a repeated key replaces its entry instead of adding a second
// one.
KeyMapImage MapOf(std::initializer_list<WorkingEntry> entries) {
    KeyMapImage image = EmptyKeyMap();
    for (const WorkingEntry& entry : entries) ApplyWorkingEntry(image, entry);
    return image;
}

// Each column indexes the picker's output bytes, so column c lands at entry byte c + 3. Values for
// the same column are ORed together; for example, {0, 0x1C} combines the left (0x04), middle
// (0x08) and right (0x10) mouse bits.
WorkingEntry Keys(int key, std::initializer_list<std::pair<int, uint8_t>> outputs) {
    std::array<uint8_t, kOutputsSize> bytes{};
    for (const auto& [column, value] : outputs) bytes[static_cast<size_t>(column)] |= value;
    return KeyboardEntry(key, bytes);
}

// Writes `entry` into the next slot as it stands, past the record rules.
void AppendRaw(KeyMapImage& image, const WorkingEntry& entry) {
    // Uses byte 12's count as the next slot and does no duplicate or validity check. Tests can
    // therefore build maps that the correction step has to deal with.
    const int count = EntryCount(image);
    std::memcpy(EntryAt(image, count), entry.data(), entry.size());
    image[12] = static_cast<uint8_t>(count + 1);
}

// The map is taken by value because RedisplayKeyMap may correct the map it is given.
KeyFace Face(KeyMapImage image, int key, const KeypadMacroNames& macros = kCopyRun,
             uint16_t language = kEnglish) {
    return RedisplayKeyMap(image, macros, language).faces[static_cast<size_t>(key)];
}

TEST(KeyFaces, EachKindOfFunctionHasItsCaptionStylePictureAndToolTip) {
    const struct {
        const char* what;
        WorkingEntry entry;
        std::u16string caption;
        CaptionStyle style;
        int picture;
        std::u16string toolTip;
    } cases[] = {
        {"Mute", MediaEntry(14, MediaFunction::Mute), u" ", CaptionStyle::Plain, kPictureMute,
         Replaced(u"Mute")},
        {"first media function wins",
         [] {
             WorkingEntry e = MediaEntry(14, MediaFunction::VolumeUp);
             // Desktop is bit 0x01 of byte 8 and volume up is in byte 12. The test expects the
             // lower byte to decide the picture and tool tip.
             e[8] = 1;  // desktop as well
             return e;
         }(),
         u" ", CaptionStyle::Plain, kPictureDesktop, Replaced(u"Desktop")},
        {"calculator", CalculatorEntry(14), u" ", CaptionStyle::Plain, kPictureCalculator,
         Replaced(u"CALCULATOR  ")},
        {"keys", Keys(14, {{2, 0x20}, {7, 0x10}}), u"Ctrl+V", CaptionStyle::Replaced,
         kPictureReplacedKey, Replaced(u"Ctrl+V")},
        {"mouse left", MouseButtonEntry(14, MouseButton::Left), u"M-Left", CaptionStyle::Replaced,
         kPictureMouseLeft, Replaced(u"Mouse Left")},
        {"later mouse button wins", Keys(14, {{0, 0x1C}}), u"M-Left+M-Middle+M-Right",
         CaptionStyle::Replaced, kPictureMouseRight, Replaced(u"Mouse Right")},
        {"keypad macro", KeypadMacroEntry(14, 1), u"Run", CaptionStyle::Replaced, kPictureMacro,
         Replaced(u"Run")},
        {"macro stop", MacroStopEntry(14), u"M-STOP", CaptionStyle::Replaced, kPictureMacroStop,
         Replaced(u"M-STOP")},
    };
    for (const auto& c : cases) {
        const KeyFace face = Face(MapOf({c.entry}), 14);
        EXPECT_EQ(face.caption, c.caption) << c.what;
        EXPECT_EQ(face.style, c.style) << c.what;
        EXPECT_EQ(face.picture, c.picture) << c.what;
        EXPECT_EQ(face.toolTip, c.toolTip) << c.what;
    }
}

TEST(KeyFaces, KeysWithoutAnEffectiveEntryShowABlankAndLongCaptionsAreLeftAligned) {
    KeyMapImage image = MapOf({Keys(0, {{2, 0x30}, {3, 0x20}, {5, 0x40}, {8, 0x08}})});
    // An all-zero function changes nothing the key does, so the key is shown as if it had no
    // entry.
    AppendRaw(image, WorkingEntryFor(1));                  // an entry that does nothing
    AppendRaw(image, MediaEntry(2, MediaFunction::Mute));  // media marker alone:
    EntryAt(image, 2)[11] = 0;                             // the key stays as it was
    // Key 0's five names are too long to centre. Keys 1 and 2 hold entries that do nothing, and
    // key 5 has no entry at all. All three fall back to their own faces, which for these keys are
    // blank.
    const KeyMapDisplay display = RedisplayKeyMap(image, kCopyRun, kEnglish);
    EXPECT_EQ(display.faces[0].caption, u"Shift+Ctrl+Alt+H+Del");
    EXPECT_FALSE(display.faces[0].centred);
    for (const int key : {1, 2, 5}) {
        EXPECT_EQ(display.faces[key].caption, u" ") << key;
        EXPECT_EQ(display.faces[key].style, CaptionStyle::Plain) << key;
        EXPECT_EQ(display.faces[key].picture, kPictureOwn) << key;
        EXPECT_TRUE(display.faces[key].centred) << key;
        EXPECT_EQ(display.faces[key].toolTip, u"") << key << ": a blank names nothing";
    }
    // A key with no entry shows its own default caption, which for key 3 is not blank.
    EXPECT_EQ(display.faces[3].caption, u"←");  // F4
    EXPECT_EQ(display.faces[3].toolTip,
              u"<center><h2>Key</h2><br><hr color=blue></center><br><center><h3><font "
              u"color=white>←</h3></center>");
    // Entries that do nothing are shown as blanks but stay in the map, so no correction is
    // reported.
    EXPECT_FALSE(display.countCorrected);
}

TEST(KeyFaces, OnlyKeysWithoutAnEntryCountAsUnassigned) {
    // A picture in the plain style, a blank in the replaced style (a macro while the keypad has
    // none), a caption: each of them is an assignment.
    KeyMapImage image = MapOf({MediaEntry(14, MediaFunction::Mute), KeypadMacroEntry(10, 0),
                               Keys(5, {{2, 0x20}, {7, 0x10}})});
    // IsUnassigned looks at whether the key has an entry, not at how its face looks. Key 10's
    // macro shows blank only because kNoMacros has no names.
    const KeyMapDisplay display = RedisplayKeyMap(image, kNoMacros, kEnglish);
    for (int key = 0; key < kKeypadKeys; ++key) {
        const bool assigned = key == 14 || key == 10 || key == 5;
        EXPECT_EQ(IsUnassigned(display.faces[static_cast<size_t>(key)]), !assigned) << key;
    }
}

TEST(KeyFaces, WhileTheMacroAreaIsEmptyMacroBitsAreClearedAndShowAsBlanks) {
    WorkingEntry twoMacros = KeypadMacroEntry(14, 0);
    // Key 14 ends up with macros 0 and 2 plus the stop bit, so bytes 19 to 21 are 0x05, 0x00, 0x80
    // before redisplay.
    SetMacroBit(twoMacros.data(), 2);
    SetMacroBit(twoMacros.data(), kMacroStopBit);
    WorkingEntry ctrlAndMacro = Keys(5, {{2, 0x20}});
    SetMacroBit(ctrlAndMacro.data(), 1);
    KeyMapImage image = MapOf({KeypadMacroEntry(10, 0), twoMacros, ctrlAndMacro});
    // With the macro area empty, redisplay clears every macro bit in the map itself but keeps the
    // stop bit. Entries are kept even when they are left with nothing, and the count is not
    // reported as corrected.
    const KeyMapDisplay display = RedisplayKeyMap(image, kNoMacros, kEnglish);

    EXPECT_EQ(display.faces[10].caption, u" ");  // replaced style, no macro picture
    EXPECT_EQ(display.faces[10].style, CaptionStyle::Replaced);
    EXPECT_EQ(display.faces[10].picture, kPictureOwn);
    EXPECT_EQ(display.faces[14].caption, u"M-STOP");
    EXPECT_EQ(display.faces[14].picture, kPictureMacroStop);
    // The cleared macro leaves a blank name after "Ctrl+" while the Ctrl output stays.
    EXPECT_EQ(display.faces[5].caption, u"Ctrl+ ");
    EXPECT_EQ(display.faces[5].picture, kPictureReplacedKey);

    EXPECT_EQ(EntryCount(image), 3);  // the entries stay, without their macros
    EXPECT_EQ(EntryAt(image, 0)[19], 0);
    EXPECT_EQ((std::array{EntryAt(image, 1)[19], EntryAt(image, 1)[20], EntryAt(image, 1)[21]}),
              (std::array<uint8_t, 3>{0, 0, 0x80}));
    EXPECT_EQ(EntryAt(image, 2)[5], 0x20);
    EXPECT_EQ(EntryAt(image, 2)[19], 0);
    EXPECT_FALSE(display.countCorrected);

    KeyMapImage kept = MapOf({twoMacros});
    // The map passed here must come out byte-identical to a freshly built one.
    RedisplayKeyMap(kept, kCopyRun, kEnglish);
    EXPECT_EQ(kept, MapOf({twoMacros}));  // a keypad with macros keeps every bit
}

TEST(KeyFaces, EntriesForNoKeyOrAKeyAlreadyShownAreDroppedAndTheRestKept) {
    // The correction keeps the first entry of each key, drops duplicates and entries whose trigger
    // names no key, and closes the gaps.
    KeyMapImage image = MapOf({CalculatorEntry(4)});
    AppendRaw(image, MacroStopEntry(4));  // a second entry for NumLock
    WorkingEntry noKey{};
    noKey[0] = 0x03;  // two trigger bits: no key
    noKey[3] = 0x04;
    AppendRaw(image, noKey);
    AppendRaw(image, MouseButtonEntry(20, MouseButton::Right));
    // Slot 3, key 20's entry, starts at 14 + 3 * kEntrySize, and this sets its byte 22. The test
    // checks that the byte moves with the entry when the entry shifts to slot 1.
    image[14 + 3 * kEntrySize + 22] = 0x5A;  // the reserved byte travels with its entry

    const KeyMapDisplay display = RedisplayKeyMap(image, kCopyRun, kEnglish);
    EXPECT_TRUE(display.countCorrected);
    EXPECT_EQ(display.faces[4].picture, kPictureCalculator);  // the first entry decides
    EXPECT_EQ(display.faces[20].picture, kPictureMouseRight);
    ASSERT_EQ(EntryCount(image), 2);
    EXPECT_EQ(KeyOfEntry(EntryAt(image, 0)), 4);
    EXPECT_EQ(KeyOfEntry(EntryAt(image, 1)), 20);  // not lost behind the dropped ones
    EXPECT_EQ(EntryAt(image, 1)[22], 0x5A);
    // Every byte after the last kept entry, up to the end of the image, must be zeroed.
    EXPECT_TRUE(std::all_of(EntryAt(image, 2), image.data() + kKeyMapSize,
                            [](uint8_t b) { return b == 0; }));

    // A corrected map needs no further correction, so a second redisplay reports none.
    EXPECT_FALSE(RedisplayKeyMap(image, kCopyRun, kEnglish).countCorrected);
}

TEST(KeyFaces, AnInvalidMapIsNeitherShownNorTouched) {
    KeyMapImage image = MapOf({CalculatorEntry(4), CalculatorEntry(5)});
    // A count of 22 with only two entries stored makes the map invalid.
    image[12] = 22;
    const KeyMapImage before = image;
    const KeyMapDisplay display = RedisplayKeyMap(image, kNoMacros, kEnglish);
    EXPECT_EQ(image, before);
    EXPECT_FALSE(display.countCorrected);
    // An invalid map is left untouched, and every key shows its own default: key 4's calculator
    // entry is not shown.
    EXPECT_EQ(display.faces[4].picture, kPictureOwn);
}

// The library's keypad macro list and language reach the faces.
TEST(KeyFaces, ResettingTheEditStateClearsEveryCaptionOrGivesAssignedKeysTheirDefaults) {
    const KeyMapImage edited = MapOf({Keys(3, {{8, 0x08}}), Keys(5, {{8, 0x08}})});
    KeyMapImage shownMap = edited;
    // Faces are taken from a copy of the map because redisplay may correct the map it is given.
    std::array<KeyFace, kKeypadKeys> shown = RedisplayKeyMap(shownMap, kCopyRun, kEnglish).faces;
    shown[7].caption = u"kept";

    std::array<KeyFace, kKeypadKeys> cleared = shown;
    // With true, every face is blanked whatever the map holds.
    ResetKeyFaces(cleared, edited, true);
    for (const KeyFace& face : cleared) EXPECT_EQ(face.caption, u" ");

    std::array<KeyFace, kKeypadKeys> kept = shown;
    // With false, only keys that have an entry in the edited map get their default face back. Key
    // 7 has no entry, so the caption set by hand stays.
    ResetKeyFaces(kept, edited, false);
    EXPECT_EQ(kept[3].caption, u"←");  // F4's default
    EXPECT_EQ(kept[3].style, CaptionStyle::Replaced);
    EXPECT_EQ(kept[5].caption, u" ");
    EXPECT_EQ(kept[5].picture, kPictureOwn);
    EXPECT_EQ(kept[7].caption, u"kept");  // no entry: untouched
}

class KeyFacesFromLibrary : public ::testing::Test {
  protected:
    // Clearing in both the constructor and the destructor keeps the macros one test adds out of
    // the next test's keypad list.
    KeyFacesFromLibrary() { m_Api.ClearDeviceMacros(); }
    ~KeyFacesFromLibrary() override { m_Api.ClearDeviceMacros(); }

    void AddKeypadMacro(const char* name) {
        DeviceMacro macro;
        // strnlen stops at the field size, so a name that fills the field is copied without a
        // terminator. The reader must then stop at the field's end.
        std::memcpy(macro.header.name, name, strnlen(name, sizeof macro.header.name));
        macro.header.cellCount = 1;
        macro.cells.resize(1);
        macro.cells[0].code = 0x4001;
        m_Api.AddDeviceMacro(macro);
    }

    // The host the library reads the user's language from. Setting its language changes the texts
    // RedisplayKeyMap(m_Api, ...) produces.
    testing::RecordingHost m_Host;
    CLumoAPILibrary m_Api;
};

TEST_F(KeyFacesFromLibrary, NamesComeFromTheKeypadsListAndTextsInTheUsersLanguage) {
    AddKeypadMacro("Copy");
    AddKeypadMacro("Twenty characters!!!");  // a full field has no terminator
    const KeypadMacroNames names = ReadKeypadMacroNames(m_Api);
    EXPECT_FALSE(names.areaEmpty);
    EXPECT_EQ(names.names, (std::vector<std::u16string>{u"Copy", u"Twenty characters!!!"}));

    WorkingEntry both = KeypadMacroEntry(7, 0);
    SetMacroBit(both.data(), 1);
    // Each set macro bit adds its name, in index order, joined with "+".
    EXPECT_EQ(ComposeKeyLabel(m_Api, both), u"Copy+Twenty characters!!!");

    m_Host.language = 0x0412;
    KeyMapImage image = MapOf({CalculatorEntry(7)});
    // 0x0412 is the Korean language id, and the calculator's Korean text is "Calulator", as it is
    // in the Korean key menu.
    EXPECT_EQ(RedisplayKeyMap(m_Api, image).faces[7].toolTip, Replaced(u"Calulator"));

    m_Api.ClearDeviceMacros();
    // Without macros on the keypad the names list is empty and the area counts as empty, which is
    // what makes redisplay clear macro bits.
    EXPECT_TRUE(ReadKeypadMacroNames(m_Api).areaEmpty);
}

}  // namespace
}  // namespace varnel::program
