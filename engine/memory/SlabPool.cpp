#include "engine/memory/SlabPool.h"

#include <array>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

#if SPINBRAWL_POOL_ASAN
#include <sanitizer/asan_interface.h>
#define POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define POOL_POISON(p, n) ((void)(p), (void)(n))
#define POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {
namespace {

// Size classes: 16-byte steps up to 256 bytes, 64-byte steps up to 1 KB, 256-byte steps up to
// 4 KB. Rounding wastes at most a quarter of a chunk.
constexpr std::size_t SMALL_LIMIT = 256, SMALL_STEP = 16;
constexpr std::size_t MEDIUM_LIMIT = 1024, MEDIUM_STEP = 64;
constexpr std::size_t LARGE_STEP = 256;
constexpr std::size_t SMALL_CLASSES = SMALL_LIMIT / SMALL_STEP;                          // 16
constexpr std::size_t MEDIUM_CLASSES = (MEDIUM_LIMIT - SMALL_LIMIT) / MEDIUM_STEP;       // 12
constexpr std::size_t LARGE_CLASSES = (SlabPool::MAX_CHUNK - MEDIUM_LIMIT) / LARGE_STEP; // 12
constexpr std::size_t CLASS_COUNT = SMALL_CLASSES + MEDIUM_CLASSES + LARGE_CLASSES;

/// A block holds at least this many chunks, and is at least BLOCK_BYTES big.
constexpr std::size_t BLOCK_BYTES = 64 * 1024;
constexpr std::size_t MIN_CHUNKS_PER_BLOCK = 16;

constexpr std::size_t ClassOf(std::size_t size) {
    if (size == 0) size = 1;
    if (size <= SMALL_LIMIT) return (size - 1) / SMALL_STEP;
    if (size <= MEDIUM_LIMIT) return SMALL_CLASSES + (size - SMALL_LIMIT - 1) / MEDIUM_STEP;
    return SMALL_CLASSES + MEDIUM_CLASSES + (size - MEDIUM_LIMIT - 1) / LARGE_STEP;
}

constexpr std::size_t SizeOfClass(std::size_t index) {
    if (index < SMALL_CLASSES) return (index + 1) * SMALL_STEP;
    if (index < SMALL_CLASSES + MEDIUM_CLASSES) return SMALL_LIMIT + (index - SMALL_CLASSES + 1) * MEDIUM_STEP;
    return MEDIUM_LIMIT + (index - SMALL_CLASSES - MEDIUM_CLASSES + 1) * LARGE_STEP;
}

static_assert(ClassOf(SlabPool::MAX_CHUNK) == CLASS_COUNT - 1);
static_assert(SizeOfClass(ClassOf(SlabPool::MAX_CHUNK)) == SlabPool::MAX_CHUNK);

constexpr std::size_t CACHE_LINE = 64;
constexpr std::size_t PREFETCH_REACH = 4 * CACHE_LINE;

struct FreeChunk {
    FreeChunk* next;
};

/// This thread's free lists. Plain data, so a thread ends without running anything for it.
struct FreeLists {
    std::array<FreeChunk*, CLASS_COUNT> heads;
};
thread_local FreeLists t_lists{};

/// Every block ever taken, kept reachable for the leak checker; never destroyed.
struct Blocks {
    std::mutex mutex;
    std::vector<void*> all;
    std::size_t bytes = 0;
};
Blocks& TheBlocks() {
    static Blocks* blocks = new Blocks;
    return *blocks;
}

/// Carves a new block into chunks of class index and threads them onto this thread's list.
void Refill(std::size_t index) {
    const std::size_t chunk = SizeOfClass(index);
    std::size_t count = BLOCK_BYTES / chunk;
    if (count < MIN_CHUNKS_PER_BLOCK) count = MIN_CHUNKS_PER_BLOCK;
    const std::size_t bytes = count * chunk;
    auto* block = static_cast<char*>(::operator new(bytes, std::align_val_t{SlabPool::ALIGNMENT}));
    {
        Blocks& blocks = TheBlocks();
        std::lock_guard<std::mutex> lock(blocks.mutex);
        blocks.all.push_back(block);
        blocks.bytes += bytes;
    }
    // Threaded so that the block's chunks are handed out in address order.
    FreeChunk* head = t_lists.heads[index];
    for (std::size_t i = count; i-- > 0;) {
        auto* free = reinterpret_cast<FreeChunk*>(block + i * chunk);
        free->next = head;
        head = free;
        POOL_POISON(block + i * chunk, chunk);
    }
    t_lists.heads[index] = head;
}

/// The header in front of an unsized allocation; 16 bytes, so the memory after it keeps the
/// pool's alignment.
struct alignas(SlabPool::ALIGNMENT) UnsizedHeader {
    std::uint64_t magic;
    std::uint64_t size; ///< bytes asked for, this header included
};
constexpr std::uint64_t UNSIZED_MAGIC = 0x5350494e504f4f4cull;

} // namespace

std::size_t SlabPool::ChunkSize(std::size_t size) { return size > MAX_CHUNK ? 0 : SizeOfClass(ClassOf(size)); }

void* SlabPool::Allocate(std::size_t size) {
    if (size > MAX_CHUNK) return ::operator new(size, std::align_val_t{ALIGNMENT});
    const std::size_t index = ClassOf(size);
    if (!t_lists.heads[index]) Refill(index);
    FreeChunk* chunk = t_lists.heads[index];
    POOL_UNPOISON(chunk, sizeof(FreeChunk));
    t_lists.heads[index] = chunk->next;
    POOL_UNPOISON(chunk, SizeOfClass(index));
    // The list runs through memory last touched when its chunks were freed, often long ago: start
    // fetching the next one now, so the next request of this size does not wait for it. All of it
    // (up to four cache lines), since a scene object is written from end to end as it is made.
    if (const char* next = reinterpret_cast<const char*>(chunk->next)) {
        const std::size_t reach = SizeOfClass(index) < PREFETCH_REACH ? SizeOfClass(index) : PREFETCH_REACH;
        for (std::size_t offset = 0; offset < reach; offset += CACHE_LINE) __builtin_prefetch(next + offset, 1);
    }
    return chunk;
}

void SlabPool::Release(void* memory, std::size_t size) noexcept {
    if (!memory) return;
    if (size > MAX_CHUNK) {
        ::operator delete(memory, std::align_val_t{ALIGNMENT});
        return;
    }
    const std::size_t index = ClassOf(size);
    auto* chunk = static_cast<FreeChunk*>(memory);
    chunk->next = t_lists.heads[index];
    t_lists.heads[index] = chunk;
    POOL_POISON(memory, SizeOfClass(index));
}

SlabPool::Totals SlabPool::GetTotals() {
    Blocks& blocks = TheBlocks();
    std::lock_guard<std::mutex> lock(blocks.mutex);
    return {blocks.all.size(), blocks.bytes};
}

void* SlabPool::AllocateUnsized(std::size_t size) {
    const std::size_t total = size + sizeof(UnsizedHeader);
    auto* header = static_cast<UnsizedHeader*>(Allocate(total));
    header->magic = UNSIZED_MAGIC;
    header->size = total;
    return header + 1;
}

void SlabPool::ReleaseUnsized(void* memory) noexcept {
    if (!memory) return;
    auto* header = static_cast<UnsizedHeader*>(memory) - 1;
    if (header->magic != UNSIZED_MAGIC) {
        // Not ours: taken from the heap before the pool was put in place.
        std::free(memory);
        return;
    }
    header->magic = 0;
    Release(header, static_cast<std::size_t>(header->size));
}

} // namespace engine
