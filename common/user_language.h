// The user's language as a Windows language identifier, and what follows from it: the language
// the suite's texts are shown in and the ANSI code page of device macro names. The library's
// default host reads it from the locale environment, the program's host from the system locale.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnel {

inline constexpr uint16_t kLangEnglishUS = 0x0409;  // 1033
inline constexpr uint16_t kLangKorean = 0x0412;     // 1042

// The language of a locale name such as "ko", "ko_KR.UTF-8" or "en_US@euro": Korean gives
// 0x0412, everything else (the "C" locale too) 0x0409.
uint16_t LanguageOfLocaleName(std::string_view locale);

// The first non-empty of LC_ALL, LC_MESSAGES and LANG decides, as it does for the C library's
// messages; none gives English.
uint16_t UserLanguageFromEnvironment();

// The language the library's texts are shown in: the user's language when it is Korean (primary
// language 0x12, the low ten bits), else English (1033).
uint16_t UiLanguageFor(uint16_t userLanguage);

// Windows code page of the ANSI text in a language: 949 for Korean, else 1252.
uint32_t AnsiCodePageForLanguage(uint16_t language);

}  // namespace varnel
