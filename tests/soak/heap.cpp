#include "tests/soak/heap.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#ifdef ORVANE_SANITIZER_OWNS_HEAP

// NOLINTNEXTLINE(bugprone-reserved-identifier,readability-identifier-naming)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();

std::int64_t orvane::soak::heapBytes() {
  return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
}

#else

// The figures of mallinfo2() include each thread's cache, which would hide a slow leak.

namespace {

constinit std::atomic<std::size_t> allocatedBytes = 0;

}  // namespace

void* operator new(std::size_t size) {
  void* block = std::malloc(size);
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  allocatedBytes.fetch_add(malloc_usable_size(block), std::memory_order_relaxed);
  return block;
}

void operator delete(void* block) noexcept {
  allocatedBytes.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
  std::free(block);
}

void operator delete(void* block, std::size_t /*size*/) noexcept { operator delete(block); }

std::int64_t orvane::soak::heapBytes() { return static_cast<std::int64_t>(allocatedBytes.load()); }

#endif
