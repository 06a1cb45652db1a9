#include "storage/StorageUtility.h"

#include "engine/platform/Prefs.h"
#include "storage/Obfuscator.h"

bool StorageUtility::SaveText(std::string_view key, std::string_view text) {
    return SaveToPrefs(key, Obfuscator::Encode(text));
}

std::optional<std::string> StorageUtility::LoadText(std::string_view key) {
    std::optional<StorageData> envelope = LoadFromPrefs(key);
    if (!envelope) return std::nullopt;
    return Obfuscator::Decode(envelope->data);
}

bool StorageUtility::Contains(std::string_view key) { return engine::Prefs::HasKey(key); }

void StorageUtility::Delete(std::string_view key) { engine::Prefs::DeleteKey(key); }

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
