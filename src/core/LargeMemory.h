#pragma once
// Memory for big arrays that a load fills at once: a file's bytes, the blocks
// of the lists of a document (the steps of 100,000 holes). Taken from the
// operating system in whole rooms that are present at once: 2 MiB pages
// where the kernel offers them, and smaller rooms faulted in by one call. A
// fresh document of 100 MB otherwise costs 25,000 page faults, one by one,
// which on a virtual machine is more time than reading the file.
#include <cstddef>
#include <string_view>
#include <utility>

namespace qv {

// Large rooms come in whole pages of this size.
inline constexpr size_t kLargePage = size_t(2) << 20;
// Rooms up to kSteppedRoomsUpTo come in steps of kRoomStep, made present by
// the call that maps them; larger ones in whole large pages.
inline constexpr size_t kRoomStep = size_t(64) << 10;
inline constexpr size_t kSteppedRoomsUpTo = size_t(1) << 20;
// Below this a file's bytes are better kept on the heap.
inline constexpr size_t kLargeMemoryMinimum = 1u << 20;

// The room AllocateLarge really hands out for a request of Bytes: up to a
// megabyte whole steps of 64 KiB, above it whole large pages. A room's own
// size gives the same room again.
constexpr size_t RoomBytesFor(size_t Bytes)
{
    if (Bytes <= kSteppedRoomsUpTo) return Bytes == 0 ? kRoomStep : (Bytes + kRoomStep - 1) / kRoomStep * kRoomStep;
    return (Bytes + kLargePage - 1) / kLargePage * kLargePage;
}

// Room of Bytes (more than 0), rounded up by RoomBytesFor, its content
// undefined: rooms up to a megabyte are made present by the call, larger ones
// in 2 MiB pages where the kernel offers them. Throws std::bad_alloc.
void* AllocateLarge(size_t Bytes);
// Gives back room of AllocateLarge with the size it was asked for.
void FreeLarge(void* Memory, size_t Bytes) noexcept;

// Bytes of large rooms handed out and not yet given back (rounded by
// RoomBytesFor): with the heap's own figures, what a document holds.
size_t LargeMemoryInUse() noexcept;

// Bytes of a file in memory: like a std::string, but never zero-filled before
// it is read into, and in large pages when it is big.
class TByteBuffer {
public:
    TByteBuffer() = default;
    TByteBuffer(const TByteBuffer&) = delete;
    TByteBuffer& operator=(const TByteBuffer&) = delete;
    TByteBuffer(TByteBuffer&& o) noexcept { Swap(o); }
    TByteBuffer& operator=(TByteBuffer&& o) noexcept
    {
        TByteBuffer(std::move(o)).Swap(*this);
        return *this;
    }
    ~TByteBuffer() { Free(); }

    // Room for Capacity bytes with the size set to Capacity; the content
    // is undefined until written. The old content is gone.
    void Reset(size_t Capacity);
    // Keeps the first Size bytes (Size not above the size).
    void Shrink(size_t Size)
    {
        if (Size < fSize) fSize = Size;
    }
    // Appends, growing the room by doubling.
    void Append(const char* Data, size_t Size);
    // Gives the whole large pages before Offset back to the system, for a
    // reader that has passed them for good, and within a large page of the
    // end the whole small pages before it too: a big file then no longer
    // stays in memory beside the document built from it. Those bytes read
    // as zeros from then on. A buffer on the heap (below
    // kLargeMemoryMinimum) keeps its bytes.
    void GiveBackBefore(size_t Offset) noexcept;
    void Clear() noexcept
    {
        Free();
        fData = nullptr;
        fSize = fCapacity = fGivenBack = 0;
    }

    char* data() { return fData; }
    const char* data() const { return fData; }
    size_t size() const { return fSize; }
    bool empty() const { return fSize == 0; }
    std::string_view View() const { return {fData, fSize}; }
    operator std::string_view() const { return View(); }

private:
    void Free() noexcept;
    void Swap(TByteBuffer& o) noexcept
    {
        std::swap(fData, o.fData);
        std::swap(fSize, o.fSize);
        std::swap(fCapacity, o.fCapacity);
        std::swap(fGivenBack, o.fGivenBack);
    }
    char* fData = nullptr;
    size_t fSize = 0;
    size_t fCapacity = 0;
    size_t fGivenBack = 0; // bytes at the start given back by GiveBackBefore
};

} // namespace qv
