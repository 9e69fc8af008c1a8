#pragma once
// Counts every heap allocation of a benchmark program, so that a figure can
// report its allocations per run or per bar. It replaces the global
// operator new, so exactly one source of a program includes it.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace pendrel::bench {
inline std::atomic<std::int64_t> g_allocations{0};
}  // namespace pendrel::bench

// The counter's operator new takes its memory from malloc, which GCC cannot
// see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  pendrel::bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
