/*
 * Writes texts to the settings store in checked envelopes and reads them back. Saving encodes the
 * text, computes the check over the encoded form, sets the value and then writes the store;
 * loading goes the other way and stops at the first step that fails. When a stored value is
 * unusable, KeepAside preserves the settings file where it can and logs the reason.
 */
#include "storage/StorageUtility.h"

#include "engine/log/Log.h"
#include "engine/platform/CorruptCopy.h"
#include "engine/platform/JsonFileSettingsStore.h"
#include "engine/platform/Prefs.h"
#include "storage/Obfuscator.h"

#include <fstream>
#include <iterator>

bool StorageUtility::SaveText(std::string_view key, std::string_view text) {
    return SaveToPrefs(key, Obfuscator::Encode(text));
}

// Nothing is returned for every kind of failure, so a caller that must name the cause has to take
// the steps itself, as PlayerData::Load does.
std::optional<std::string> StorageUtility::LoadText(std::string_view key) {
    std::optional<StorageData> envelope = LoadFromPrefs(key);
    if (!envelope) return std::nullopt;
    return Obfuscator::Decode(envelope->data);
}

bool StorageUtility::Contains(std::string_view key) { return engine::Prefs::HasKey(key); }

void StorageUtility::Delete(std::string_view key) { engine::Prefs::DeleteKey(key); }

// The text is stored as given, without encoding; LoadText can read it back only if it is already
// Base64.
bool StorageUtility::SaveToPrefs(std::string_view key, std::string_view text) {
    StorageData envelope;
    envelope.data = text;
    envelope.ComputeCheck();
    engine::Prefs::SetString(key, envelope.ToJson());
    return engine::Prefs::Save();
}

std::optional<StorageData> StorageUtility::LoadFromPrefs(std::string_view key) {
    std::optional<std::string> stored = engine::Prefs::Store().GetString(key);
    if (!stored) return std::nullopt;
    std::optional<StorageData> envelope = StorageData::FromJson(*stored);
    if (!envelope || !envelope->IsValid()) return std::nullopt;
    return envelope;
}

void StorageUtility::KeepAside(std::string_view key, std::string_view problem) {
    // Only a file-backed store has something to copy. For another kind of store the cast gives
    // null and the log line is all that happens.
    const auto* file = dynamic_cast<const engine::JsonFileSettingsStore*>(&engine::Prefs::Store());
    if (!file) {
        engine::Log::Error("stored value '", key, "' cannot be used (", problem, "); progress starts from the defaults");
        return;
    }
    const std::filesystem::path& path = file->Path();
    if (file->IsReadOnly()) {
        engine::Log::Error("settings file '", path.string(), "': '", key, "' cannot be used (", problem,
                           "); progress starts from the defaults and the file is left as it is");
        return;
    }
    // Until the record is saved again the file holds the value as it was read: a save of other
    // settings writes it back unchanged.
    std::string error = "it cannot be read again";
    // Stays empty if the file cannot be opened or read, which leaves the preset error text for the
    // log; CopyAside receives the same string for its own failures.
    std::optional<std::filesystem::path> copy;
    // Binary mode keeps the copy byte for byte, without newline translation. Reaching the end of
    // the file is normal here, so only bad() counts as a failed read.
    if (std::ifstream in(path, std::ios::binary); in) {
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!in.bad()) copy = engine::CorruptCopy::CopyAside(path, bytes, error);
    }
    if (copy)
        engine::Log::Error("settings file '", path.string(), "': '", key, "' cannot be used (", problem,
                           "); the original is kept as '", copy->string(), "' and progress starts from the defaults");
    else
        engine::Log::Error("settings file '", path.string(), "': '", key, "' cannot be used (", problem, ") and ",
                           error, "; progress starts from the defaults");
}
