#pragma once
// The system language a test chooses, installed for the test's lifetime.
#include <memory>

#include "engine/platform/SystemLanguage.h"

namespace testutil {

class FixedSystemLanguage : public engine::SystemLanguageSource {
public:
    explicit FixedSystemLanguage(engine::SystemLanguage language) : _language(language) {}
    engine::SystemLanguage Language() const override { return _language; }

    /// Installs a fixed language now and the environment's again when it goes.
    class Scope {
    public:
        explicit Scope(engine::SystemLanguage language) {
            engine::SystemLocale::Install(std::make_unique<FixedSystemLanguage>(language));
        }
        ~Scope() { engine::SystemLocale::Install(nullptr); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

private:
    engine::SystemLanguage _language;
};

} // namespace testutil
