#pragma once
// Counts heap allocations made by the whole process, so a benchmark can report how many a
// steady-state step makes (the goal is none).
#include <cstdint>

#include <benchmark/benchmark.h>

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

/// Reports allocations per iteration as the "allocs/iter" counter. Call it before adding any
/// other counter, because adding a counter allocates.
inline void ReportAllocations(benchmark::State& state, std::uint64_t allocations) {
    state.counters["allocs/iter"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

} // namespace bench
