#include "untBlockPool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A kept block is poisoned, so that a use after delete still shows.
#define VELQUOR_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define VELQUOR_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define VELQUOR_POISON(p, n) ((void)(p), (void)(n))
#define VELQUOR_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

using block_pool::kGrain;
using block_pool::kLargestKept;

constexpr std::size_t kShelfCount = kLargestKept / kGrain + 1;

// Shelf of a size (sizes 1..kLargestKept), and the size of its blocks.
std::size_t shelfIndex(std::size_t size) { return (size == 0 ? 1 : size + kGrain - 1) / kGrain; }
std::size_t blockSize(std::size_t index) { return index * kGrain; }

// The kept blocks of one size, linked through their first bytes.
struct Shelf {
    std::size_t count = 0;
    void* head = nullptr;
};

struct Shelves {
    Shelf shelf[kShelfCount];
    std::size_t keptBytes = 0;
    ~Shelves();
};

// Set once the thread's shelves are gone (thread exit, program exit): a block
// freed later, by a destructor that runs after them, goes to the heap.
// Trivially destructible, so it can still be read then.
thread_local bool shelvesGone = false;
thread_local Shelves shelves;

Shelves::~Shelves() {
    shelvesGone = true;
    for (std::size_t i = 0; i < kShelfCount; ++i) {
        Shelf& s = shelf[i];
        while (s.head) {
            void* block = s.head;
            VELQUOR_UNPOISON(block, blockSize(i));
            s.head = *static_cast<void**>(block);
            ::operator delete(block);
        }
        s.count = 0;
    }
    keptBytes = 0;
}

}  // namespace

namespace block_pool {

void* Take(std::size_t size) {
    if (size > kLargestKept) return ::operator new(size);
    const std::size_t index = shelfIndex(size);
    if (!shelvesGone) {
        Shelf& s = shelves.shelf[index];
        if (s.head) {
            void* block = s.head;
            VELQUOR_UNPOISON(block, blockSize(index));
            s.head = *static_cast<void**>(block);
            --s.count;
            shelves.keptBytes -= blockSize(index);
            return block;
        }
    }
    return ::operator new(blockSize(index));
}

void Give(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > kLargestKept) {
        ::operator delete(block);
        return;
    }
    const std::size_t index = shelfIndex(size);
    const std::size_t bytes = blockSize(index);
    if (!shelvesGone && shelves.keptBytes + bytes <= kKeptBytes) {
        Shelf& s = shelves.shelf[index];
        *static_cast<void**>(block) = s.head;
        s.head = block;
        ++s.count;
        shelves.keptBytes += bytes;
        VELQUOR_POISON(block, bytes);
        return;
    }
    ::operator delete(block);
}

std::size_t KeptCount(std::size_t size) {
    if (size > kLargestKept || shelvesGone) return 0;
    return shelves.shelf[shelfIndex(size)].count;
}

}  // namespace block_pool
