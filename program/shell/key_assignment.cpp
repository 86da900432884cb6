/*
 * Builds the working entry each key-menu command stands for and merges it into the edited key map.
 * Every builder starts from WorkingEntryFor(keyIndex), the key's trigger with no function, then
 * sets one or two bits or copies the keyboard outputs. MenuCommandEntry routes a command id to the
 * right builder, and ApplyWorkingEntry first drops entries the keypad ignores, then inserts,
 * replaces or removes the key's entry.
 */
#include "key_assignment.h"

#include <algorithm>
#include <stdexcept>

#include "key_assignment_texts.h"
#include "key_label_tables.h"

namespace varnel::program {

namespace {

WorkingEntry EntryWithBit(int keyIndex, OutputBit bit) {
    WorkingEntry entry = WorkingEntryFor(keyIndex);
    SetBit(entry.data(), bit);
    return entry;
}

// Command id to media function. MenuCommandEntry searches this table in order, so if an id
// appeared twice the first row would win.
constexpr std::array<std::pair<int, MediaFunction>, 7> kMediaCommands = {{
    {kMenuWeb, MediaFunction::WebBrowser},
    {kMenuSearch, MediaFunction::Search},
    {kMenuEmail, MediaFunction::Email},
    {kMenuMedia, MediaFunction::MediaPlayer},
    {kMenuVolumeDown, MediaFunction::VolumeDown},
    {kMenuMute, MediaFunction::Mute},
    {kMenuVolumeUp, MediaFunction::VolumeUp},
}};

constexpr std::array<std::pair<int, MouseButton>, 3> kMouseCommands = {{
    {kMenuMouseLeft, MouseButton::Left},
    {kMenuMouseMiddle, MouseButton::Middle},
    {kMenuMouseRight, MouseButton::Right},
}};

}  // namespace

WorkingEntry MouseButtonEntry(int keyIndex, MouseButton button) {
    // Indexed by the button's enum value, so this array has to follow the order of MouseButton's
    // values.
    constexpr OutputBit kBits[] = {kMouseLeftBit, kMouseMiddleBit, kMouseRightBit};
    return EntryWithBit(keyIndex, kBits[static_cast<int>(button)]);
}

WorkingEntry MediaEntry(int keyIndex, MediaFunction function) {
    // A media entry needs both the shared marker bit and the function's own bit. key_faces and
    // key_label read the function bits only while the marker is set.
    WorkingEntry entry = EntryWithBit(keyIndex, kMediaMarkerBit);
    SetBit(entry.data(), MediaFunctionBit(function));
    return entry;
}

WorkingEntry CalculatorEntry(int keyIndex) {
    return EntryWithBit(keyIndex, kCalculatorBit);
}

WorkingEntry KeypadMacroEntry(int keyIndex, int macro) {
    if (macro < 0 || macro >= kMostKeypadMacros) throw std::out_of_range("no keypad macro");
    WorkingEntry entry = WorkingEntryFor(keyIndex);
    SetMacroBit(entry.data(), macro);
    return entry;
}

WorkingEntry MacroStopEntry(int keyIndex) {
    WorkingEntry entry = WorkingEntryFor(keyIndex);
    SetMacroBit(entry.data(), kMacroStopBit);
    return entry;
}

WorkingEntry KeyboardEntry(int keyIndex, const std::array<uint8_t, kOutputsSize>& outputs) {
    WorkingEntry entry = WorkingEntryFor(keyIndex);
    // Copies the picker bytes over the output area. If every byte is zero, the entry does nothing,
    // and ApplyWorkingEntry then treats it as a reset.
    std::copy(outputs.begin(), outputs.end(), entry.begin() + kOutputsOffset);
    return entry;
}

WorkingEntry ResetEntry(int keyIndex) {
    return WorkingEntryFor(keyIndex);
}

std::optional<WorkingEntry> MenuCommandEntry(int command, int keyIndex) {
    if (command == kMenuReset) return ResetEntry(keyIndex);
    if (command == kMenuCalculator) return CalculatorEntry(keyIndex);
    if (command == kMenuMacroStop) return MacroStopEntry(keyIndex);
    // Keypad macro ids are contiguous: command kMenuFirstMacro + 5 (32814) becomes macro 5.
    // KEYBOARD (32784) matches no branch and yields nullopt, because the picker decides its
    // outputs.
    if (command >= kMenuFirstMacro && command < kMenuFirstMacro + kMostKeypadMacros) {
        return KeypadMacroEntry(keyIndex, command - kMenuFirstMacro);
    }
    for (const auto& [id, function] : kMediaCommands) {
        if (id == command) return MediaEntry(keyIndex, function);
    }
    for (const auto& [id, button] : kMouseCommands) {
        if (id == command) return MouseButtonEntry(keyIndex, button);
    }
    return std::nullopt;
}

bool WorkingEntryDoesNothing(const WorkingEntry& entry) {
    // Only the bytes from kOutputsOffset on count. The bytes before them hold the key's trigger,
    // so a ResetEntry counts as doing nothing.
    return std::all_of(entry.begin() + kOutputsOffset, entry.end(),
                       [](uint8_t b) { return b == 0; });
}

void ApplyWorkingEntry(KeyMapImage& edited, const WorkingEntry& entry) {
    // Entries the keypad ignores go first: an upsert would otherwise change a shadowed
    // duplicate, or find no free slot in a full map, and leave the key as it was.
    DropIgnoredEntries(edited);
    if (WorkingEntryDoesNothing(entry)) {
        RemoveEntry(edited, entry);
    } else {
        UpsertEntry(edited, entry);
    }
}

bool KeyMapChanged(const KeyMapImage& edited, const KeyMapImage& saved) {
    return edited != saved;
}

std::u16string SaveToProfileQuestion(const std::u16string& profileName, uint16_t language) {
    // For example, the parts join as "There is data that has changed." + "\n " + profile name + "
    // " + "Do you want to save to profile?".
    return KeyAssignmentTexts().Text(kTextDataChanged, language) + u"\n " + profileName + u" " +
           KeyAssignmentTexts().Text(kTextSaveToProfile, language);
}

}  // namespace varnel::program
