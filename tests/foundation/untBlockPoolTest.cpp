#include "untBlockPool.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// A pooled object whose fields show whether it was built afresh.
struct TPooled {
    static void* operator new(std::size_t size) { return block_pool::Take(size); }
    static void operator delete(void* p, std::size_t size) noexcept { block_pool::Give(p, size); }
    int Number = 7;
    std::string Text = "fresh";
    char Padding[600] = {};
};

// Sizes no other test of this program allocates through the pool.
constexpr std::size_t kSize = 1000;
constexpr std::size_t kOtherSize = 1500;

}  // namespace

TEST(BlockPool, AFreedBlockServesTheNextRequestOfItsSizeOnly) {
    const std::size_t before = block_pool::KeptCount(kSize);
    void* first = block_pool::Take(kSize);
    block_pool::Give(first, kSize);
    EXPECT_EQ(block_pool::KeptCount(kSize), before + 1);
    void* other = block_pool::Take(kOtherSize);
    EXPECT_NE(other, first);
    EXPECT_EQ(block_pool::KeptCount(kSize), before + 1);
    // Sizes within one grain share their blocks: the block is big enough.
    void* again = block_pool::Take(kSize - 1);
    EXPECT_EQ(again, first);
    EXPECT_EQ(block_pool::KeptCount(kSize), before);
    block_pool::Give(again, kSize - 1);
    block_pool::Give(other, kOtherSize);
}

TEST(BlockPool, AnObjectBuiltInAKeptBlockIsFresh) {
    auto* used = new TPooled;
    used->Number = 99;
    used->Text = "a text long enough to live on the heap, not inside the string";
    used->Padding[0] = 'x';
    void* place = used;
    delete used;
    auto* next = new TPooled;
    EXPECT_EQ(static_cast<void*>(next), place);
    EXPECT_EQ(next->Number, 7);
    EXPECT_EQ(next->Text, "fresh");
    EXPECT_EQ(next->Padding[0], 0);
    delete next;
}

TEST(BlockPool, BigBlocksAreNeverKept) {
    constexpr std::size_t big = block_pool::kLargestKept + 1;
    block_pool::Give(block_pool::Take(big), big);
    EXPECT_EQ(block_pool::KeptCount(big), 0u);
}

TEST(BlockPool, AThreadKeepsNoMoreThanItsBound) {
    // A whole number of grains, so that the block is just that big.
    constexpr std::size_t size = 125 * block_pool::kGrain;
    const std::size_t bound = block_pool::kKeptBytes / size + 50;
    std::thread worker([&] {
        std::vector<void*> blocks;
        for (std::size_t i = 0; i < bound; ++i) blocks.push_back(block_pool::Take(size));
        for (void* block : blocks) block_pool::Give(block, size);
        const std::size_t kept = block_pool::KeptCount(size);
        EXPECT_GT(kept, 0u);
        EXPECT_LE(kept * size, block_pool::kKeptBytes);
        EXPECT_LT(kept, bound);
    });
    worker.join();
    // What the worker kept was its own, and went with it (the leak checker
    // of the sanitised build sees to the freeing).
    EXPECT_EQ(block_pool::KeptCount(size), 0u);
}

TEST(BlockPool, ABlockMayBeFreedOnAnotherThread) {
    void* block = block_pool::Take(kOtherSize + 100);
    std::thread other([block] {
        block_pool::Give(block, kOtherSize + 100);
        EXPECT_EQ(block_pool::KeptCount(kOtherSize + 100), 1u);
    });
    other.join();
    EXPECT_EQ(block_pool::KeptCount(kOtherSize + 100), 0u);
}
