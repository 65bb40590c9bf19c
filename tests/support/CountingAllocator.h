#pragma once
// Replaces the program's operator new and delete with ones that count allocations while a
// CountAllocations scope lives, so a test can show that a path allocates nothing. Include it in
// exactly one source file of a test program: the replacements are the program's own; other
// files use AllocationCounter.h.
#include <cstdlib>
#include <new>

#include "AllocationCounter.h"

void* operator new(std::size_t size) {
  Pitfray::Testing::CountAllocation();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  Pitfray::Testing::CountAllocation();
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
