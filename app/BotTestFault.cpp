/*
 * Parses a fault request from the environment and carries it out when the matching level is
 * reported. A malformed value becomes an error text instead of a fault.
 */
#include "app/BotTestFault.h"

#include <charconv>
#include <cstdlib>
#include <string_view>
#include <unistd.h>

std::optional<BotTestFault::Fault> BotTestFault::FromEnvironment(std::string& error) {
    const char* value = std::getenv(VARIABLE);
    if (value == nullptr) return std::nullopt;
    const std::string_view text = value;
    const std::size_t colon = text.find(':');
    Fault fault;
    bool good = colon != std::string_view::npos;
    if (good) {
        // For "3:hang" the colon is at index 1 and the number must end exactly there; "3x:hang"
        // stops at the x and is refused, as is level 0.
        auto [end, failure] = std::from_chars(text.data(), text.data() + colon, fault.level);
        good = failure == std::errc() && end == text.data() + colon && fault.level >= 1;
    }
    const std::string_view kind = good ? text.substr(colon + 1) : std::string_view();
    if (kind == "crash") fault.kind = Kind::Crash;
    else if (kind == "hang") fault.kind = Kind::Hang;
    else if (kind == "garbage") fault.kind = Kind::Garbage;
    else good = false;
    if (!good) {
        error = std::string(VARIABLE) + " is '" + std::string(text) + "'; use N:crash, N:hang or N:garbage";
        return std::nullopt;
    }
    return fault;
}

bool BotTestFault::Strike(const std::optional<Fault>& fault, int level) {
    if (!fault || fault->level != level) return false;
    switch (fault->kind) {
    case Kind::Crash: std::abort();
    case Kind::Hang:
        // pause returns after a handled signal, so the loop puts the process back to sleep.
        for (;;) ::pause();
    case Kind::Garbage: return true;
    }
    return false;
}
