// The program's string tables: each text in English and Korean, chosen by the language
// GetUiLanguage gives (1042 Korean, anything else English). Each subsystem keeps its own table
// (shell_texts.h, key_assignment_texts.h, profile_texts.h, workshop_texts.h); every one of them
// is read through StringTable::Text.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

namespace varnel::program {

inline constexpr uint16_t kKoreanLanguage = 1042;

struct LocalizedText {
    const char16_t* english;
    const char16_t* korean;
};

class StringTable {
  public:
    StringTable(std::initializer_list<std::pair<const uint16_t, LocalizedText>> texts)
        : m_Texts(texts) {}

    // The text of `id` in `language`, its "%s" replaced by `argument`; the empty text for an id
    // the table does not hold.
    std::u16string Text(uint16_t id, uint16_t language, const std::u16string& argument = {}) const;

  private:
    std::map<uint16_t, LocalizedText> m_Texts;
};

// `text` with its first "%s" replaced by `argument`, for the texts that are not in a table.
std::u16string WithArgument(std::u16string text, const std::u16string& argument);

}  // namespace varnel::program
