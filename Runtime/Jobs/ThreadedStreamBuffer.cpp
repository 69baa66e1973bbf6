/*
 * Implements a byte stream with one writer and one reader, over memory that grows, stays fixed, is
 * read-only or wraps as a ring. Each side has a BufferState with a private position and end, plus
 * a published position and lap for the other side to read. Requests beyond the known end go to the
 * overflow handlers, which grow, refuse, wrap or sleep. In a ring, WriteSubmitData hands bytes to
 * the reader and ReadReleaseData hands room back, each waking the other side if it sleeps.
 */
#include "Runtime/Jobs/ThreadedStreamBuffer.h"

#include "Platform/Application/TimeSinceStartup.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"

#include <algorithm>

namespace
{
// Reservations align offsets, not addresses, so the start of the memory has to be aligned too.
constexpr int kDataAlignment = 16;

// Null (reported by the memory manager) when memory runs out.
uint8_t* AllocateData(size_t size)
{
    return static_cast<uint8_t*>(MallocInternal(size, kDataAlignment, kMemUtility, 0, __FILE__, __LINE__));
}
uint8_t* ReallocateData(uint8_t* data, size_t size)
{
    return static_cast<uint8_t*>(ReallocInternal(data, size, kDataAlignment, kMemUtility, 0, __FILE__, __LINE__));
}
void FreeData(uint8_t* data) { FreeInternal(data, kMemUtility); }

// The published pair is read by the other side's thread.
uint32_t LoadShared(const uint32_t& word) { return std::atomic_ref<const uint32_t>(word).load(); }
// The states hold plain words and may lie in a caller's block; atomic_ref makes these accesses
// atomic, in its default sequentially consistent order.
void StoreShared(uint32_t& word, uint32_t value) { std::atomic_ref<uint32_t>(word).store(value); }
} // namespace

// Expects the reader's state first and the writer's directly after it. Both ends are left at 0 for
// the create call to set.
void ThreadedStreamBuffer::SetUp(Mode mode, uint8_t* buffer, uint32_t size, BufferState* states, bool ownsBuffer)
{
    // Must come before the members change, since it frees the old memory. The new buffer therefore
    // must not be memory this stream owns.
    Destroy();
    m_Mode = mode;
    m_Buffer = buffer;
    m_Size = size;
    m_OwnsBuffer = ownsBuffer;
    m_Reader = &states[0];
    m_Writer = &states[1];
    ZeroStates();
    // Other modes leave these null, which Publish and SendSignal accept.
    if (mode == kModeRing)
    {
        m_Mutex = std::make_unique<Mutex>();
        m_WriteSemaphore = std::make_unique<Semaphore>();
        m_ReadSemaphore = std::make_unique<Semaphore>();
    }
}

void ThreadedStreamBuffer::Create(Mode mode, uint32_t size)
{
    uint8_t* data = size != 0 ? AllocateData(size) : nullptr;
    if (!data)
        size = 0;
    SetUp(mode, data, size, m_States, true);
    // The reader's end stays 0, so its first read has to look at what was published.
    m_Writer->end = size;
}

// totalSize includes both states: a 56-byte block leaves 16 bytes of data. The states are cleared
// in any case, so the block must have room for them.
void ThreadedStreamBuffer::CreateFromMemory(Mode mode, uint32_t totalSize, void* block)
{
    uint8_t* bytes = static_cast<uint8_t*>(block);
    uint32_t dataSize = totalSize > kStatesSize ? totalSize - kStatesSize : 0;
    SetUp(mode, bytes + kStatesSize, dataSize, reinterpret_cast<BufferState*>(bytes), false);
    m_Writer->end = dataSize;
}

void ThreadedStreamBuffer::CreateReadOnly(const void* data, uint32_t size)
{
    // The block is only ever read; the writer's end stays 0 so writes are refused.
    SetUp(kModeReadOnly, static_cast<uint8_t*>(const_cast<void*>(data)), size, m_States, false);
    m_Reader->end = size;
}

void ThreadedStreamBuffer::ZeroStates()
{
    *m_Reader = BufferState{};
    *m_Writer = BufferState{};
}

// Rewinds both sides without lock or signal, so no other thread may be using the stream.
void ThreadedStreamBuffer::Reset()
{
    ZeroStates();
    m_Writer->end = m_Size;
}

