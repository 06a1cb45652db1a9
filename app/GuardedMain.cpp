#include "app/GuardedMain.h"

#include <exception>
#include <ostream>
#include <string_view>

namespace {

constexpr int EXIT_FAILED = 1;

/// The first line of what, so the report stays one line whatever the message holds.
std::string_view FirstLine(std::string_view what) { return what.substr(0, what.find('\n')); }

} // namespace

int GuardedMain::Run(const std::function<int()>& body, std::ostream& err) {
    try {
        return body();
    } catch (const std::exception& error) {
        err << "spinbrawl: unexpected error: " << FirstLine(error.what()) << "\n";
    } catch (...) {
        err << "spinbrawl: unexpected error of an unknown kind\n";
    }
    err.flush();
    return EXIT_FAILED;
}
