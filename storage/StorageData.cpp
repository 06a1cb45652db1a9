/*
 * Pairs a text with its digest and turns the pair into JSON and back; parsing checks only the
 * shape, so a caller must still ask IsValid() before using the data.
 */
#include "storage/StorageData.h"

#include "engine/platform/Json.h"
#include "storage/DataHash.h"

// Call this after the last change to data, since a later change leaves the old check behind and
// IsValid() then fails.
void StorageData::ComputeCheck() { check = DataHash::CreateCheck(data); }

bool StorageData::IsValid() const { return DataHash::CreateCheck(data) == check; }

std::string StorageData::ToJson() const {
    engine::Json envelope = engine::Json::object();
    envelope["data"] = data;
    envelope["check"] = check;
    return envelope.dump();
}

std::optional<StorageData> StorageData::FromJson(std::string_view json) {
    std::optional<engine::Json> envelope = engine::ParseJson(json);
    if (!envelope || !envelope->is_object()) return std::nullopt;
    auto dataMember = envelope->find("data");
    if (dataMember == envelope->end() || !dataMember->is_string()) return std::nullopt;
    StorageData result;
    result.data = dataMember->get<std::string>();
    if (auto checkMember = envelope->find("check"); checkMember != envelope->end() && checkMember->is_string())
        result.check = checkMember->get<std::string>();
    return result;
}
