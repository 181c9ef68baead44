#include "engine/core/block_pool.h"

#include <new>

namespace eng::pool {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kStep = 32, kSizes = 64;  // blocks of 32, 64, ... 2048 bytes

struct FreeBlock {
  FreeBlock* next;
};

struct Lists {
  FreeBlock* heads[kSizes] = {};
  ~Lists();
};

// Set once this thread's lists are gone (blocks let go after that go straight back to the heap).
thread_local bool listsGone = false;
thread_local Lists lists;

Lists::~Lists() {
  listsGone = true;
  for (FreeBlock*& head : heads) {
    while (head) {
      FreeBlock* next = head->next;
      ::operator delete(head);
      head = next;
    }
  }
}

std::size_t sizeClass(std::size_t bytes) { return (bytes + kStep - 1) / kStep - 1; }

}  // namespace

void* take(std::size_t bytes) {
  if (!kPooled || bytes == 0 || bytes > kStep * kSizes) return ::operator new(bytes);
  const std::size_t c = sizeClass(bytes);
  if (!listsGone) {
    if (FreeBlock* b = lists.heads[c]) {
      lists.heads[c] = b->next;
      return b;
    }
  }
  return ::operator new((c + 1) * kStep);  // the whole block of its size, whichever list it ends on
}

void give(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (!kPooled || bytes == 0 || bytes > kStep * kSizes || listsGone) return ::operator delete(block);
  const std::size_t c = sizeClass(bytes);
  auto* b = static_cast<FreeBlock*>(block);
  b->next = lists.heads[c];
  lists.heads[c] = b;
}

}  // namespace eng::pool