void ThreadedStreamBuffer::Destroy()
{
    if (m_Buffer)
    {
        if (m_OwnsBuffer)
            FreeData(m_Buffer);
        // The states may lie in the caller's block, so that block must still exist here.
        ZeroStates();
    }
    m_Mode = kModeReadOnly;
    m_Buffer = nullptr;
    m_Size = 0;
    m_OwnsBuffer = false;
    m_Reader = &m_States[0];
    m_Writer = &m_States[1];
    // No thread may still be waiting, because the semaphores it would sleep on go away.
    m_Mutex.reset();
    m_WriteSemaphore.reset();
    m_ReadSemaphore.reset();
    m_WriterWaiting.store(0);
    m_ReaderWaiting.store(0);
    m_ReaderWaitTime = 0;
    m_WriterWaitTime = 0;
}

// Every shared word is stored and loaded sequentially consistent: the release of
// a store publishes the bytes written before it, and the single order of these
// operations keeps "publish, then look for a waiter" against "announce the wait,
// then look again" from both missing the other.
void ThreadedStreamBuffer::Publish(BufferState& state, Mutex* mutex)
{
    // On the same lap one store is enough, so no lock is taken.
    if (state.publishedLapCount == state.lapCount)
        StoreShared(state.publishedPosition, state.position);
    else
    {
        // The other side must never see the new lap with the old position.
        std::unique_lock<Mutex> lock;
        // The waiting side loads the pair under this mutex. If the writer goes from 60 on lap 0 to
        // 12 on lap 1, a mix of 60 and lap 1 would offer 48 bytes not yet written.
        if (mutex)
            lock = std::unique_lock(*mutex);
        StoreShared(state.publishedPosition, state.position);
        StoreShared(state.publishedLapCount, state.lapCount);
    }
}

void ThreadedStreamBuffer::SendSignal(std::atomic<int>& waitingFlag, Semaphore* semaphore)
{
    // Each announced wait is answered by at most one signal.
    int expected = 1;
    if (semaphore && waitingFlag.compare_exchange_strong(expected, 0))
        semaphore->Signal();
}

void ThreadedStreamBuffer::WriteSubmitData()
{
    // Published before signalling; a reader woken earlier could find nothing new and sleep again.
    Publish(*m_Writer, m_Mutex.get());
    SendReadSignal();
}

// In a ring the writer may now overwrite everything already read, so pointers from earlier reads
// must no longer be used.
void ThreadedStreamBuffer::ReadReleaseData()
{
    Publish(*m_Reader, m_Mutex.get());
    SendWriteSignal();
}

bool ThreadedStreamBuffer::FitsInRing(uint64_t length) const
{
    // Waiting could never make more room than the whole ring; a request of exactly m_Size is
    // allowed.
    if (length <= m_Size)
        return true;
    ErrorString(Format("ThreadedStreamBuffer: a reservation of %llu bytes can never fit in a ring of %u bytes",
                       static_cast<unsigned long long>(length), m_Size));
    return false;
}

void* ThreadedStreamBuffer::GetWriteDataPointerPastEnd(uint32_t size, uint32_t alignment)
{
    BufferState& writer = *m_Writer;
    uint32_t start = AlignUp(writer.position, alignment);
    // Added in 64 bits: 32 + 0xFFFFFFF0 would come out as 16 in 32 bits and seem to fit.
    uint64_t stop = uint64_t(start) + size;
    if (!HandleWriteOverflow(start, stop))
        return nullptr;
    writer.position = static_cast<uint32_t>(stop);
    // m_Buffer is read after the handler, which may have moved it. Pointers from earlier
    // reservations are stale after a growth.
    return m_Buffer + start;
}

bool ThreadedStreamBuffer::WriteWordAndValueApart(uint32_t word, const void* value, uint32_t size, uint32_t alignment)
{
    void* wordDestination = GetWriteDataPointer(sizeof(word), 4);
    // Filled before the second reservation, which may move the buffer; after that this pointer is
    // only tested for null.
    if (wordDestination)
        std::memcpy(wordDestination, &word, sizeof(word));
    void* valueDestination = GetWriteDataPointer(size, alignment);
    if (valueDestination)
        std::memcpy(valueDestination, value, size);
    return wordDestination && valueDestination;
}

