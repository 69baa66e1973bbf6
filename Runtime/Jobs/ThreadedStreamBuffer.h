#pragma once
// A byte stream with one writer and one reader. Ring mode: the two sides run
// on different threads over a fixed-size circular buffer and wait for each
// other only when it is full or empty. Growing mode: one thread records into
// memory that grows on demand. Read-only mode plays a recorded block back.
// Values sit at 4-byte aligned positions; both sides must reserve the same
// sequence of sizes and alignments, so they take the same wrap decisions.
// The reader sees only what the writer has submitted, and the writer reuses
// only what the reader has released: a ring writer submits before it fills.
#include "Runtime/Base/Assert.h"
#include "Runtime/Base/Mutex.h"
#include "Runtime/Base/Semaphore.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#include <memory>
#include <mutex>
#include <type_traits>

class ThreadedStreamBuffer
{
public:
    enum Mode
    {
        kModeRing = 0,
        kModeReadOnly = 1,
        kModeGrowing = 2,
        kModeExternal = 3, // caller memory that starts with the two states
    };

    // One side's progress. The other side reads only the published pair.
    struct BufferState
    {
        uint32_t position;
        uint32_t end; // how far this side may go without asking for more
        uint32_t lapCount;
        uint32_t publishedPosition;
        uint32_t publishedLapCount;
    };
    static constexpr uint32_t kStatesSize = 2 * sizeof(BufferState);
    static constexpr uint32_t kGrowStep = 8192;
    static constexpr uint32_t kStreamingMarker = 1234;

    ThreadedStreamBuffer() = default;
    ~ThreadedStreamBuffer() { Destroy(); }
    ThreadedStreamBuffer(const ThreadedStreamBuffer&) = delete;
    ThreadedStreamBuffer& operator=(const ThreadedStreamBuffer&) = delete;

    void Create(Mode mode, uint32_t size);
    // The block holds the reader and writer states, then the data area.
    // Blocks smaller than the two states get an empty data area.
    void CreateFromMemory(Mode mode, uint32_t totalSize, void* block);
    void CreateReadOnly(const void* data, uint32_t size);
    void Reset();
    void Destroy();

    Mode GetMode() const { return m_Mode; }
    uint8_t* GetBuffer() const { return m_Buffer; }
    // Bytes recorded so far in growing mode, the data area's size otherwise.
    uint32_t GetCurrentSize() const { return m_Mode == kModeGrowing ? m_Writer->position : m_Size; }
    uint32_t GetAllocatedSize() const { return m_Size; }

    // Writer side. A reservation that can never be satisfied (larger than the
    // ring, past a read-only block, out of address space) is logged and
    // answers null or false; nothing is written then.
    void* GetWriteDataPointer(uint32_t size, uint32_t alignment);
    // Values go to 4-byte aligned positions (or their own alignment when
    // larger, so that pointers can be read in place).
    template <class T>
    bool WriteValueType(const T& value);
    // A 4-byte word, then a value: placed as the two writes one after the
    // other would place them, in one reservation when both fit.
    template <class T>
    bool WriteWordAndValue(uint32_t word, const T& value);
    // The same placement, with the value filled in where it goes: `fill`
    // gets the T to write every field of. A value built just before the
    // write is then never read back from the stack as one wide block, which
    // the processor cannot forward from the narrower stores that made it.
    template <class T, class Fill>
    bool WriteWordAndFill(uint32_t word, Fill&& fill);
    // WriteWordAndFill, then room for `tailSize` bytes where a byte-aligned
    // reservation would put them, all in one reservation; answers where the
    // tail goes, or null with nothing written when they do not all fit
    // before the writable end as it stands.
    template <class T, class Fill>
    uint8_t* TryWriteWordFillAndTail(uint32_t word, uint32_t tailSize, Fill&& fill);
    // A word and two values, placed as the three writes one after the other
    // would place them, in one reservation when all fit.
    template <class T, class U>
    bool WriteWordAndTwoValues(uint32_t word, const T& first, const U& second);
    bool WriteStreamingData(const void* data, uint32_t size, uint32_t alignment = 4, uint32_t chunkSize = 4096);
    // Publishes everything written so far and wakes a sleeping reader.
    void WriteSubmitData();

    // Reader side; answers null or false when the data can never come.
    const void* GetReadDataPointer(uint32_t size, uint32_t alignment);
    template <class T>
    const T* ReadValueType();
    // A null destination skips the data.
    bool ReadStreamingData(void* destination, uint32_t size, uint32_t alignment = 4, uint32_t chunkSize = 4096);
    // Frees the space read so far for the writer and wakes a sleeping writer.
    void ReadReleaseData();

