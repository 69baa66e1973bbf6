// The worker half of WebStream: one thread per stream takes the queued
// download blocks in order, parses the header from the first, creates the
// file stream and feeds it the body.
#include "Runtime/WebStream/WebStream.h"

#include "Runtime/WebStream/CompressedFileStreamDiskCache.h"
#include "Runtime/WebStream/CompressedFileStreamMemory.h"
#include "Runtime/WebStream/DownloadBlockPool.h"
#include "Runtime/WebStream/UncompressedFileStream.h"
#include "Runtime/WebStream/UncompressedFileStreamDiskCache.h"

#include <mutex>

void* WebStream::WorkerEntry(void* stream)
{
    static_cast<WebStream*>(stream)->WorkerLoop();
    return nullptr;
}

// Runs until the download is used up, a block fails or m_Abort is set. Each outer pass drains what
// the queue can give, then sleeps 50 ms before it looks again.
void WebStream::WorkerLoop()
{
    while (!m_Abort.load())
    {
        // Sampled before the queue is looked at: if the flag was already set, an empty queue means
        // the end. Sampled afterwards, a last block queued in between could be missed. This relies
        // on the flag being set after the last block is queued.
        const bool downloadComplete = m_DownloadComplete.load(std::memory_order_acquire);
        for (;;)
        {
            std::unique_lock lock(m_QueueMutex);
            if (m_Queue.empty())
            {
                lock.unlock();
                if (downloadComplete)
                {
                    if (PassesLengthCheck())
                        FinishProcessing();
                    return;
                }
                break;
            }
            // While downloading only full blocks are processed.
            const QueuedBlock queued = m_Queue.front();
            if (!downloadComplete && queued.fill != kBlockSize)
                break;
            m_Queue.pop_front();
            // Processing runs without the queue mutex, so more blocks can be queued meanwhile.
            lock.unlock();

            const bool goOn = ProcessBlock(queued.block, queued.fill);
            ReleaseBlock(queued.block);
            // ProcessBlock has already cleaned up the file stream when it returns false.
            if (!goOn)
                return;
            if (m_Abort.load())
                break;
        }
        if (m_Abort.load())
            break;
        Thread::Sleep(0.05);
    }
    // Only m_Abort leads here; the other ways out return from inside the loop.
    if (FileStream* stream = GetFileStream())
        stream->Cleanup();
}

bool WebStream::ProcessBlock(const uint8_t* data, uint32_t length)
{
    if (!m_HeaderParsed.load(std::memory_order_relaxed))
    {
        // The whole header must lie in the first block.
        if (ParseWebStreamHeader(m_Header, data, data + length) != kWebStreamHeaderComplete)
        {
            Fail("Invalid Ruvov Web File (Can't parse header).");
            m_Abort.store(true);
            // True only means that the loop stops through m_Abort; no file stream exists yet.
            return true;
        }
        // The parser has checked that the block holds headerSize bytes, so the length cannot wrap:
        // a header of 60 leaves 131012 of 131072 bytes.
        data += m_Header.headerSize;
        length -= m_Header.headerSize;
        m_HeaderParsed.store(true, std::memory_order_release);
    }

    bool createdNow = false;
    if (GetFileStream() == nullptr)
    {
        CreateFileStream();
        createdNow = true;
    }
    if (length == 0)
        return true;

    GetFileStream()->Process(data, length);
    if (!GetFileStream()->HasError())
        return true;

    // A disk cache that fails on its very first piece costs only the
    // caching: the same bytes go to a memory stream instead.
    if (createdNow && !GetCacheURL().empty())
    {
        // Only the first piece can be replayed, because earlier blocks are not kept. The swap
        // happens under the list mutex, and the emptied URL makes CreateFileStream choose a memory
        // stream.
        GetFileStream()->Cleanup();
        {
            MutexLock lock(GetWebStreamListMutex());
            DestroyFileStream();
            m_CacheURL.clear();
        }
        CreateFileStream();
        GetFileStream()->Process(data, length);
        if (!GetFileStream()->HasError())
            return true;
    }

    Fail(GetFileStream()->GetError());
    GetFileStream()->Cleanup();
    return false;
}

void WebStream::CreateFileStream()
{
    MutexLock lock(GetWebStreamListMutex());
    // A complete size of 5000 with a header of 60 gives 4940 body bytes. Only the uncompressed
    // streams are told this size.
    const uint32_t storedSize = m_Header.completeFileSize - m_Header.headerSize;
    FileStream* stream = nullptr;
    if (m_Header.compressed)
    {
        if (!m_CacheURL.empty())
            stream = new CompressedFileStreamDiskCache(m_CacheURL, m_CacheVersion);
        else
            stream = new CompressedFileStreamMemory();
    }
    else if (!m_CacheURL.empty())
    {
        auto* cached = new UncompressedFileStreamDiskCache(m_CacheURL, m_CacheVersion);
        cached->SetExpectedSize(storedSize);
        stream = cached;
    }
    else
    {
        auto* memory = new UncompressedFileStream();
        memory->SetExpectedSize(storedSize);
        stream = memory;
    }
    stream->SetExpectedCRC(m_ExpectedCRC);
    // Published last, so a thread that sees the pointer also sees the expected size and CRC.
    m_FileStream.store(stream, std::memory_order_release);
}

void WebStream::DestroyFileStream()
{
    // The pointer becomes null before the delete starts. The caller holds the list mutex.
    delete m_FileStream.exchange(nullptr);
}

// A stream that has already failed passes, so no length error is reported on top of the first one.
// On a mismatch this sets m_Finished itself, since WorkerLoop then skips FinishProcessing.
bool WebStream::PassesLengthCheck()
{
    if (IsFailed())
        return true;
    // No file stream at the end: not even a header arrived.
    if (GetFileStream() != nullptr && GetFileStream()->GetProcessedSize() == GetFileStream()->GetTotalSize())
        return true;
    Fail("Bad file length.");
    m_Finished.store(true, std::memory_order_release);
    if (GetFileStream() != nullptr)
        GetFileStream()->Cleanup();
    return false;
}

void WebStream::FinishProcessing()
{
    if (GetFileStream() != nullptr)
    {
        GetFileStream()->Finish();
        if (GetFileStream()->HasError())
            Fail(GetFileStream()->GetError());
    }
    // Set after a possible Fail, so the error is already reported when the stream shows as
    // finished.
    m_Finished.store(true, std::memory_order_release);
}
