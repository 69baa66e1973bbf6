#pragma once
// One downloading container read while it arrives. The download hands every
// received byte to FeedData; the bytes travel in 128 KiB blocks to the
// stream's worker thread, which parses the header, creates the file stream
// (memory or disk cache) and feeds it the body. Once per frame Update counts
// the complete levels and lists the complete files.
#include "Runtime/Base/Mutex.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/WebStream/WebStreamHeader.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>

class FileStream;
void UpdateAllWebStreams();
void CleanupWebStreams();

class WebStream
{
public:
    static constexpr uint32_t kBlockSize = 131072;
    // Blocks of one stream queued or in processing at once.
    static constexpr int kMaxBlocksInFlight = 9;

    // Starts the worker and joins the list of active streams. An empty cache
    // URL keeps the data in memory; expectedCRC 0 means no check. The
    // reference count starts at 0: the owner retains at once.
    WebStream(const std::string& cacheURL, int cacheVersion, uint32_t expectedCRC);
    WebStream(const WebStream&) = delete;
    WebStream& operator=(const WebStream&) = delete;

    void Retain();
    // Destroys the stream when the last reference goes.
    void Release();

    // Queues received bytes; last marks the download complete. Blocks while
    // the worker is kMaxBlocksInFlight blocks behind; drops the rest of the
    // bytes once the stream has failed.
    void FeedData(const uint8_t* data, uint32_t length, bool last);
    // Failed, or ready (with a CRC: ready once processing has finished).
    bool IsDone() const;
    // Joins the worker (which ends once the download is complete and
    // processed, or on error), then updates once.
    void WaitForProcessing();
    // Main thread, once per frame (UpdateAllWebStreams).
    void Update();

    std::string GetError() const;
    // Null until the worker has created it.
    FileStream* GetFileStream() const { return m_FileStream.load(std::memory_order_acquire); }
    // The header may be read once the header-parsed flag is set.
    bool IsHeaderParsed() const { return m_HeaderParsed.load(std::memory_order_acquire); }
    const WebStreamHeader& GetHeader() const { return m_Header; }
    bool IsFailed() const { return m_Failed.load(std::memory_order_acquire); }
    bool IsFinished() const { return m_Finished.load(std::memory_order_acquire); }
    bool IsReady() const { return m_Ready; }
    int GetLevelsReady() const { return m_LevelsReady; }
    // Empty when the stream keeps its data in memory.
    std::string GetCacheURL() const;
    uint32_t GetExpectedCRC() const { return m_ExpectedCRC; }
    int GetAssetBundleInstanceID() const { return m_AssetBundle; }
    void SetAssetBundleInstanceID(int instanceID) { m_AssetBundle = instanceID; }
    int GetBlocksInFlight() const { return m_BlocksInFlight.load(); }
    int GetReferenceCount() const;
    // The owner may change the worker's priority at any time.
    Thread& GetThread() { return m_Worker; }

private:
    friend struct WebStreamList;
    friend void UpdateAllWebStreams();
    friend void CleanupWebStreams();
    struct QueuedBlock
    {
        uint32_t fill;
        uint8_t* block;
    };

    ~WebStream();

    uint8_t* AcquireBlock();
    void ReleaseBlock(uint8_t* block);
    static void* WorkerEntry(void* stream);
    void WorkerLoop();
    bool ProcessBlock(const uint8_t* data, uint32_t length);
    void CreateFileStream();
    void DestroyFileStream();
    bool PassesLengthCheck();
    void FinishProcessing();
    void Fail(const std::string& error);

    WebStream* m_Prev = nullptr;
    WebStream* m_Next = nullptr;
    bool m_Linked = false;
    std::atomic<int> m_BlocksInFlight{0};
    std::string m_CacheURL;
    int m_CacheVersion;
    int m_LevelsReady = 0;
    int m_ReferenceCount = 0;
    int m_AssetBundle = 0;
    uint32_t m_ExpectedCRC;
    bool m_Ready = false;
    std::atomic<bool> m_HeaderParsed{false};
    std::atomic<bool> m_Abort{false};
    std::atomic<bool> m_DownloadComplete{false};
    std::atomic<bool> m_Finished{false};
    std::atomic<bool> m_Failed{false};
    mutable Mutex m_ErrorMutex;
    std::string m_Error;
    WebStreamHeader m_Header;
    Thread m_Worker;
    // Written by the worker under the list mutex; read from either thread.
    std::atomic<FileStream*> m_FileStream{nullptr};
    std::deque<QueuedBlock> m_Queue;
    Mutex m_QueueMutex;
};

// Guards the list of active streams, every stream's reference count and the
// creation and replacement of a stream's file stream.
Mutex& GetWebStreamListMutex();
// Updates every active stream, under the list mutex.
void UpdateAllWebStreams();
// Engine shutdown: stops and joins the worker of every active stream.
void CleanupWebStreams();
