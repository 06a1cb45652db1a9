#pragma once
// The language the device's user reads, as far as the game's texts care: simplified Chinese,
// traditional Chinese or anything else. On the desktop it comes from the locale environment
// (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG: the first that is set wins, and of LANGUAGE's
// colon-separated list its first entry). Tests install their own source.
#include <memory>
#include <string_view>

namespace engine {

enum class SystemLanguage { Other = 0, ChineseSimplified = 1, ChineseTraditional = 2 };

/// Where the system language comes from.
class SystemLanguageSource {
public:
    virtual ~SystemLanguageSource() = default;
    virtual SystemLanguage Language() const = 0;
};

/// The locale environment of the process, read on every call.
class EnvironmentLanguageSource : public SystemLanguageSource {
public:
    SystemLanguage Language() const override;
};

class SystemLocale {
public:
    static SystemLanguage Language();
    /// Makes source the current one; nullptr puts the environment back.
    static void Install(std::unique_ptr<SystemLanguageSource> source);

    /// The language of one locale name such as "zh_TW.UTF-8", "zh-Hant-HK" or "en_US": a script
    /// (Hans, Hant) decides when one is named, else the region (CN, SG simplified; TW, HK, MO
    /// traditional). Chinese of no known region or script counts as other.
    static SystemLanguage FromLocaleName(std::string_view name);
    /// The language of a locale environment: each value may be null (unset) or empty (unset).
    static SystemLanguage FromEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                          const char* lang);
};

} // namespace engine
