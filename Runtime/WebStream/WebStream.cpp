#include "Runtime/WebStream/WebStream.h"

#include "Runtime/Base/RuntimeInitializeAndCleanup.h"
#include "Runtime/WebStream/DownloadBlockPool.h"
#include "Runtime/WebStream/LzmaAllocator.h"
#include "Runtime/WebStream/FileStream.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

// The process-wide list of active streams. Its mutex also guards every
// stream's reference count and the creation of its file stream.
struct WebStreamList
{
    Mutex mutex;
    WebStream* head = nullptr;
    // Whether any stream is linked, readable without the mutex: an idle
    // frame skips the lock.
    std::atomic<bool> any{false};

    void Link(WebStream* stream)
    {
        stream->m_Prev = nullptr;
        stream->m_Next = head;
        if (head != nullptr)
            head->m_Prev = stream;
        head = stream;
        stream->m_Linked = true;
        any.store(true, std::memory_order_release);
    }

    void Unlink(WebStream* stream)
    {
        if (!stream->m_Linked)
            return;
        if (stream->m_Prev != nullptr)
            stream->m_Prev->m_Next = stream->m_Next;
        else
            head = stream->m_Next;
        if (stream->m_Next != nullptr)
            stream->m_Next->m_Prev = stream->m_Prev;
        stream->m_Prev = stream->m_Next = nullptr;
        stream->m_Linked = false;
        any.store(head != nullptr, std::memory_order_release);
    }

    // Never destroyed: the runtime's cleanup at exit, registered before the
    // first stream, runs after the statics made later are gone.
    static WebStreamList& Get()
    {
        static WebStreamList* const list = new WebStreamList;
        return *list;
    }
};

Mutex& GetWebStreamListMutex()
{
    return WebStreamList::Get().mutex;
}

// One shutdown entry, so that the workers are stopped before the block pool
// and the cached dictionary are freed.
static void CleanupWebStreamsAndBuffers()
{
    CleanupWebStreams();
    CleanupDownloadBlockPool();
    CleanupLzmaAllocator();
}
static RegisterRuntimeInitializeAndCleanup s_WebStreamCleanup(nullptr, CleanupWebStreamsAndBuffers, kRuntimeOrderWebStreams);

WebStream::WebStream(const std::string& cacheURL, int cacheVersion, uint32_t expectedCRC)
    : m_CacheURL(cacheURL), m_CacheVersion(cacheVersion), m_ExpectedCRC(expectedCRC)
{
    m_Worker.SetName("RuvovWebStream");
    m_Worker.Run(&WebStream::WorkerEntry, this);
    WebStreamList& list = WebStreamList::Get();
    MutexLock lock(list.mutex);
    list.Link(this);
}

WebStream::~WebStream()
{
    m_Abort.store(true);
    m_Worker.WaitForExit();
    DestroyFileStream();
    for (const QueuedBlock& queued : m_Queue)
        GetDownloadBlockPool().Give(queued.block);
    m_Queue.clear();
}

void WebStream::Retain()
{
    MutexLock lock(WebStreamList::Get().mutex);
    ++m_ReferenceCount;
}

void WebStream::Release()
{
    WebStreamList& list = WebStreamList::Get();
    {
        MutexLock lock(list.mutex);
        if (m_ReferenceCount-- > 1)
            return;
        list.Unlink(this);
    }
    // Destroyed outside the list mutex: the worker may need that mutex
    // before it can be joined.
    delete this;
}

int WebStream::GetReferenceCount() const
{
    MutexLock lock(WebStreamList::Get().mutex);
    return m_ReferenceCount;
}

std::string WebStream::GetCacheURL() const
{
    MutexLock lock(WebStreamList::Get().mutex);
    return m_CacheURL;
}

std::string WebStream::GetError() const
{
    MutexLock lock(m_ErrorMutex);
    return m_Error;
}

void WebStream::Fail(const std::string& error)
{
    {
        MutexLock lock(m_ErrorMutex);
        if (m_Error.empty())
            m_Error = error;
    }
    m_Failed.store(true, std::memory_order_release);
}

