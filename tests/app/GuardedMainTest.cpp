/*
 * Checks that GuardedMain::Run turns an escaping exception into status 1 and one line on the given
 * stream, while a body that returns keeps its own status and writes nothing. Each row is run
 * inside the test process, with a string stream taking the error text.
 */
#include "app/GuardedMain.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

struct Escape {
    const char* name;
    std::function<int()> body;
    int exitCode;
    // Compared whole, newline included; empty means nothing may be written.
    std::string err;
};

void PrintTo(const Escape& c, std::ostream* os) { *os << c.name; }

class GuardedMainEscapes : public ::testing::TestWithParam<Escape> {};

} // namespace

TEST_P(GuardedMainEscapes, BecomeOneLineAndAFailedExit) {
    std::ostringstream err;
    EXPECT_EQ(GuardedMain::Run(GetParam().body, err), GetParam().exitCode);
    EXPECT_EQ(err.str(), GetParam().err);
}

// The throwing lambdas need `-> int`: without a return statement their type would be void, which
// does not fit std::function<int()>.
INSTANTIATE_TEST_SUITE_P(
    Bodies, GuardedMainEscapes,
    ::testing::Values(Escape{"ReturnsItsOwnStatus", [] { return 2; }, 2, ""},
                      Escape{"StandardException", []() -> int { throw std::runtime_error("disk on fire"); }, 1,
                             "spinbrawl: unexpected error: disk on fire\n"},
                      Escape{"MessageOfSeveralLines", []() -> int { throw std::logic_error("first\nsecond"); }, 1,
                             "spinbrawl: unexpected error: first\n"},
                      Escape{"OutOfMemory", []() -> int { throw std::bad_alloc(); }, 1,
                             "spinbrawl: unexpected error: std::bad_alloc\n"},
                      Escape{"NotAnException", []() -> int { throw 42; }, 1,
                             "spinbrawl: unexpected error of an unknown kind\n"}),
    [](const auto& info) { return std::string(info.param.name); });