bool ThreadedStreamBuffer::HandleWriteOverflow(uint32_t& start, uint64_t& stop)
{
    if (m_Mode == kModeGrowing)
        return GrowBuffer(start, stop);
    if (m_Mode != kModeRing)
    {
        ErrorString(Format("ThreadedStreamBuffer: cannot write %llu bytes past the end of this buffer",
                           static_cast<unsigned long long>(stop - start)));
        return false;
    }
    if (!FitsInRing(stop - start))
        return false;
    std::unique_lock lock(*m_Mutex);
    // Eight bytes at 60 in a ring of 64 become 0 to 8 of the next lap, and the last four bytes go
    // unused. The reader finds the same place only by asking for the same sizes and alignments.
    if (stop > m_Size)
    {
        // Must precede the reset of start, which it still needs.
        stop -= start;
        start = 0;
        m_Writer->position = 0;
        m_Writer->lapCount += 1;
    }
    return WaitForRoom(static_cast<uint32_t>(stop), lock);
}

bool ThreadedStreamBuffer::GrowBuffer(uint32_t start, uint64_t stop)
{
    // A 4-byte write past a full 16-byte buffer gives 16 + 8192 = 8208.
    uint64_t newSize = uint64_t(m_Size) + std::max<uint64_t>(stop - start, kGrowStep);
    // An aligned start past the old end can leave the step short of the stop.
    newSize = std::max(newSize, stop);
    if (newSize > UINT32_MAX)
    {
        ErrorString(Format("ThreadedStreamBuffer: cannot grow past 4 GB to hold %llu more bytes",
                           static_cast<unsigned long long>(stop - start)));
        return false;
    }
    uint8_t* data = m_OwnsBuffer && m_Buffer ? ReallocateData(m_Buffer, newSize) : AllocateData(newSize);
    if (!data)
        return false;
    // Caller memory is copied out, never reallocated or freed.
    if (!m_OwnsBuffer && m_Buffer)
        std::memcpy(data, m_Buffer, m_Size);
    // Only the data changes owner. States in a caller's block stay there, so the block must
    // outlive the stream.
    m_OwnsBuffer = true;
    m_Buffer = data;
    m_Size = static_cast<uint32_t>(newSize);
    m_Writer->end = m_Size;
    return true;
}

bool ThreadedStreamBuffer::WaitForRoom(uint32_t stop, std::unique_lock<Mutex>& lock)
{
    BufferState& writer = *m_Writer;
    const BufferState& reader = *m_Reader;
    for (;;)
    {
        uint32_t position = LoadShared(reader.publishedPosition);
        uint32_t lap = LoadShared(reader.publishedLapCount);
        // On the reader's lap the writer may fill up to the buffer's end; one lap ahead, only up
        // to what the reader released. With 8 released, a stop of 12 waits.
        writer.end = lap == writer.lapCount ? m_Size : writer.lapCount == lap + 1 ? position : 0;
        if (stop <= writer.end)
            break;
        m_WriterWaiting.fetch_add(1);
        // Unlocked before sleeping, because the reader needs the mutex to publish a new lap.
        lock.unlock();
        // A release that came before the wait was announced signalled nobody, so the writer
        // answers its own wait.
        if (LoadShared(reader.publishedPosition) != position || LoadShared(reader.publishedLapCount) != lap)
            SendWriteSignal();
        SendReadSignal();
        double start = GetTimeSinceStartup();
        m_WriteSemaphore->WaitForSignal();
        m_WriterWaitTime += GetTimeSinceStartup() - start;
        lock.lock();
    }
    return true;
}

bool ThreadedStreamBuffer::HandleReadOverflow(uint32_t& start, uint64_t& stop)
{
    if (m_Mode == kModeExternal)
    {
        // No wrapping here: the reader follows the writer's published position.
        m_Reader->end = LoadShared(m_Writer->publishedPosition);
        // Fetched once, without sleeping; if it is not enough, the read is refused below.
        if (stop <= m_Reader->end)
            return true;
    }
    if (m_Mode != kModeRing)
    {
        ErrorString(Format("ThreadedStreamBuffer: cannot read %llu bytes past the end of the data",
                           static_cast<unsigned long long>(stop - start)));
        return false;
    }
    if (!FitsInRing(stop - start))
        return false;
    std::unique_lock lock(*m_Mutex);
    if (stop > m_Size)
    {
        stop -= start;
        start = 0;
        m_Reader->position = 0;
        m_Reader->lapCount += 1;
    }
    return WaitForData(static_cast<uint32_t>(stop), lock);
}

