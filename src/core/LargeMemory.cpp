#include "core/LargeMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

namespace qv {

namespace {

// Rooms given back, kept for the next load: opening one design after the
// other then finds its file buffer and list blocks already mapped, as the
// heap would have them. Bounded in number and in bytes; when a room does not
// fit, the rooms kept longest are unmapped to make way for it: the design
// closed last is the best guess of what the next one needs (the same design
// opened again, or one like it), not rooms of whatever was open before.
class TSpareRooms {
public:
    void* Take(size_t Bytes)
    {
        std::lock_guard lock(fMutex);
        // The room given back last: the likeliest to be still in the caches.
        for (size_t i = fCount; i-- > 0;) {
            if (fRooms[i].Bytes == Bytes) return Remove(i).Memory;
        }
        return nullptr;
    }
    // False when the room is too big to keep at all.
    bool Keep(void* Memory, size_t Bytes)
    {
        if (Bytes > kMaxBytes) return false;
        TRoom old[kMaxRooms];
        size_t dropped = 0;
        {
            std::lock_guard lock(fMutex);
            while (fCount == kMaxRooms || fTotal + Bytes > kMaxBytes) old[dropped++] = Remove(0);
            fRooms[fCount++] = {Memory, Bytes};
            fTotal += Bytes;
        }
        for (size_t i = 0; i < dropped; ++i) ::munmap(old[i].Memory, old[i].Bytes);
        return true;
    }

private:
    static constexpr size_t kMaxRooms = 64;
    static constexpr size_t kMaxBytes = size_t(64) << 20;
    struct TRoom {
        void* Memory;
        size_t Bytes;
    };
    // Takes room i out of the list; the rest keep their age order. Under
    // the lock.
    TRoom Remove(size_t i)
    {
        const TRoom room = fRooms[i];
        fTotal -= room.Bytes;
        std::move(fRooms + i + 1, fRooms + fCount, fRooms + i);
        --fCount;
        return room;
    }
    std::mutex fMutex;
    TRoom fRooms[kMaxRooms]{};
    size_t fCount = 0;
    size_t fTotal = 0;
};

std::atomic<size_t> gInUse{0};

TSpareRooms& Spares()
{
    static TSpareRooms* spares = new TSpareRooms; // lives to the very end
    return *spares;
}

} // namespace

void* AllocateLarge(size_t Bytes)
{
    if (Bytes > static_cast<size_t>(-1) - kLargePage) throw std::bad_alloc();
    Bytes = RoomBytesFor(Bytes);
    void* p = Spares().Take(Bytes);
    if (!p) {
        // A stepped room is filled in by the call itself, far cheaper than
        // a fault for every 4 KiB page of it on first touch.
        const bool small = Bytes <= kSteppedRoomsUpTo;
        p = ::mmap(nullptr, Bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | (small ? MAP_POPULATE : 0), -1,
                   0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        // A hint only: where the kernel keeps huge pages for those who ask,
        // one fault then fills 2 MiB instead of 4 KiB.
        if (!small) ::madvise(p, Bytes, MADV_HUGEPAGE);
    }
    gInUse += Bytes;
    return p;
}

void FreeLarge(void* Memory, size_t Bytes) noexcept
{
    if (!Memory) return;
    Bytes = RoomBytesFor(Bytes);
    gInUse -= Bytes;
    if (!Spares().Keep(Memory, Bytes)) ::munmap(Memory, Bytes);
}

size_t LargeMemoryInUse() noexcept { return gInUse; }

void TByteBuffer::Free() noexcept
{
    if (!fData) return;
    if (fCapacity >= kLargeMemoryMinimum) FreeLarge(fData, fCapacity);
    else std::free(fData);
}

void TByteBuffer::Reset(size_t Capacity)
{
    Clear();
    if (Capacity == 0) return;
    if (Capacity >= kLargeMemoryMinimum) {
        fData = static_cast<char*>(AllocateLarge(Capacity));
    } else {
        fData = static_cast<char*>(std::malloc(Capacity));
        if (!fData) throw std::bad_alloc();
    }
    fSize = fCapacity = Capacity;
}

void TByteBuffer::GiveBackBefore(size_t Offset) noexcept
{
    if (fCapacity < kLargeMemoryMinimum) return;
    // Whole large pages, by address: the kernel keeps the room in 2 MiB
    // pages where it can, and giving back part of one splits it, which
    // costs more than the reading of it (a split at every step slowed the
    // load of a 55 MB design by a tenth of a second). Only within a large
    // page of the content's end, where the document takes its last rooms
    // while the tail of the file is still held, the small pages passed go
    // back too: at most two splits, and the peak of a big load falls by
    // up to a large page.
    static const uintptr_t smallPage = uintptr_t(::sysconf(_SC_PAGESIZE));
    const uintptr_t start = reinterpret_cast<uintptr_t>(fData);
    const size_t passed = std::min(Offset, fSize);
    const uintptr_t grain = fSize - passed <= kLargePage ? smallPage : kLargePage;
    const uintptr_t end = (start + passed) / grain * grain;
    if (end <= start + fGivenBack) return;
    ::madvise(fData + fGivenBack, end - start - fGivenBack, MADV_DONTNEED);
    fGivenBack = end - start;
}

void TByteBuffer::Append(const char* Data, size_t Size)
{
    if (Size == 0) return;
    if (fCapacity - fSize < Size) {
        size_t capacity = fCapacity ? fCapacity : 64 * 1024;
        while (capacity - fSize < Size) {
            if (capacity > static_cast<size_t>(-1) / 2) throw std::bad_alloc();
            capacity *= 2;
        }
        TByteBuffer grown;
        grown.Reset(capacity);
        if (fSize) std::memcpy(grown.fData, fData, fSize);
        grown.fSize = fSize;
        Swap(grown);
    }
    std::memcpy(fData + fSize, Data, Size);
    fSize += Size;
}

} // namespace qv
