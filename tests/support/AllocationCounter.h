#pragma once
// Counts allocations while a CountAllocations scope lives. The counting operator new comes from
// CountingAllocator.h, which exactly one source file of the test program includes.
#include <atomic>

namespace Pitfray::Testing {

inline std::atomic<int> g_countingScopes{0};
inline std::atomic<long> g_countedAllocations{0};

inline void CountAllocation() {
  if (g_countingScopes.load(std::memory_order_relaxed) > 0)
    g_countedAllocations.fetch_add(1, std::memory_order_relaxed);
}

// Counts every allocation from its construction on; count() is the number so far.
class CountAllocations {
 public:
  CountAllocations() : _start(g_countedAllocations.load()) { ++g_countingScopes; }
  ~CountAllocations() { --g_countingScopes; }
  CountAllocations(const CountAllocations&) = delete;
  CountAllocations& operator=(const CountAllocations&) = delete;
  long count() const { return g_countedAllocations.load() - _start; }

 private:
  long _start;
};

}  // namespace Pitfray::Testing
