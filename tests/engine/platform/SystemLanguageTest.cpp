/*
 * Checks how a system language is derived from the four locale variables. The values are passed as
 * arguments, so the cases do not depend on the environment of the machine. Each row gives the
 * variables in order of precedence, and the single parameterized test compares the result with the
 * expected language.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/platform/SystemLanguage.h"

using engine::SystemLanguage;
using engine::SystemLocale;

namespace {

// Null and "" are separate inputs, but both must count as unset and let the next variable decide.
struct LocaleCase {
    const char* name;
    const char* language; ///< LANGUAGE, then LC_ALL, LC_MESSAGES, LANG; null = unset
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    SystemLanguage expected;
};
void PrintTo(const LocaleCase& c, std::ostream* out) { *out << c.name; }

class SystemLanguageTest : public ::testing::TestWithParam<LocaleCase> {};

// The first variable that is set decides even when it is not Chinese: LC_MESSAGES en_GB with LANG
// zh_CN gives OTHER.
TEST_P(SystemLanguageTest, TheFirstLocaleSetNamesTheLanguage) {
    const LocaleCase& c = GetParam();
    EXPECT_EQ(SystemLocale::FromEnvironment(c.language, c.lcAll, c.lcMessages, c.lang), c.expected);
}

constexpr auto SIMPLIFIED = SystemLanguage::ChineseSimplified;
constexpr auto TRADITIONAL = SystemLanguage::ChineseTraditional;
constexpr auto OTHER = SystemLanguage::Other;

// A script tag outranks the region, so zh-Hant-CN is traditional and zh_Hans_HK simplified.
// Without a script the region decides, in either letter case, and a bare zh names neither form, so
// it gives OTHER. In en_ZH the letters stand in the region's place and do not count. LANGUAGE may
// be a list: from zh_TW:zh_CN:en only zh_TW is used, and it also beats LANG.
INSTANTIATE_TEST_SUITE_P(
    Locales, SystemLanguageTest,
    ::testing::Values(LocaleCase{"MainlandUtf8", nullptr, nullptr, nullptr, "zh_CN.UTF-8", SIMPLIFIED},
                      LocaleCase{"Singapore", nullptr, nullptr, nullptr, "zh_SG.GB2312", SIMPLIFIED},
                      LocaleCase{"HansScriptTag", nullptr, nullptr, nullptr, "zh-Hans", SIMPLIFIED},
                      LocaleCase{"Taiwan", nullptr, nullptr, nullptr, "zh_TW.UTF-8", TRADITIONAL},
                      LocaleCase{"HongKongWithModifier", nullptr, nullptr, nullptr, "zh_HK.Big5HKSCS@stroke", TRADITIONAL},
                      LocaleCase{"Macau", nullptr, nullptr, nullptr, "zh_MO", TRADITIONAL},
                      LocaleCase{"HantScriptBeatsARegion", nullptr, nullptr, nullptr, "zh-Hant-CN", TRADITIONAL},
                      LocaleCase{"HansScriptBeatsARegion", nullptr, nullptr, nullptr, "zh_Hans_HK", SIMPLIFIED},
                      LocaleCase{"UpperCase", nullptr, nullptr, nullptr, "ZH_tw", TRADITIONAL},
                      LocaleCase{"ChineseOfNoKnownRegion", nullptr, nullptr, nullptr, "zh", OTHER},
                      LocaleCase{"English", nullptr, nullptr, nullptr, "en_US.UTF-8", OTHER},
                      LocaleCase{"ZhAsARegionIsNotChinese", nullptr, nullptr, nullptr, "en_ZH", OTHER},
                      LocaleCase{"PlainC", nullptr, nullptr, nullptr, "C", OTHER},
                      LocaleCase{"NothingSet", nullptr, nullptr, nullptr, nullptr, OTHER},
                      LocaleCase{"LanguageListFirstEntryWins", "zh_TW:zh_CN:en", nullptr, nullptr, "zh_CN.UTF-8", TRADITIONAL},
                      LocaleCase{"EmptyLanguageIsUnset", "", nullptr, nullptr, "zh_TW.UTF-8", TRADITIONAL},
                      LocaleCase{"LcAllBeatsLang", nullptr, "zh_HK.UTF-8", nullptr, "zh_CN.UTF-8", TRADITIONAL},
                      LocaleCase{"LcMessagesBeatsLang", nullptr, nullptr, "en_GB.UTF-8", "zh_CN.UTF-8", OTHER},
                      LocaleCase{"EmptyLcAllIsUnset", nullptr, "", nullptr, "zh_CN.UTF-8", SIMPLIFIED}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