    // Seconds each side spent asleep, for frame measurements.
    double GetReaderWaitTime() const { return m_ReaderWaitTime; }
    double GetWriterWaitTime() const { return m_WriterWaitTime; }
    void ResetReaderWaitTime() { m_ReaderWaitTime = 0; }
    void ResetWriterWaitTime() { m_WriterWaitTime = 0; }

private:
    template <class T>
    static constexpr uint32_t ValueAlignment() { return alignof(T) > 4 ? alignof(T) : 4; }
    static uint32_t AlignUp(uint32_t value, uint32_t alignment)
    {
        RUVOV_ASSERT(alignment != 0 && (alignment & (alignment - 1)) == 0);
        return (value + alignment - 1) & ~(alignment - 1);
    }
    // Where a word and then a T go after `position`, and where they end;
    // each worked out from the position itself rather than one from another.
    // The next write waits on the position this one stores, so the fewer
    // steps between loading it and storing the new one, the sooner it runs.
    struct ValuePlacement
    {
        uint32_t start;
        uint64_t stop;
    };
    // Where a T goes after `position` and where it ends: the end straight
    // from the position when the size keeps the alignment.
    template <class T>
    static ValuePlacement PlaceValue(uint64_t position)
    {
        constexpr uint32_t alignment = ValueAlignment<T>();
        const uint32_t start = AlignUp(uint32_t(position), alignment);
        if constexpr (sizeof(T) % alignment == 0)
            return {start, (position + sizeof(T) + alignment - 1) & ~uint64_t(alignment - 1)};
        else
            return {start, uint64_t(start) + sizeof(T)};
    }
    struct Placement
    {
        uint32_t start, valueStart;
        uint64_t stop;
    };
    template <class T>
    static Placement PlaceWordAndValue(uint32_t position)
    {
        // The value's place after the aligned word is the place after
        // position + 4, both being multiples of 4.
        const ValuePlacement value = PlaceValue<T>(uint64_t(position) + 4);
        return {AlignUp(position, 4), value.start, value.stop};
    }
    void SetUp(Mode mode, uint8_t* buffer, uint32_t size, BufferState* states, bool ownsBuffer);
    void ZeroStates();

    bool HandleWriteOverflow(uint32_t& start, uint64_t& stop);
    // GetWriteDataPointer's way past the writable end, out of line so that
    // the common path keeps its positions in registers.
    void* GetWriteDataPointerPastEnd(uint32_t size, uint32_t alignment);
    // WriteWordAndValue's two writes one by one, when they reach past the end.
    bool WriteWordAndValueApart(uint32_t word, const void* value, uint32_t size, uint32_t alignment);
    bool HandleReadOverflow(uint32_t& start, uint64_t& stop);
    bool GrowBuffer(uint32_t start, uint64_t stop);
    // Both wait with the ring mutex held by lock, releasing it while asleep.
    bool WaitForRoom(uint32_t stop, std::unique_lock<Mutex>& lock);
    bool WaitForData(uint32_t stop, std::unique_lock<Mutex>& lock);
    bool FitsInRing(uint64_t length) const;
    bool CanStream(uint32_t size, uint32_t alignment, uint32_t chunkSize) const;

    static void Publish(BufferState& state, Mutex* mutex);
    static void SendSignal(std::atomic<int>& waitingFlag, Semaphore* semaphore);
    void SendReadSignal() { SendSignal(m_ReaderWaiting, m_ReadSemaphore.get()); }
    void SendWriteSignal() { SendSignal(m_WriterWaiting, m_WriteSemaphore.get()); }

    Mode m_Mode = kModeReadOnly;
    uint8_t* m_Buffer = nullptr;
    uint32_t m_Size = 0;
    bool m_OwnsBuffer = false;
    BufferState* m_Reader = &m_States[0];
    BufferState* m_Writer = &m_States[1];
    BufferState m_States[2] = {};
    std::unique_ptr<Mutex> m_Mutex; // ring mode: lap changes and waiting decisions
    std::unique_ptr<Semaphore> m_WriteSemaphore; // the writer sleeps here when full
    std::unique_ptr<Semaphore> m_ReadSemaphore;  // the reader sleeps here when empty
    std::atomic<int> m_WriterWaiting{0};
    std::atomic<int> m_ReaderWaiting{0};
    double m_ReaderWaitTime = 0;
    double m_WriterWaitTime = 0;
};

inline void* ThreadedStreamBuffer::GetWriteDataPointer(uint32_t size, uint32_t alignment)
{
    BufferState& writer = *m_Writer;
    const uint32_t start = AlignUp(writer.position, alignment);
    const uint64_t stop = uint64_t(start) + size;
    if (stop > writer.end) [[unlikely]]
        return GetWriteDataPointerPastEnd(size, alignment);
    writer.position = static_cast<uint32_t>(stop);
    return m_Buffer + start;
}

inline const void* ThreadedStreamBuffer::GetReadDataPointer(uint32_t size, uint32_t alignment)
{
    BufferState& reader = *m_Reader;
    uint32_t start = AlignUp(reader.position, alignment);
    uint64_t stop = uint64_t(start) + size;
    if (stop > reader.end && !HandleReadOverflow(start, stop))
        return nullptr;
    reader.position = static_cast<uint32_t>(stop);
    return m_Buffer + start;
}

