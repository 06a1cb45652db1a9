#include "engine/platform/Json.h"

#include <algorithm>

namespace engine {
namespace {

/// The deepest nesting of arrays and objects, or MAX_JSON_DEPTH + 1 as soon as it goes deeper.
/// Counted on the bytes before the library sees them: its copies and comparisons recurse once per
/// level, so a file of enough brackets would overflow the stack on every start.
std::size_t NestingDepth(std::string_view text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MAX_JSON_DEPTH) return depth;
            deepest = std::max(deepest, depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

} // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    if (NestingDepth(text) > MAX_JSON_DEPTH) {
        if (error) *error = "arrays and objects are nested more than " + std::to_string(MAX_JSON_DEPTH) + " deep";
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        if (error) {
            // The library prefixes its messages with an internal id ("[json.exception.parse_error.101] ")
            // that means nothing to a player reading the log.
            std::string_view message = e.what();
            if (auto close = message.find("] "); !message.empty() && message.front() == '[' && close != std::string_view::npos)
                message.remove_prefix(close + 2);
            *error = message;
        }
        return std::nullopt;
    }
}

} // namespace engine
