/*
 * Checks which source decides the data directory: the override first, then SPINBRAWL_DATA_DIR,
 * then XDG_DATA_HOME, then HOME. Each case sets all three variables and perhaps the override,
 * resolves the path once and compares it, along with the preferences file inside it. The
 * environment and the override are shared by the whole process, so a guard restores them after
 * each case.
 */
#include "engine/platform/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>

using engine::DataDirectory;

namespace {

const char* const VARIABLES[] = {"SPINBRAWL_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Puts the variables the resolution reads back as they were, whatever the test did.
class EnvironmentGuard {
public:
    EnvironmentGuard() {
        for (const char* name : VARIABLES) {
            const char* value = std::getenv(name);
            // The value is copied because a later setenv or unsetenv may invalidate the pointer
            // getenv returned. An unset variable is stored as nullopt, which keeps it apart from
            // one set to an empty string.
            _saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~EnvironmentGuard() {
        for (const auto& [name, value] : _saved) Set(name, value);
        DataDirectory::ClearOverride();
    }
    // No value removes the variable, while an empty string sets it to empty; the cases rely on
    // that difference.
    static void Set(const std::string& name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

struct Case {
    const char* name;
    std::optional<std::string> overrideDirectory;
    std::optional<std::string> dataDirVariable;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::optional<std::string> expected; ///< nothing: no directory can be found
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DataDirectoryPrecedence : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(DataDirectoryPrecedence, ResolvesTheFirstUsableSource) {
    const Case& c = GetParam();
    // Built before the first change, so it saves the original values; its destructor restores them
    // even when the test returns early or an assertion fails.
    EnvironmentGuard guard;
    EnvironmentGuard::Set("SPINBRAWL_DATA_DIR", c.dataDirVariable);
    EnvironmentGuard::Set("XDG_DATA_HOME", c.xdgDataHome);
    EnvironmentGuard::Set("HOME", c.home);
    if (c.overrideDirectory) DataDirectory::SetOverride(*c.overrideDirectory);

    std::string error;
    std::optional<std::filesystem::path> directory = DataDirectory::Path(&error);
    if (!c.expected) {
        EXPECT_FALSE(directory);
        // With no source left, the message has to name both remedies: setting HOME or passing
        // --data-dir.
        EXPECT_NE(error.find("HOME"), std::string::npos) << error;
        EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
        EXPECT_FALSE(DataDirectory::PrefsPath());
        return;
    }
    std::filesystem::path expected = *c.expected;
    // The case table cannot know the working directory, so a relative expectation such as
    // "rel/dir" is completed here.
    if (expected.is_relative()) expected = std::filesystem::current_path() / expected;
    ASSERT_TRUE(directory) << error;
    EXPECT_EQ(*directory, expected);
    EXPECT_EQ(*DataDirectory::PrefsPath(), expected / "prefs.json");
}

// The override and SPINBRAWL_DATA_DIR name the directory itself, while "/xdg" becomes
// "/xdg/spinbrawl" and "/home/p" becomes "/home/p/.local/share/spinbrawl". A relative
// XDG_DATA_HOME is passed over, unlike a relative override, which is made absolute. In the rows,
// {} means not set and "" means set but empty; both lead to the next source.
INSTANTIATE_TEST_SUITE_P(
    Sources, DataDirectoryPrecedence,
    ::testing::Values(
        Case{"OverrideWins", "/o", "/env", "/xdg", "/home/p", "/o"},
        Case{"RelativeOverrideIsMadeAbsolute", "rel/dir", "/env", "/xdg", "/home/p", "rel/dir"},
        Case{"VariableBeforeXdg", {}, "/env", "/xdg", "/home/p", "/env"},
        Case{"EmptyVariableIsUnset", {}, "", "/xdg", "/home/p", "/xdg/spinbrawl"},
        Case{"XdgDataHome", {}, {}, "/xdg/", "/home/p", "/xdg/spinbrawl"},
        Case{"RelativeXdgIsIgnored", {}, {}, "xdg", "/home/p", "/home/p/.local/share/spinbrawl"},
        Case{"HomeFallback", {}, {}, {}, "/home/p", "/home/p/.local/share/spinbrawl"},
        Case{"NoHome", {}, {}, {}, {}, {}},
        Case{"EmptyHome", {}, {}, "", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });
