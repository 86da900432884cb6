/*
 * Keeps the combination picker's chosen key names as an ordered list capped at kMostChosenKeys.
 * Flip toggles one name, and Pick turns the list into a count and the output bits that
 * OutputBitOfKeyName gives each name.
 */
#include "keyboard_choice.h"

#include <algorithm>
#include <stdexcept>

#include "key_assignment_texts.h"
#include "key_label_tables.h"

namespace varnel::program {

std::u16string TooManyKeysMessage(uint16_t language) {
    return KeyAssignmentTexts().Text(kTextTooManyKeys, language);
}

KeyboardChoice::Toggle KeyboardChoice::Flip(int nameIndex) {
    if (nameIndex < 0 || nameIndex >= kKeyNames) throw std::out_of_range("no such key name");
    const auto chosen = std::find(m_Chosen.begin(), m_Chosen.end(), nameIndex);
    if (chosen != m_Chosen.end()) {
        m_Chosen.erase(chosen);
        return Toggle::Released;
    }
    // The release branch runs first, so a chosen key can still be released when six are held; only
    // a new seventh is refused, and the list is left unchanged.
    if (static_cast<int>(m_Chosen.size()) >= kMostChosenKeys) return Toggle::Refused;
    m_Chosen.push_back(nameIndex);
    return Toggle::Chosen;
}

bool KeyboardChoice::IsChosen(int nameIndex) const {
    return std::find(m_Chosen.begin(), m_Chosen.end(), nameIndex) != m_Chosen.end();
}

KeyboardPick KeyboardChoice::Pick() const {
    KeyboardPick pick;
    pick.count = static_cast<int>(m_Chosen.size());
    for (const int nameIndex : m_Chosen) {
        const OutputBit bit = OutputBitOfKeyName(nameIndex);
        // Entry offsets 3 to 18 become indexes 0 to 15 of outputs: a bit at offset 3, bit 2 sets
        // outputs[0] to 0x04.
        pick.outputs[bit.offset - kOutputsOffset] |= static_cast<uint8_t>(1u << bit.bit);
    }
    return pick;
}

}  // namespace varnel::program
