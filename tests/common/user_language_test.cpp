// The user's language: Korean locales give Korean, every other locale English, and the locale
// variables are taken in the C library's order.
#include "user_language.h"

#include <gtest/gtest.h>

#include "scoped_environment.h"

namespace varnel::testing {
namespace {

// The match is on the language part and is case-sensitive. "kok_IN" starts with "ko" but is not
// Korean, and "KO_KR" is upper case, so both give English. An empty name and "C" give English as
// well.
TEST(UserLanguage, LocaleNamesGiveKoreanOnlyForTheKoreanLanguage) {
    const struct {
        const char* locale;
        uint16_t language;
    } cases[] = {
        {"ko", kLangKorean},        {"ko_KR", kLangKorean},    {"ko_KR.UTF-8", kLangKorean},
        {"ko.EUC-KR", kLangKorean}, {"ko@latin", kLangKorean}, {"en_US.UTF-8", kLangEnglishUS},
        {"C", kLangEnglishUS},      {"", kLangEnglishUS},      {"kok_IN", kLangEnglishUS},
        {"KO_KR", kLangEnglishUS},  {"de_DE", kLangEnglishUS}, {"ja_JP", kLangEnglishUS},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageOfLocaleName(c.locale), c.language) << '"' << c.locale << '"';
    }
}

TEST(UserLanguage, TheFirstLocaleVariableSetDecides) {
    ScopedEnvironment environment;
    // An empty LC_ALL counts as unset, so LC_MESSAGES decides and gives Korean even though LANG is
    // English.
    environment.Set("LC_ALL", "");
    environment.Set("LC_MESSAGES", "ko_KR.UTF-8");
    environment.Set("LANG", "en_US.UTF-8");
    EXPECT_EQ(UserLanguageFromEnvironment(), kLangKorean);
    // A non-empty LC_ALL takes precedence over LC_MESSAGES.
    environment.Set("LC_ALL", "C");
    EXPECT_EQ(UserLanguageFromEnvironment(), kLangEnglishUS);
    environment.Unset("LC_ALL");
    environment.Unset("LC_MESSAGES");
    environment.Unset("LANG");
    // With none of the three variables set, the result is English.
    EXPECT_EQ(UserLanguageFromEnvironment(), kLangEnglishUS);
}

TEST(UserLanguage, TextsAndCodePagesFollowThePrimaryLanguage) {
    EXPECT_EQ(UiLanguageFor(kLangKorean), kLangKorean);
    EXPECT_EQ(UiLanguageFor(0x0411), kLangEnglishUS);  // Japanese
    EXPECT_EQ(AnsiCodePageForLanguage(kLangKorean), 949u);
    // Any language ID whose primary language is Korean maps to code page 949, whatever its
    // territory.
    EXPECT_EQ(AnsiCodePageForLanguage(0x0812), 949u);  // Korean, another territory
    EXPECT_EQ(AnsiCodePageForLanguage(kLangEnglishUS), 1252u);
}

}  // namespace
}  // namespace varnel::testing
