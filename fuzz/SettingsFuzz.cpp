// The settings file as the game opens it at start: the input is written as prefs.json into a data
// directory of its own (on /dev/shm when there is one, so each input costs no disk), opened with
// ProgressStore::Open and the progress read from it with PlayerData::Load, as the first use of the
// record does. Then:
//   - the file's original bytes are still on the disk, as prefs.json or as a copy set aside;
//   - whatever was read is saved and must read back the same.
#include "app/CommandLine.h"
#include "app/ProgressStore.h"
#include "engine/log/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/JsonFileSettingsStore.h"
#include "engine/platform/Prefs.h"
#include "storage/PlayerData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path s_directory;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool SomeFileHolds(const fs::path& directory, std::string_view bytes) {
    for (const fs::directory_entry& entry : fs::directory_iterator(directory))
        if (entry.is_regular_file() && entry.file_size() == bytes.size() && ReadAll(entry.path()) == bytes) return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    s_directory = base / ("spinbrawl-settings-fuzz-" + std::to_string(::getpid()));
    // A run that ends normally leaves nothing behind; one that crashed keeps its last directory.
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(s_directory, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(bytes), size);
    fs::remove_all(s_directory);
    fs::create_directories(s_directory);
    const fs::path file = s_directory / engine::DataDirectory::PREFS_FILE_NAME;
    {
        std::ofstream out(file, std::ios::binary);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
        if (!out) std::abort();
    }

    CommandLineOptions options;
    options.dataDirectory = s_directory.string();
    std::ostringstream err;
    if (!ProgressStore::Open(options, err)) std::abort();
    PlayerData::Load(PlayerData::JSON_DATA_KEY);
    if (!SomeFileHolds(s_directory, input)) std::abort(); // the player's file was lost

    auto& store = dynamic_cast<engine::JsonFileSettingsStore&>(engine::Prefs::Store());
    if (store.Save()) {
        const engine::JsonFileSettingsStore reread(file, engine::JsonFileSettingsStore::Access::ReadOnly);
        if (reread.AllValues() != store.AllValues()) std::abort();
    }
    return 0;
}