bool ThreadedStreamBuffer::WaitForData(uint32_t stop, std::unique_lock<Mutex>& lock)
{
    BufferState& reader = *m_Reader;
    const BufferState& writer = *m_Writer;
    for (;;)
    {
        uint32_t position = LoadShared(writer.publishedPosition);
        uint32_t lap = LoadShared(writer.publishedLapCount);
        // One lap behind the writer, the rest of the buffer counts as readable, including bytes
        // the writer skipped at its end. If the reader has wrapped first, the end is 0 and it
        // waits.
        reader.end = lap == reader.lapCount ? position : lap == reader.lapCount + 1 ? m_Size : 0;
        if (stop <= reader.end)
            break;
        m_ReaderWaiting.fetch_add(1);
        lock.unlock();
        if (LoadShared(writer.publishedPosition) != position || LoadShared(writer.publishedLapCount) != lap)
            SendReadSignal();
        SendWriteSignal();
        double start = GetTimeSinceStartup();
        m_ReadSemaphore->WaitForSignal();
        m_ReaderWaitTime += GetTimeSinceStartup() - start;
        lock.lock();
    }
    return true;
}

bool ThreadedStreamBuffer::CanStream(uint32_t size, uint32_t alignment, uint32_t chunkSize) const
{
    if (size != 0 && chunkSize == 0)
    {
        ErrorString("ThreadedStreamBuffer: streaming needs a chunk size above 0");
        return false;
    }
    // Refuse before the first word, so that the stream stays in step.
    if (m_Mode != kModeRing)
        return true;
    // Checks the rounded size, which is what gets reserved; the first chunk is the largest.
    return FitsInRing(4) && (size == 0 || FitsInRing(AlignUp(std::min(size, chunkSize), alignment)));
}

bool ThreadedStreamBuffer::WriteStreamingData(const void* data, uint32_t size, uint32_t alignment, uint32_t chunkSize)
{
    if (!CanStream(size, alignment, chunkSize) || !WriteValueType<uint32_t>(size))
        return false;
    const uint8_t* source = static_cast<const uint8_t*>(data);
    // A 32-bit offset could wrap to 0 near 4 GB and never reach size.
    for (uint64_t offset = 0; offset < size; offset += chunkSize)
    {
        uint32_t length = static_cast<uint32_t>(std::min<uint64_t>(size - offset, chunkSize));
        void* destination = GetWriteDataPointer(AlignUp(length, alignment), alignment);
        if (!destination)
            return false;
        // Copies length, not the rounded size, so the source is not read past its end.
        std::memcpy(destination, source + offset, length);
        if (!WriteValueType<uint32_t>(kStreamingMarker))
            return false;
        // Submitting per chunk lets the reader free space while a transfer larger than the ring is
        // still going on.
        WriteSubmitData();
    }
    // With size 0 the loop does not run, and this alone publishes the length word.
    WriteSubmitData();
    return true;
}

bool ThreadedStreamBuffer::ReadStreamingData(void* destination, uint32_t size, uint32_t alignment, uint32_t chunkSize)
{
    // The length word is stepped over, not compared: size, alignment and chunkSize must equal the
    // writer's.
    if (!CanStream(size, alignment, chunkSize) || !ReadValueType<uint32_t>())
        return false;
    uint8_t* target = static_cast<uint8_t*>(destination);
    for (uint64_t offset = 0; offset < size; offset += chunkSize)
    {
        uint32_t length = static_cast<uint32_t>(std::min<uint64_t>(size - offset, chunkSize));
        const void* source = GetReadDataPointer(AlignUp(length, alignment), alignment);
        if (!source)
            return false;
        if (target)
            std::memcpy(target + offset, source, length);
        if (!ReadValueType<uint32_t>())
            return false;
        // Only after the copy, since the writer may then reuse the chunk's space.
        ReadReleaseData();
    }
    return true;
}
