/*
 * Writes submitted frames as PNG files on several threads while keeping the results in submission
 * order. The producer fills a buffer from Reserve and hands it over with Submit; workers compare,
 * encode and write partial files in parallel, then Commit lets them finish one at a time by order
 * number. One mutex and one condition variable serve the producer and the workers. m_Reserved is
 * used outside that mutex, so Reserve and Submit belong to a single thread. The first failure
 * stops further output, but frames still pass through Commit so that waiting threads move on.
 */
#include "Classes/FrameWritePool.h"

#include "Classes/FramePNGEncoder.h"
#include "Classes/WholeFileWrite.h"
#include "Runtime/Base/Assert.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kMaxFrameEncoderThreads = 4;
}

FrameWritePool::FrameWritePool(int threads, int capacity) : m_Capacity(size_t(capacity))
{
    RUVOV_ASSERT(threads >= 1 && capacity >= threads);
    m_Threads.reserve(size_t(threads));
    for (int i = 0; i < threads; ++i)
        m_Threads.emplace_back([this] {
            pthread_setname_np(pthread_self(), "FrameEncoder");
            Encode();
        });
}

FrameWritePool::~FrameWritePool() { Finish(); }

uint8_t* FrameWritePool::Reserve(int width, int height)
{
    RUVOV_ASSERT(width > 0 && height > 0);
    // A buffer reserved but not yet submitted is reused, so repeated calls take one slot and may
    // just change its size.
    if (!m_Reserved)
    {
        std::unique_lock lock(m_Mutex);
        RUVOV_ASSERT(!m_Stopping);
        // Holds the producer back while m_Capacity frames are reserved, queued or in work; Commit
        // frees the slots.
        m_Changed.wait(lock, [this] { return m_Held < m_Capacity; });
        if (m_Failed)
            return nullptr;
        if (m_SpareBuffers.empty())
            m_Reserved = std::make_shared<Pixels>();
        else
        {
            m_Reserved = std::move(m_SpareBuffers.back());
            m_SpareBuffers.pop_back();
        }
        ++m_Held;
    }
    m_Reserved->width = width;
    m_Reserved->height = height;
    // A reused buffer of the same size is not cleared again.
    m_Reserved->rgba.resize(size_t(width) * size_t(height) * 4);
    return m_Reserved->rgba.data();
}

void FrameWritePool::Submit(const std::string& path, int stream, const uint8_t* rgba, int width, int height)
{
    RUVOV_ASSERT(rgba && width > 0 && height > 0 && stream >= 0);
    // Pixels already in the reserved buffer are not copied; any other pointer is copied into one
    // first.
    const bool inReserved = m_Reserved && rgba == m_Reserved->rgba.data();
    RUVOV_ASSERT(!inReserved || (m_Reserved->width == width && m_Reserved->height == height));
    if (!inReserved)
    {
        uint8_t* buffer = Reserve(width, height);
        if (!buffer)
            return;
        std::memcpy(buffer, rgba, m_Reserved->rgba.size());
    }
    {
        std::lock_guard lock(m_Mutex);
        SharedPixels& last = StreamOf(stream).lastSubmitted;
        Frame& frame = m_Waiting.emplace_back();
        frame.order = m_Submitted++;
        frame.path = path;
        frame.stream = stream;
        frame.pixels = m_Reserved;
        // The stream's last frame is kept alive for comparison with this one, and this one then
        // takes its place for the next.
        frame.previous = last;
        last = std::move(m_Reserved);
    }
    // Wakes all waiters, since Reserve, idle workers and Commit share the condition variable and a
    // single wake-up could reach the wrong one.
    m_Changed.notify_all();
}

namespace
{
template <typename P>
bool SameFramePixels(const P& a, const P& b)
{
    return a.width == b.width && a.height == b.height && a.rgba == b.rgba;
}
} // namespace

void FrameWritePool::Encode()
{
    std::vector<uint8_t> png;
    for (;;)
    {
        Frame frame;
        bool dropped = false;
        {
            std::unique_lock lock(m_Mutex);
            m_Changed.wait(lock, [this] { return !m_Waiting.empty() || m_Stopping; });
            // Stopping ends a worker only once the queue is empty, so frames already submitted are
            // still handled.
            if (m_Waiting.empty())
                return;
            frame = std::move(m_Waiting.front());
            m_Waiting.pop_front();
            dropped = m_Failed;
        }
        std::string reason;
        // A dropped frame skips the encoding but still goes to Commit, because later frames wait
        // for its order number.
        const bool written = !dropped && EncodeOrRepeat(frame, png, reason);
        Commit(frame, written, std::move(reason));
    }
}

