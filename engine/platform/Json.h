#pragma once
// The JSON vocabulary of the game: one document type that keeps members in the order they were
// written (stored records must come out in declaration order), and a parse that never throws.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::ordered_json;

/// Parses a whole JSON text. On failure returns nothing and, if `error` is given, sets it to one
/// line saying what is wrong and where (line and column).
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

} // namespace engine
