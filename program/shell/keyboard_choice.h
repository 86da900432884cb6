// What the combination picker of the KEYBOARD command holds while it is open: the keys and mouse
// buttons chosen, by key name (key_label_tables.h), in the order they were chosen, at most six.
// OK gives their count and the 16 output bytes with their cells set, which KeyboardEntry
// (key_assignment.h) turns into the key's entry.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "keymap_image.h"

namespace varnel::program {

inline constexpr int kMostChosenKeys = 6;

// What the picker's OK gives: nothing chosen (count 0) puts the key back to its default.
struct KeyboardPick {
    int count = 0;
    std::array<uint8_t, kOutputsSize> outputs{};
};

// What the owner is told when a seventh key is refused, in `language` (GetUiLanguage).
std::u16string TooManyKeysMessage(uint16_t language);

class KeyboardChoice {
  public:
    enum class Toggle {
        Chosen,
        Released,
        Refused,  // a seventh key: nothing changes, and the owner is told (kTextTooManyKeys)
    };

    // Chooses key name 0 to 107, or releases it when it is chosen; out_of_range otherwise.
    Toggle Flip(int nameIndex);

    bool IsChosen(int nameIndex) const;
    const std::vector<int>& Chosen() const { return m_Chosen; }
    KeyboardPick Pick() const;

  private:
    std::vector<int> m_Chosen;
};

}  // namespace varnel::program