bool WebStream::IsDone() const
{
    if (IsFailed())
        return true;
    if (m_ExpectedCRC == 0 || IsFinished())
        return m_Ready;
    return false;
}

uint8_t* WebStream::AcquireBlock()
{
    int inFlight = ++m_BlocksInFlight;
    while (inFlight > kMaxBlocksInFlight)
    {
        --m_BlocksInFlight;
        if (IsFailed())
            return nullptr;
        Thread::Sleep(0.05);
        inFlight = ++m_BlocksInFlight;
    }
    uint8_t* block = GetDownloadBlockPool().Take();
    if (block == nullptr)
    {
        // Bytes that cannot be queued are lost: the download cannot succeed.
        --m_BlocksInFlight;
        Fail("Could not allocate memory: System out of memory!");
    }
    return block;
}

void WebStream::ReleaseBlock(uint8_t* block)
{
    --m_BlocksInFlight;
    GetDownloadBlockPool().Give(block);
}

void WebStream::FeedData(const uint8_t* data, uint32_t length, bool last)
{
    while (length > 0)
    {
        QueuedBlock current{0, nullptr};
        std::unique_lock lock(m_QueueMutex);
        if (m_Queue.empty() || m_Queue.back().fill == kBlockSize)
        {
            lock.unlock();
            current.block = AcquireBlock();
            if (current.block == nullptr)
                return;
        }
        else
        {
            current = m_Queue.back();
            m_Queue.pop_back();
            lock.unlock();
        }

        const uint32_t count = std::min(kBlockSize - current.fill, length);
        std::memcpy(current.block + current.fill, data, count);
        current.fill += count;
        data += count;
        length -= count;

        lock.lock();
        m_Queue.push_back(current);
        lock.unlock();
    }
    if (last)
        m_DownloadComplete.store(true, std::memory_order_release);
}

void WebStream::Update()
{
    if (IsFailed() || GetFileStream() == nullptr)
        return;

    const uint32_t processed = GetFileStream()->GetProcessedSize();
    const auto& levels = m_Header.levelEnds;
    int count = m_LevelsReady;
    while (count < static_cast<int>(levels.size()) && levels[count].second <= processed)
        ++count;
    if (count == m_LevelsReady)
        return;

    const int type = GetFileStream()->GetStreamType();
    if (type == kCompressedToMemory || type == kStoredToMemory)
    {
        if (!GetFileStream()->ReadDirectoryDuringDownload())
            return;
    }
    else if (!IsFinished())
    {
        return;
    }

    m_LevelsReady = count;
    m_Ready = m_LevelsReady >= static_cast<int>(m_Header.levelsToDownload);
    if (m_LevelsReady == static_cast<int>(levels.size()))
        WebStreamList::Get().Unlink(this);
}

void WebStream::WaitForProcessing()
{
    m_Worker.WaitForExit();
    // The worker has ended; the list mutex only keeps the unlink in Update
    // safe against other main-thread list users.
    MutexLock lock(WebStreamList::Get().mutex);
    Update();
}

void UpdateAllWebStreams()
{
    WebStreamList& list = WebStreamList::Get();
    // A stream linked by another thread meanwhile is updated next frame, as
    // one linked just after the lock would be.
    if (!list.any.load(std::memory_order_acquire))
        return;
    MutexLock lock(list.mutex);
    for (WebStream* stream = list.head; stream != nullptr;)
    {
        WebStream* next = stream->m_Next;
        stream->Update();
        stream = next;
    }
}

void CleanupWebStreams()
{
    std::vector<WebStream*> streams;
    {
        WebStreamList& list = WebStreamList::Get();
        MutexLock lock(list.mutex);
        for (WebStream* stream = list.head; stream != nullptr; stream = stream->m_Next)
        {
            stream->m_Abort.store(true);
            streams.push_back(stream);
        }
    }
    // Joined outside the list mutex: a worker may be waiting for it.
    for (WebStream* stream : streams)
        stream->m_Worker.WaitForExit();
}
