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
    const size_t bytes = size_t(width) * size_t(height) * 4;
    if (!m_HasReservation)
    {
        std::unique_lock lock(m_Mutex);
        RUVOV_ASSERT(!m_Stopping);
        m_Changed.wait(lock, [this] { return m_Held < m_Capacity; });
        if (m_Failed)
            return nullptr;
        if (!m_SpareBuffers.empty())
        {
            m_Reserved = std::move(m_SpareBuffers.back());
            m_SpareBuffers.pop_back();
        }
        ++m_Held;
        m_HasReservation = true;
    }
    // A reused buffer of the same size is not cleared again.
    m_Reserved.resize(bytes);
    return m_Reserved.data();
}

void FrameWritePool::Submit(const std::string& path, int stream, const uint8_t* rgba, int width, int height)
{
    RUVOV_ASSERT(rgba && width > 0 && height > 0 && stream >= 0);
    const bool inReserved = m_HasReservation && rgba == m_Reserved.data();
    if (!inReserved)
    {
        uint8_t* buffer = Reserve(width, height);
        if (!buffer)
            return;
        std::memcpy(buffer, rgba, m_Reserved.size());
    }
    RUVOV_ASSERT(m_Reserved.size() == size_t(width) * size_t(height) * 4);
    m_HasReservation = false;
    {
        std::lock_guard lock(m_Mutex);
        m_Waiting.push_back(Frame{m_Submitted++, path, stream, width, height, std::move(m_Reserved)});
    }
    m_Changed.notify_all();
}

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
            if (m_Waiting.empty())
                return;
            frame = std::move(m_Waiting.front());
            m_Waiting.pop_front();
            dropped = m_Failed;
        }
        std::string reason;
        bool written = false;
        if (!dropped)
        {
            if (EncodeFramePNG(frame.rgba.data(), frame.width, frame.height, png))
                written = WritePartialFile(frame.path, png.data(), png.size(), reason);
            else
                reason = "cannot encode the frame";
        }
        Commit(frame, written, reason);
    }
}

void FrameWritePool::Commit(Frame& frame, bool written, std::string reason)
{
    std::unique_lock lock(m_Mutex);
    m_Changed.wait(lock, [&] { return m_NextCommit == frame.order; });
    if (m_Failed)
    {
        if (written)
            DiscardPartialFile(frame.path);
    }
    else if (written && CommitPartialFile(frame.path, reason))
    {
        if (m_WrittenOf.size() <= size_t(frame.stream))
            m_WrittenOf.resize(size_t(frame.stream) + 1, 0);
        ++m_WrittenOf[size_t(frame.stream)];
        ++m_Written;
    }
    else
    {
        m_Failed = true;
        m_Error = "cannot write " + frame.path + ": " + reason;
    }
    ++m_NextCommit;
    --m_Held;
    m_SpareBuffers.push_back(std::move(frame.rgba));
    lock.unlock();
    m_Changed.notify_all();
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
    return size_t(stream) < m_WrittenOf.size() ? m_WrittenOf[size_t(stream)] : 0;
}

int FrameWritePool::Written() const
{
    std::lock_guard lock(m_Mutex);
    return m_Written;
}

int DefaultFrameEncoderThreads()
{
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    const int available = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 2;
    return std::clamp(available - 1, 1, kMaxFrameEncoderThreads);
}
