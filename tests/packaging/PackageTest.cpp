// The installable game: the .deb the build packs, opened the way dpkg installs it, and the same
// install rules run into a temporary root the way `make install DESTDIR=... PREFIX=/usr` runs
// them. The installed game must start from there, find its own jars and show up on the desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/AppVersion.h"
#include "tests/app/BinaryRunner.h"
#include "tests/engine/platform/TempDirectory.h"
#include "tests/support/JavaSanitizerOptions.h"
#include "tests/support/PngReader.h"

namespace {

namespace fs = std::filesystem;
using testutil::RunResult;

bool HaveProgram(const std::string& name) { return testutil::Run(name, {"--version"}).exitCode == 0; }

/// The .deb of this version in the folder the package's setup test packs into.
fs::path DebFile() {
    const std::string prefix = std::string("spinbrawl_") + SPINBRAWL_VERSION + "_";
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(SPINBRAWL_PACKAGE_DIR, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && entry.path().extension() == ".deb") return entry.path();
    }
    return {};
}

/// Every file under root (folders left out), as paths relative to it, sorted.
std::vector<std::string> FilesUnder(const fs::path& root) {
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_directory()) files.push_back(fs::relative(entry.path(), root).string());
    std::sort(files.begin(), files.end());
    return files;
}

class Package : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveProgram("dpkg")) GTEST_SKIP() << "dpkg is not installed here, so a .deb cannot be opened";
        deb = DebFile();
        ASSERT_FALSE(deb.empty()) << "no spinbrawl_" << SPINBRAWL_VERSION << "_*.deb in " << SPINBRAWL_PACKAGE_DIR
                                  << " (the package.cpack test makes it)";
        const RunResult unpacked = testutil::Run("dpkg", {"-x", deb.string(), root.Path().string()});
        ASSERT_EQ(unpacked.exitCode, 0) << unpacked.err;
    }
    std::string Field(const std::string& name) const {
        const RunResult field = testutil::Run("dpkg-deb", {"-f", deb.string(), name});
        return field.exitCode == 0 ? field.out : std::string();
    }
    fs::path Game() const { return root.Path() / "usr/bin/spinbrawl"; }

    fs::path deb;
    testutil::TempDirectory root;
};

TEST_F(Package, TheUnpackedGameSaysItsVersionAndPlaysHeadless) {
    const RunResult version = testutil::Run(Game().string(), {"--version"});
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_NE(version.out.find(SPINBRAWL_VERSION), std::string::npos) << version.out;

    testutil::TempDirectory data;
    std::vector<std::string> environment = JavaSanitizerEnvironment();
    environment.push_back("SPINBRAWL_DATA_DIR=" + data.Path().string());
    environment.push_back("SPINBRAWL_AUDIO=null");
    environment.push_back("SPINBRAWL_LOG=info");
    environment.push_back("SPINBRAWL_JAVA_CLASS_PATH"); // the jars must come from the package alone
#if SPINBRAWL_PACKAGE_HAS_JAVA
    // The ad bridge starts a Java VM over the jars, which the installed game must find under its
    // own prefix rather than in the build tree.
    const RunResult run = testutil::Run(Game().string(), {"--headless", "--ads", "bridge", "--seconds", "2"}, environment);
    EXPECT_NE(run.err.find("Init ads with provider TouTiao"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("No native bridge"), std::string::npos) << run.err;
#else
    const RunResult run = testutil::Run(Game().string(), {"--headless", "--seconds", "2"}, environment);
#endif
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("headless: level 1,"), std::string::npos) << run.out;
}

TEST_F(Package, ItsDesktopEntryStartsTheGameWithItsIcon) {
    const fs::path entry = root.Path() / "usr/share/applications/spinbrawl.desktop";
    const std::string text = testutil::TempDirectory::ReadFile(entry);
    EXPECT_NE(text.find("\nExec=spinbrawl\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nIcon=spinbrawl\n"), std::string::npos) << text;
    if (HaveProgram("desktop-file-validate")) {
        const RunResult valid = testutil::Run("desktop-file-validate", {entry.string()});
        EXPECT_EQ(valid.exitCode, 0) << valid.out << valid.err;
        EXPECT_EQ(valid.out + valid.err, "") << "no warnings either";
    }

    for (const int size : {64, 128, 256}) {
        SCOPED_TRACE(size);
        const std::string side = std::to_string(size);
        testutil::Picture icon;
        std::string why;
        ASSERT_TRUE(testutil::PngReader::Read(
            (root.Path() / ("usr/share/icons/hicolor/" + side + "x" + side + "/apps/spinbrawl.png")).string(), icon, why))
            << why;
        EXPECT_EQ(icon.width, size);
        EXPECT_EQ(icon.height, size);
        // Drawn, not blank: clear corners round a picture that covers the middle.
        for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
            EXPECT_EQ(icon.At(x, y).a, 0) << x << "," << y;
        int opaque = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) opaque += icon.At(x, y).a == 255 ? 1 : 0;
        EXPECT_GT(opaque, size * size / 4);
        EXPECT_EQ(icon.At(size / 2, size * 3 / 5).a, 255) << "the top stands in the middle";
    }
}

TEST_F(Package, ItsFieldsNameTheGameAndTheLibrariesItNeeds) {
    EXPECT_EQ(Field("Package"), "spinbrawl\n");
    EXPECT_EQ(Field("Version"), std::string(SPINBRAWL_VERSION) + "\n");
    EXPECT_EQ(Field("Section"), "games\n");
    EXPECT_NE(Field("Maintainer"), "");
    EXPECT_NE(Field("Description"), "");
    const std::string depends = Field("Depends");
    for (const char* library : {"libc6", "libsdl2-2.0-0", "libopenal1", "libpng16-16", "libgl1"})
        EXPECT_NE(depends.find(library), std::string::npos) << library << " in " << depends;
    EXPECT_EQ(depends.find("jre"), std::string::npos) << "the game starts without Java: " << depends;
    EXPECT_NE(Field("Suggests").find("default-jre-headless"), std::string::npos);
}

TEST_F(Package, MakeInstallPutsTheSameFilesInPlace) {
    testutil::TempDirectory destination;
    const RunResult install = testutil::Run(SPINBRAWL_CMAKE, {"--install", SPINBRAWL_BUILD_DIR, "--prefix", "/usr"},
                                            {"DESTDIR=" + destination.Path().string()});
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    EXPECT_EQ(FilesUnder(destination.Path()), FilesUnder(root.Path()));
    const RunResult version = testutil::Run((destination.Path() / "usr/bin/spinbrawl").string(), {"--version"});
    EXPECT_EQ(version.exitCode, 0) << version.err;
}

} // namespace
