/*
 * Maps locale names and the environment to Windows language identifiers, and those to the shown
 * language and ANSI code page; only Korean is told apart.
 */
#include "user_language.h"

#include <cstdlib>

namespace varnel {

uint16_t LanguageOfLocaleName(std::string_view locale) {
    // The language is what comes before the territory, code set or modifier.
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    return language == "ko" ? kLangKorean : kLangEnglishUS;
}

uint16_t UserLanguageFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return LanguageOfLocaleName(value);
    }
    return kLangEnglishUS;
}

uint16_t UiLanguageFor(uint16_t userLanguage) {
    // The low ten bits match any Korean variant: 0x0812 as well as 0x0412.
    return (userLanguage & 0x3FF) == (kLangKorean & 0x3FF) ? userLanguage : kLangEnglishUS;
}

uint32_t AnsiCodePageForLanguage(uint16_t language) {
    return (language & 0x3FF) == (kLangKorean & 0x3FF) ? 949 : 1252;
}

}  // namespace varnel
