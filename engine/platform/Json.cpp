#include "engine/platform/Json.h"

namespace engine {

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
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
