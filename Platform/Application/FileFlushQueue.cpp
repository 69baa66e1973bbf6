#include "Platform/Application/FileFlushQueue.h"

#include "Platform/Application/WriteFileAtomically.h"

FileFlushQueue::~FileFlushQueue()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stopping = true;
    }
    m_Queued.notify_one();
    if (m_Thread.joinable())
        m_Thread.join();
}

void FileFlushQueue::Add(const std::string& path)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // The thread first (it waits for the lock held here): a thread that
        // cannot start throws before a file is queued that no one would serve.
        if (!m_Thread.joinable())
            m_Thread = std::thread([this] { Serve(); });
        m_Queue.push_back(path);
    }
    m_Queued.notify_one();
}

std::vector<std::string> FileFlushQueue::Wait()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Flushed.wait(lock, [this] { return m_Queue.empty() && !m_Flushing; });
    std::vector<std::string> failed;
    failed.swap(m_Failed);
    return failed;
}

void FileFlushQueue::Serve()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;)
    {
        m_Queued.wait(lock, [this] { return !m_Queue.empty() || m_Stopping; });
        if (m_Queue.empty())
            return;
        // Everything queued goes out together: its writing out starts
        // before the first file is waited for.
        std::vector<std::string> batch;
        batch.swap(m_Queue);
        m_Flushing = true;
        lock.unlock();
        std::vector<std::string> failed = FlushFilesToDisk(batch);
        lock.lock();
        m_Failed.insert(m_Failed.end(), failed.begin(), failed.end());
        m_Flushing = false;
        if (m_Queue.empty())
            m_Flushed.notify_all();
    }
}
