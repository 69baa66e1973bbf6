#pragma once
// Puts files written earlier on the disk from a thread of its own, so a
// writer of several files goes on working while each file's flush waits for
// the disk, and waits once, at its end, for whatever is still in flight. The
// thread starts with the first file and serves the queue for its life.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FileFlushQueue
{
public:
    FileFlushQueue() = default;
    ~FileFlushQueue(); // flushes what is queued, then joins the thread
    FileFlushQueue(const FileFlushQueue&) = delete;
    FileFlushQueue& operator=(const FileFlushQueue&) = delete;

    // Queues a file for its flush; the file is opened by its path then.
    void Add(const std::string& path);
    // Returns once every file added before the call is on the disk or has
    // failed; answers the failed paths (not opened, not flushed), each once.
    std::vector<std::string> Wait();

private:
    void Serve();

    std::mutex m_Mutex;
    std::condition_variable m_Queued;
    std::condition_variable m_Flushed;
    std::vector<std::string> m_Queue;
    std::vector<std::string> m_Failed;
    bool m_Flushing = false; // the thread holds a batch taken from the queue
    bool m_Stopping = false;
    std::thread m_Thread;
};
