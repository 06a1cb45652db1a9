#pragma once
// The JSON vocabulary of the game: one document type that keeps members in the order they were
// written (stored records must come out in declaration order), and a parse that never throws.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::ordered_json;

/// The deepest nesting of arrays and objects a parsed text may have; no stored document of the
/// game comes near it.
constexpr std::size_t MAX_JSON_DEPTH = 512;

/// Parses a whole JSON text. On failure returns nothing and, if `error` is given, sets it to one
/// line saying what is wrong and where (line and column). A text nested deeper than
/// MAX_JSON_DEPTH is refused the same way.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

} // namespace engine
