/*
 * Turns the edited key map into one face per keypad key. Every key starts unassigned; each entry
 * left after DropIgnoredEntries is then drawn by ShowEntry into its key's face. ShowEntry picks a
 * picture in a fixed precedence: media, calculator or composed label first, then macro, macro stop
 * and mouse buttons. Captioned and Pictured build the caption, the centring and the HTML tool-tip.
 * ShowEntry also edits the map, clearing macro bits while the keypad's macro area is empty.
 */
#include "key_faces.h"

#include "key_assignment_texts.h"
#include "key_label_tables.h"

namespace varnel::program {

namespace {

// Measured in UTF-16 units: "←" (one unit) stays centred, while a ten-unit caption is
// left-aligned.
constexpr size_t kMostCentredCharacters = 9;

// Picture and tool-tip text of each media function, in their bit order.
constexpr std::array<std::pair<int, uint16_t>, kMediaFunctions> kMediaFaces = {{
    {kPictureWeb, kTextWebBrowser},
    {kPictureSearch, kTextWindowsSearch},
    {kPictureEmail, kTextEmail},
    {kPictureDesktop, kTextDesktop},
    {kPictureMedia, kTextMediaPlayer},
    {kPictureVolumeDown, kTextVolumeDown},
    {kPictureMute, kTextMute},
    {kPictureVolumeUp, kTextVolumeUp},
}};

struct MouseFace {
    OutputBit bit;
    int picture;
    uint16_t text;
};
// In this order: a later button's picture and tool-tip win.
constexpr std::array<MouseFace, 3> kMouseFaces = {{
    {kMouseLeftBit, kPictureMouseLeft, kTextMouseLeft},
    {kMouseMiddleBit, kPictureMouseMiddle, kTextMouseMiddle},
    {kMouseRightBit, kPictureMouseRight, kTextMouseRight},
}};

std::u16string PlainToolTip(const std::u16string& text) {
    return u"<center><h2>Key</h2><br><hr color=blue></center><br><center><h3><font color=white>" +
           text + u"</h3></center>";
}

std::u16string ReplacedToolTip(const std::u16string& text) {
    return u"<center><h2>Replaced Key</h2><br><hr color=blue></center><br><center><h2><font "
           u"color=white>" +
           text + u"</h2></center>";
}

KeyFace Captioned(std::u16string caption, CaptionStyle style) {
    KeyFace face;
    face.centred = caption.size() <= kMostCentredCharacters;
    // A blank caption names nothing: a tip over it would be a heading over an empty panel.
    if (caption.find_first_not_of(u' ') != std::u16string::npos) {
        face.toolTip =
            style == CaptionStyle::Plain ? PlainToolTip(caption) : ReplacedToolTip(caption);
        face.function = caption;
    }
    face.caption = std::move(caption);
    face.style = style;
    return face;
}

// A function shown by its picture: a blank plain caption, the function named in the tool-tip.
KeyFace Pictured(int picture, const std::u16string& function) {
    // Starts from the blank face to get the plain style and centring. It then sets the tool-tip
    // and function that Captioned leaves empty for a blank caption.
    KeyFace face = Captioned(u" ", CaptionStyle::Plain);
    face.picture = picture;
    face.toolTip = ReplacedToolTip(function);
    face.function = function;
    return face;
}

// Gives `face` what `entry` shows, if anything, and clears the entry's macro bits while the
// keypad has no macros.
void ShowEntry(uint8_t* entry, const KeypadMacroNames& macros, uint16_t language, KeyFace& face) {
    if (HasBit(entry, kMediaMarkerBit)) {
        // Only the first set function bit in bit order is shown. An entry with the marker but no
        // function bit leaves the face as it was.
        for (int function = 0; function < kMediaFunctions; ++function) {
            if (!HasBit(entry, MediaFunctionBit(static_cast<MediaFunction>(function)))) continue;
            const auto [picture, text] = kMediaFaces[static_cast<size_t>(function)];
            face = Pictured(picture, KeyAssignmentTexts().Text(text, language));
            break;
        }
    } else if (HasBit(entry, kCalculatorBit)) {
        face = Pictured(kPictureCalculator, KeyAssignmentTexts().Text(kTextCalculator, language));
    } else {
        std::u16string label = ComposeKeyLabel(entry, macros);
        if (label.empty()) return;
        // A single-space label, such as one from a macro bit that names no macro, keeps the key's
        // own picture but still takes the replaced style.
        const bool blank = label == u" ";
        face = Captioned(std::move(label), CaptionStyle::Replaced);
        face.picture = blank ? kPictureOwn : kPictureReplacedKey;
    }

    // This runs after the label was composed, so the caption already shows blanks for these bits.
    // It runs before the macro loop, so no macro picture is chosen for them.
    if (macros.areaEmpty) {  // macros 0 to 22 go, the stop bit stays
        entry[kMacrosOffset] = entry[kMacrosOffset + 1] = 0;
        entry[kMacrosOffset + 2] &= 0x80;
    }
    // Later checks override the picture: a macro beats the label's picture, the stop bit beats a
    // macro, and a mouse bit beats both, with right over middle over left.
    for (int macro = 0; macro < kMostKeypadMacros; ++macro) {
        if (HasMacroBit(entry, macro)) face.picture = kPictureMacro;
    }
    if (HasMacroBit(entry, kMacroStopBit)) face.picture = kPictureMacroStop;

    for (const MouseFace& mouse : kMouseFaces) {
        if (!HasBit(entry, mouse.bit)) continue;
        face.picture = mouse.picture;
        face.function = KeyAssignmentTexts().Text(mouse.text, language);
        face.toolTip = ReplacedToolTip(face.function);
    }
}

}  // namespace

KeyFace UnassignedKeyFace(int keyIndex) {
    constexpr int kF4 = 3;
    return Captioned(keyIndex == kF4 ? u"←" : u" ", CaptionStyle::Plain);
}

bool IsUnassigned(const KeyFace& face) {
    return face.style == CaptionStyle::Plain && face.picture == kPictureOwn;
}

void ResetKeyFaces(std::array<KeyFace, kKeypadKeys>& faces, const KeyMapImage& edited,
                   bool clearCaptions) {
    if (clearCaptions) {
        faces.fill(Captioned(u" ", CaptionStyle::Plain));
        return;
    }
    // A negative value means the key has no applied entry, so that key keeps its current face.
    const std::array<int, kKeypadKeys> applied = AppliedEntries(edited);
    for (int key = 0; key < kKeypadKeys; ++key) {
        if (applied[static_cast<size_t>(key)] < 0) continue;
        KeyFace& face = faces[static_cast<size_t>(key)];
        face = UnassignedKeyFace(key);
        face.style = CaptionStyle::Replaced;
    }
}

KeyMapDisplay RedisplayKeyMap(KeyMapImage& edited, const KeypadMacroNames& macros,
                              uint16_t language) {
    KeyMapDisplay display;
    for (int key = 0; key < kKeypadKeys; ++key) {
        display.faces[static_cast<size_t>(key)] = UnassignedKeyFace(key);
    }
    // An invalid map leaves every face unassigned, the map untouched and countCorrected false.
    if (!IsValidKeyMap(edited)) return display;

    display.countCorrected = DropIgnoredEntries(edited);
    for (int slot = 0; slot < EntryCount(edited); ++slot) {
        uint8_t* entry = EntryAt(edited, slot);
        // The dereference relies on DropIgnoredEntries having taken out entries that name no key.
        // Because it also drops later entries for a key already decided, each face is written by
        // at most one entry.
        const std::optional<int> key = KeyOfEntry(entry);
        ShowEntry(entry, macros, language, display.faces[static_cast<size_t>(*key)]);
    }
    return display;
}

KeyMapDisplay RedisplayKeyMap(CLumoApi& api, KeyMapImage& edited) {
    return RedisplayKeyMap(edited, ReadKeypadMacroNames(api), api.GetUiLanguage());
}

}  // namespace varnel::program
