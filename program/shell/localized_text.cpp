/*
 * Looks up an entry by id, takes the Korean text only for language 1042, and puts the argument in
 * place of its first "%s".
 */
#include "localized_text.h"

namespace varnel::program {

std::u16string StringTable::Text(uint16_t id, uint16_t language,
                                 const std::u16string& argument) const {
    const auto found = m_Texts.find(id);
    if (found == m_Texts.end()) return {};
    return WithArgument(language == kKoreanLanguage ? found->second.korean : found->second.english,
                        argument);
}

std::u16string WithArgument(std::u16string text, const std::u16string& argument) {
    // Only the first "%s" is replaced; a text without one comes back unchanged and the argument is
    // dropped.
    if (const size_t at = text.find(u"%s"); at != std::u16string::npos) {
        text.replace(at, 2, argument);
    }
    return text;
}

}  // namespace varnel::program
