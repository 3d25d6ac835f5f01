#pragma once

// Freed blocks of the engine's short-lived objects (words, groups, readings,
// candidates, the parsed entries the readings copy), kept for reuse on the
// thread that freed them.  A sentence makes and frees thousands of them, and
// the general heap sorts and merges its free lists at many such requests (at
// every one of a word's size); a kept block is handed out again at once.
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
