#pragma once

// Freed blocks of the engine's big short-lived objects, kept for reuse on
// the thread that freed them.  A sentence makes and frees a word for every
// token, and a word is bigger than the blocks the allocator hands out on its
// quick path: a kept block is handed out again at once.  Small objects
// (groups, readings, candidates, spacing) go to the allocator, which serves
// them faster than a kept block.
//
// A class takes part by declaring
//     static void* operator new(std::size_t size) { return block_pool::Take(size); }
//     static void operator delete(void* p, std::size_t size) noexcept { block_pool::Give(p, size); }
// Derived classes inherit both; a class deleted through a base pointer needs
// a virtual destructor, so that Give learns the size the block was taken
// with.

#include <cstddef>

namespace block_pool {

// Blocks are kept by size rounded up to the grain; blocks above the largest
// kept size always come from the heap and go back to it.
inline constexpr std::size_t kGrain = 16;
inline constexpr std::size_t kLargestKept = 2048;
// The bytes a thread keeps at most; a block freed beyond them goes back to
// the heap, so memory kept stays bounded however long the text.
inline constexpr std::size_t kKeptBytes = std::size_t{4} << 20;

// A block of at least Size bytes: a kept one, else a new one from the heap.
void* Take(std::size_t size);
// Keeps a block taken with the same Size for reuse, or frees it.
void Give(void* block, std::size_t size) noexcept;
// The blocks this thread keeps for Size.
std::size_t KeptCount(std::size_t size);

}  // namespace block_pool