template <class T>
[[gnu::always_inline]] inline bool ThreadedStreamBuffer::WriteValueType(const T& value)
{
    static_assert(std::is_trivially_copyable_v<T>, "the stream carries plain values");
    constexpr uint32_t alignment = ValueAlignment<T>();
    BufferState& writer = *m_Writer;
    const auto [start, stop] = PlaceValue<T>(writer.position);
    void* destination;
    if (stop > writer.end) [[unlikely]]
    {
        destination = GetWriteDataPointerPastEnd(sizeof(T), alignment);
        if (!destination)
            return false;
    }
    else
    {
        writer.position = static_cast<uint32_t>(stop);
        destination = m_Buffer + start;
    }
    std::memcpy(destination, &value, sizeof(T));
    return true;
}

// Inlined always: it is the command writer's common path.
template <class T>
[[gnu::always_inline]] inline bool ThreadedStreamBuffer::WriteWordAndValue(uint32_t word, const T& value)
{
    static_assert(std::is_trivially_copyable_v<T>, "the stream carries plain values");
    BufferState& writer = *m_Writer;
    const auto [start, valueStart, stop] = PlaceWordAndValue<T>(writer.position);
    if (stop > writer.end) [[unlikely]]
        return WriteWordAndValueApart(word, &value, sizeof(T), ValueAlignment<T>());
    uint8_t* buffer = m_Buffer;
    writer.position = static_cast<uint32_t>(stop);
    std::memcpy(buffer + start, &word, sizeof(word));
    std::memcpy(buffer + valueStart, &value, sizeof(T));
    return true;
}

template <class T, class Fill>
[[gnu::always_inline]] inline bool ThreadedStreamBuffer::WriteWordAndFill(uint32_t word, Fill&& fill)
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>,
                  "the stream carries plain values");
    BufferState& writer = *m_Writer;
    const auto [start, valueStart, stop] = PlaceWordAndValue<T>(writer.position);
    if (stop > writer.end) [[unlikely]]
    {
        T value;
        fill(value);
        return WriteWordAndValueApart(word, &value, sizeof(T), ValueAlignment<T>());
    }
    uint8_t* buffer = m_Buffer;
    writer.position = static_cast<uint32_t>(stop);
    std::memcpy(buffer + start, &word, sizeof(word));
    fill(*::new (buffer + valueStart) T);
    return true;
}

template <class T, class Fill>
[[gnu::always_inline]] inline uint8_t* ThreadedStreamBuffer::TryWriteWordFillAndTail(uint32_t word, uint32_t tailSize,
                                                                                   Fill&& fill)
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>,
                  "the stream carries plain values");
    BufferState& writer = *m_Writer;
    const auto [start, valueStart, valueStop] = PlaceWordAndValue<T>(writer.position);
    const uint64_t stop = valueStop + tailSize;
    if (stop > writer.end)
        return nullptr;
    uint8_t* buffer = m_Buffer;
    writer.position = static_cast<uint32_t>(stop);
    std::memcpy(buffer + start, &word, sizeof(word));
    fill(*::new (buffer + valueStart) T);
    return buffer + valueStop;
}

template <class T, class U>
[[gnu::always_inline]] inline bool ThreadedStreamBuffer::WriteWordAndTwoValues(uint32_t word, const T& first,
                                                                             const U& second)
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_copyable_v<U>,
                  "the stream carries plain values");
    BufferState& writer = *m_Writer;
    const auto [start, firstStart, firstStop] = PlaceWordAndValue<T>(writer.position);
    // Where the second goes after the first: the first's end itself when
    // that is aligned for it already, which the sizes tell at compile time.
    constexpr bool secondFollows =
        sizeof(T) % ValueAlignment<U>() == 0 && ValueAlignment<T>() % ValueAlignment<U>() == 0;
    const uint64_t secondStart = secondFollows ? firstStop : AlignUp(uint32_t(firstStop), ValueAlignment<U>());
    const uint64_t stop = secondStart + sizeof(U);
    if (stop > writer.end) [[unlikely]]
    {
        const bool firstWritten = WriteWordAndValueApart(word, &first, sizeof(T), ValueAlignment<T>());
        return WriteValueType(second) && firstWritten;
    }
    uint8_t* buffer = m_Buffer;
    writer.position = static_cast<uint32_t>(stop);
    std::memcpy(buffer + start, &word, sizeof(word));
    std::memcpy(buffer + firstStart, &first, sizeof(T));
    std::memcpy(buffer + secondStart, &second, sizeof(U));
    return true;
}

template <class T>
const T* ThreadedStreamBuffer::ReadValueType()
{
    return static_cast<const T*>(GetReadDataPointer(sizeof(T), ValueAlignment<T>()));
}
