#pragma once
// An allocator for the small objects that the hand searches create and drop by the thousand
// (cards, melds, through std::allocate_shared): freed blocks are kept per block size and handed
// out again, most recently freed first. The general allocator keeps only a few freed blocks of
// each size at hand and takes a slow path for the rest; a search frees its dozens of candidates
// at once and makes as many again in the next search.
//
// Guarantees: every thread keeps its own blocks, so no locking is needed and a block may be freed
// on another thread than the one that took it. At most kKeptBlocks freed blocks of one size are
// kept per thread; beyond that, and for arrays, blocks go back to the general allocator. Kept
// blocks are poisoned under AddressSanitizer, so a use after free is still reported.

#include <array>
#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace CardLibrary {

// The freed blocks of one size and alignment.
template <size_t Size, size_t Align>
class BlockRecycler {
public:
    static constexpr size_t kKeptBlocks = 512;

    static void* Take() {
        if (count == 0) {
            return ::operator new (Size, std::align_val_t{Align});
        }
        void* block = blocks[--count];
        Unpoison(block);
        return block;
    }

    static void Give(void* block) {
        if (count == kKeptBlocks) {
            ::operator delete (block, std::align_val_t{Align});
            return;
        }
        Poison(block);
        blocks[count++] = block;
    }

private:
    static void Poison([[maybe_unused]] void* block) {
#if defined(__SANITIZE_ADDRESS__)
        ASAN_POISON_MEMORY_REGION(block, Size);
#endif
    }
    static void Unpoison([[maybe_unused]] void* block) {
#if defined(__SANITIZE_ADDRESS__)
        ASAN_UNPOISON_MEMORY_REGION(block, Size);
#endif
    }

    // Plain arrays with nothing to destroy: a block freed while the program exits (by an object
    // destroyed after this thread's storage) still finds them usable. Blocks kept when a thread
    // ends stay allocated.
    inline static thread_local std::array<void*, kKeptBlocks> blocks{};
    inline static thread_local size_t count = 0;
};

template <class T>
class RecyclingAllocator {
public:
    using value_type = T;

    RecyclingAllocator() = default;
    // std::allocate_shared allocates its control block through a converted copy.
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>& /*other*/) {
    }  // NOLINT(google-explicit-constructor)

    T* allocate(size_t n) {
        if (n != 1) {
            return static_cast<T*>(::operator new (n * sizeof(T), std::align_val_t{alignof(T)}));
        }
        return static_cast<T*>(BlockRecycler<sizeof(T), alignof(T)>::Take());
    }

    void deallocate(T* object, size_t n) {
        if (n != 1) {
            ::operator delete (object, std::align_val_t{alignof(T)});
            return;
        }
        BlockRecycler<sizeof(T), alignof(T)>::Give(object);
    }

    template <class U>
    bool operator==(const RecyclingAllocator<U>& /*other*/) const {
        return true;
    }
};

}  // namespace CardLibrary