bool FrameWritePool::EncodeOrRepeat(Frame& frame, std::vector<uint8_t>& png, std::string& reason)
{
    // An identical frame is just marked: the bytes to repeat may still be in work on another
    // thread. For frames A, A, B, the second reuses the first's bytes and the third is encoded.
    if (frame.previous && SameFramePixels(*frame.previous, *frame.pixels))
        return frame.repeat = true;
    if (!EncodeFramePNG(frame.pixels->rgba.data(), frame.pixels->width, frame.pixels->height, png))
    {
        reason = "cannot encode the frame";
        return false;
    }
    const bool written = WritePartialFile(frame.path, png.data(), png.size(), reason);
    // The bytes stay with the frame for the repeats that may follow it.
    frame.png = std::make_shared<const std::vector<uint8_t>>(std::move(png));
    png = {};
    return written;
}

bool FrameWritePool::CommitRepeat(const Frame& frame, const Stream& stream, std::string& reason) const
{
    // The frame before was written, or the pool would have failed.
    RUVOV_ASSERT(stream.lastWritten);
    // Called from Commit in order, when lastWritten holds the bytes of the frame before.
    return WriteWholeFile(frame.path, stream.lastWritten->data(), stream.lastWritten->size(), reason);
}

void FrameWritePool::Commit(Frame& frame, bool written, std::string reason)
{
    std::unique_lock lock(m_Mutex);
    m_Changed.wait(lock, [&] { return m_NextCommit == frame.order; });
    Stream& stream = StreamOf(frame.stream);
    if (m_Failed)
    {
        // A repeat has no partial file yet, so there is nothing to discard.
        if (written && !frame.repeat)
            DiscardPartialFile(frame.path);
    }
    else if (written && (frame.repeat ? CommitRepeat(frame, stream, reason) : CommitPartialFile(frame.path, reason)))
    {
        // Repeats leave lastWritten alone, so a long run of them keeps using the same bytes.
        if (!frame.repeat)
            stream.lastWritten = std::move(frame.png);
        ++stream.written;
        ++m_Written;
        m_Repeated += frame.repeat;
    }
    else
    {
        // Later frames take the first branch, so m_Error keeps the first failure's message.
        m_Failed = true;
        m_Error = "cannot write " + frame.path + ": " + reason;
    }
    ++m_NextCommit;
    --m_Held;
    // The frame before was only kept for this frame's comparison; the frames
    // before it are committed, so nothing else reads it once it is free.
    frame.pixels.reset();
    if (frame.previous && frame.previous.use_count() == 1)
        m_SpareBuffers.push_back(std::move(frame.previous));
    frame.previous.reset();
    lock.unlock();
    m_Changed.notify_all();
}

FrameWritePool::Stream& FrameWritePool::StreamOf(int stream)
{
    // Grows on first use of a stream number, which can move the entries: a returned reference is
    // good only until the next call, under the mutex.
    if (m_Streams.size() <= size_t(stream))
        m_Streams.resize(size_t(stream) + 1);
    return m_Streams[size_t(stream)];
}

void FrameWritePool::Finish()
{
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    m_Changed.notify_all();
    for (std::thread& thread : m_Threads)
        thread.join();
    // Makes a second call harmless, such as the destructor's after an explicit Finish.
    m_Threads.clear();
}

bool FrameWritePool::Failed() const
{
    std::lock_guard lock(m_Mutex);
    return m_Failed;
}

std::string FrameWritePool::Error() const
{
    std::lock_guard lock(m_Mutex);
    return m_Error;
}

int FrameWritePool::Written(int stream) const
{
    std::lock_guard lock(m_Mutex);
    return size_t(stream) < m_Streams.size() ? m_Streams[size_t(stream)].written : 0;
}

int FrameWritePool::Written() const
{
    std::lock_guard lock(m_Mutex);
    return m_Written;
}

int FrameWritePool::Repeated() const
{
    std::lock_guard lock(m_Mutex);
    return m_Repeated;
}

int DefaultFrameEncoderThreads()
{
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    const int available = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 2;
    // Leaves one CPU free where possible: 8 available give 4 threads, 3 give 2, and 1 still gives
    // 1. If the query fails, 2 are assumed, giving 1.
    return std::clamp(available - 1, 1, kMaxFrameEncoderThreads);
}
