/*
 * Checks how the engine maps between language names, locale codes and ICU cultures, and what it
 * reports about the screen and the app version. A language name is turned into a culture by
 * searching an ordered list, and a locale code is turned into a language name by a separate
 * mapping. The tables hold one case per line, so a new language or code needs only a new entry.
 * Screen size and safe area are static state that outlives a single test.
 */
#include "engine/platform/Device.h"

#include <gtest/gtest.h>

#include "engine/platform/AppInfo.h"
#include "engine/platform/NumberFormat.h"

namespace engine {
namespace {

struct CultureCase {
    const char* language;
    const char* cultureId;
    const char* decimalMark;
};

// One run per table entry; the culture found is also passed to NumberFormat, so a wrong choice
// shows up in the decimal mark as well.
class CultureChoice : public ::testing::TestWithParam<CultureCase> {};

// The choice depends on ICU's order of cultures; these are the cultures measured on ICU 72.
TEST_P(CultureChoice, FirstCultureWhoseEnglishNameContainsTheLanguage) {
    const CultureCase& c = GetParam();
    const Culture culture = Device::ChooseCulture(c.language);
    EXPECT_EQ(culture.id, c.cultureId);
    EXPECT_EQ(NumberFormat(culture).decimalMark(), c.decimalMark);
}

// The first match in id order wins, not the largest country: "French" gives fr_BE because it sorts
// before fr_FR. Names that no culture contains, such as "SerboCroatian" or "ChineseSimplified",
// fall back to en_001. So does "french", as the search is case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Icu72, CultureChoice,
    ::testing::Values(CultureCase{"French", "fr_BE", ","}, CultureCase{"English", "en_001", "."},
                      CultureCase{"German", "de_AT", ","}, CultureCase{"Spanish", "es_419", "."},
                      CultureCase{"Portuguese", "pt_AO", ","}, CultureCase{"Italian", "it_CH", "."},
                      CultureCase{"Arabic", "ar_001", "\u066B"}, CultureCase{"Persian", "fa_AF", "\u066B"},
                      CultureCase{"Chinese", "zh_Hans_CN", "."},
                      CultureCase{"ChineseSimplified", "en_001", "."},
                      CultureCase{"SerboCroatian", "en_001", "."}, CultureCase{"Unknown", "en_001", "."},
                      CultureCase{"french", "en_001", "."}));

TEST(Cultures, AreSpecificInIcuOrderWithEnglishNames) {
    const std::vector<Culture>& cultures = Device::Cultures();
    ASSERT_GT(cultures.size(), 300u);
    // Strictly ascending ids rule out duplicates too, and the order matters because the choice of
    // culture takes the first match.
    for (std::size_t i = 1; i < cultures.size(); ++i) {
        EXPECT_LT(cultures[i - 1].id, cultures[i].id);
    }
    const auto france = std::find_if(cultures.begin(), cultures.end(), [](const Culture& c) { return c.id == "fr_FR"; });
    // Stops the test here if fr_FR is missing, before the iterator is dereferenced.
    ASSERT_NE(france, cultures.end());
    EXPECT_EQ(france->englishName, "French (France)");
    EXPECT_EQ(std::count_if(cultures.begin(), cultures.end(), [](const Culture& c) { return c.id == "fr"; }), 0)
        << "a language without a region is not a specific culture";
}

struct LanguageCase {
    const char* code;
    const char* name;
};

class LanguageNames : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageNames, MapLocaleCodesToEngineNames) {
    EXPECT_EQ(Device::LanguageName(GetParam().code), GetParam().name);
}

// Case, the separator (- or _) and a suffix such as ".UTF-8" make no difference. Chinese also
// depends on what follows: Hant or TW gives Traditional, while CN or nothing gives Simplified.
// Unmapped and empty codes give "Unknown".
INSTANTIATE_TEST_SUITE_P(
    Codes, LanguageNames,
    ::testing::Values(LanguageCase{"fr", "French"}, LanguageCase{"fr_CA", "French"}, LanguageCase{"de-AT", "German"},
                      LanguageCase{"EN_us", "English"}, LanguageCase{"pt_BR", "Portuguese"},
                      LanguageCase{"nb", "Norwegian"}, LanguageCase{"hr", "SerboCroatian"},
                      LanguageCase{"zh_CN", "ChineseSimplified"}, LanguageCase{"zh", "ChineseSimplified"},
                      LanguageCase{"zh-Hant", "ChineseTraditional"}, LanguageCase{"zh_TW", "ChineseTraditional"},
                      LanguageCase{"ar_EG.UTF-8", "Arabic"}, LanguageCase{"tlh", "Unknown"},
                      LanguageCase{"", "Unknown"}));

// The result depends on the machine, so only its form is checked: an underscore would mean that a
// raw locale code came through.
TEST(Device, SystemLanguageIsAnEngineName) {
    const std::string language = Device::SystemLanguage();
    EXPECT_FALSE(language.empty());
    EXPECT_EQ(language.find('_'), std::string::npos);
}

TEST(Device, SafeAreaIsTheWholeScreenUnlessSet) {
    Device::SetScreenSize({2400, 1080});
    EXPECT_EQ(Device::ScreenSize(), glm::ivec2(2400, 1080));
    EXPECT_EQ(Device::SafeArea(), (ScreenRect{.x = 0, .y = 0, .width = 2400, .height = 1080}));
    // Leaves 88 pixels free on both sides: 88 + 2224 + 88 = 2400.
    const ScreenRect notch{.x = 88, .y = 0, .width = 2224, .height = 1080};
    Device::SetSafeArea(notch);
    EXPECT_EQ(Device::SafeArea(), notch);
    // Clearing the override brings the full screen back and leaves none behind for later tests.
    Device::SetSafeArea(std::nullopt);
    EXPECT_EQ(Device::SafeArea().width, 2400);
}

// The expected version is written out here and has to change together with the one AppInfo
// reports.
TEST(AppInfo, VersionIsTheProjectVersion) { EXPECT_EQ(AppInfo::Version(), "0.1.0"); }

}  // namespace
}  // namespace engine
