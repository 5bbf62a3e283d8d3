/*
 * Checks by address which blocks RecyclingAllocator reuses. A single freed block joins a bounded
 * last-in, first-out store belonging to the freeing thread, and the next single allocation of that
 * size takes it from there; arrays bypass the store. Kept blocks outlive the allocator object, so
 * a test that reused another's payload size could find blocks already waiting.
 */
#include "cards/recycling_allocator.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "cards/playing_card.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace CardLibrary {
namespace {

// Each test takes blocks of a size of its own, so that it starts with none kept.
template <size_t Size>
struct Payload {
    char bytes[Size];
};
constexpr size_t kKept = BlockRecycler<232, 1>::kKeptBlocks;

TEST(RecyclingAllocatorTest, HandsOutTheLastFreedBlocksFirstAndKeepsNoMoreThanItsLimit) {
    RecyclingAllocator<Payload<232>> allocator;
    std::vector<Payload<232>*> taken;
    // Five more than the limit, so that freeing them all overfills the store.
    for (size_t k = 0; k < kKept + 5; ++k) {
        taken.push_back(allocator.allocate(1));
    }
    for (Payload<232>* block : taken) {
        allocator.deallocate(block, 1);
    }
    // The first kKept were kept; the five after them went back to the general allocator.
    for (size_t k = kKept; k-- > 0;) {
        // The index runs down from kKept - 1 because the block kept last comes out first.
        Payload<232>* block = allocator.allocate(1);
        EXPECT_EQ(block, taken[k]) << k;
        block->bytes[0] = 1;  // usable again
    }
    // Only these are held again; the last five were already given up above, and freeing them here
    // would be a double free.
    for (size_t k = 0; k < kKept; ++k) {
        allocator.deallocate(taken[k], 1);
    }
}

TEST(RecyclingAllocatorTest, ArraysGoStraightToTheGeneralAllocator) {
    RecyclingAllocator<Payload<240>> allocator;
    Payload<240>* kept = allocator.allocate(1);
    allocator.deallocate(kept, 1);
    Payload<240>* array = allocator.allocate(3);
    allocator.deallocate(array, 3);
    EXPECT_EQ(allocator.allocate(1), kept) << "the array took nothing from the kept blocks";
    allocator.deallocate(kept, 1);
}

TEST(RecyclingAllocatorTest, ABlockFreedOnAnotherThreadJoinsThatThreadsBlocks) {
    RecyclingAllocator<Payload<248>> allocator;
    Payload<248>* block = nullptr;
    // Joining first makes the write to block visible here and rules out a race.
    std::thread([&] { block = allocator.allocate(1); }).join();
    allocator.deallocate(block, 1);
    EXPECT_EQ(allocator.allocate(1), block);
    allocator.deallocate(block, 1);
}

TEST(RecyclingAllocatorTest, CardCopiesReuseTheBlocksOfDroppedCopies) {
    const PlayingCard joker("0J");
    PlayingCardPtr copy = joker.Copy();
    const PlayingCard* first = copy.get();
    // The old copy must go before the next is made; plain assignment would build the new one while
    // the old still held its block.
    copy.reset();
    copy = joker.Copy();
    EXPECT_EQ(copy.get(), first);
    EXPECT_TRUE(copy->Equals(joker));
    EXPECT_EQ(copy->ToShortString(), "0J");
}

#if defined(__SANITIZE_ADDRESS__)
TEST(RecyclingAllocatorTest, KeptBlocksArePoisonedUntilHandedOutAgain) {
    RecyclingAllocator<Payload<256>> allocator;
    Payload<256>* block = allocator.allocate(1);
    EXPECT_FALSE(__asan_address_is_poisoned(block->bytes + 100));
    allocator.deallocate(block, 1);
    EXPECT_TRUE(__asan_address_is_poisoned(block->bytes + 100));
    // Memory returned to the general allocator would be poisoned too; getting the same address
    // back shows that the block was kept.
    EXPECT_EQ(allocator.allocate(1), block);
    EXPECT_FALSE(__asan_address_is_poisoned(block->bytes + 100));
    allocator.deallocate(block, 1);
}
#endif

}  // namespace
}  // namespace CardLibrary
