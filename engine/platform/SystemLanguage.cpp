/*
 * Turns locale names into one of three languages and serves the answer through a replaceable
 * source. By default each query reads the environment again, picks the first usable variable and
 * parses its locale name. Install with null falls back to that default, so a source is present at
 * all times.
 */
#include "engine/platform/SystemLanguage.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

std::unique_ptr<SystemLanguageSource>& Current() {
    static std::unique_ptr<SystemLanguageSource> s_source = std::make_unique<EnvironmentLanguageSource>();
    return s_source;
}

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

} // namespace

SystemLanguage EnvironmentLanguageSource::Language() const {
    return SystemLocale::FromEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                         std::getenv("LANG"));
}

SystemLanguage SystemLocale::Language() { return Current()->Language(); }

void SystemLocale::Install(std::unique_ptr<SystemLanguageSource> source) {
    Current() = source ? std::move(source) : std::make_unique<EnvironmentLanguageSource>();
}

SystemLanguage SystemLocale::FromLocaleName(std::string_view name) {
    // "language[_territory][.codeset][@modifier]", or the tag form with dashes and a script.
    name = name.substr(0, name.find_first_of(".@"));
    std::string lower;
    // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
    // char may hold.
    for (char c : name) lower.push_back(c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    std::string_view rest = lower;
    // Takes the next part off the front of rest: "zh_hant_hk" gives "zh", then "hant", then "hk".
    const auto next = [&rest] {
        const std::size_t cut = rest.find('_');
        const std::string_view part = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
        return part;
    };
    if (next() != "zh") return SystemLanguage::Other;
    // A region is only remembered while the loop goes on, because a script in a later part
    // overrides it: "zh_CN_Hant" ends as traditional.
    SystemLanguage byRegion = SystemLanguage::Other;
    while (!rest.empty()) {
        const std::string_view part = next();
        if (part == "hant") return SystemLanguage::ChineseTraditional;
        if (part == "hans") return SystemLanguage::ChineseSimplified;
        if (part == "tw" || part == "hk" || part == "mo") byRegion = SystemLanguage::ChineseTraditional;
        if (part == "cn" || part == "sg") byRegion = SystemLanguage::ChineseSimplified;
    }
    return byRegion;
}

SystemLanguage SystemLocale::FromEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                             const char* lang) {
    if (IsSet(language)) {
        const std::string_view list(language);
        const std::string_view first = list.substr(0, list.find(':'));
        // A list that starts with a colon, such as ":zh_CN", has an empty first entry and falls
        // through to the other variables.
        if (!first.empty()) return FromLocaleName(first);
    }
    for (const char* value : {lcAll, lcMessages, lang})
        if (IsSet(value)) return FromLocaleName(value);
    return SystemLanguage::Other;
}

} // namespace engine
