#pragma once
// Counts heap allocations made by the whole process, so a benchmark can report how many a
// steady-state step makes (the goal is none).
#include <cstdint>

namespace bench {

/// Allocations made since the process started.
std::uint64_t AllocationCount();

/// Counts the allocations made between construction and Count().
class AllocationScope {
public:
    AllocationScope() : _start(AllocationCount()) {}
    std::uint64_t Count() const { return AllocationCount() - _start; }

private:
    std::uint64_t _start;
};

} // namespace bench
