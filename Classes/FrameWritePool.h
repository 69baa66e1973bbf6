#pragma once
// Encodes frames as PNG and writes them on a few threads of its own, so the
// frame that handed them in goes on at once. Frames reach their final names
// in the order they were handed in, each one whole; after the first frame
// that cannot be written no later one is, so the files on disk are always
// the first frames of the run. Memory stays bounded: Submit waits while the
// pool holds as many frames as it may.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FrameWritePool
{
public:
    // threads >= 1 encoders; at most capacity >= threads frames held.
    FrameWritePool(int threads, int capacity);
    ~FrameWritePool(); // Finish()
    FrameWritePool(const FrameWritePool&) = delete;
    FrameWritePool& operator=(const FrameWritePool&) = delete;

    // A buffer of width*height*4 bytes for the next frame, so it can be read
    // straight into the pool; waits while the pool is full. Null once a
    // frame could not be written.
    uint8_t* Reserve(int width, int height);
    // The frame (rows bottom-up) to be written to path, counted for stream
    // (a display index): taken as it is when it lies in the reserved buffer,
    // else copied. A frame handed in after a failure is dropped. Not after
    // Finish. One submitting thread at a time.
    void Submit(const std::string& path, int stream, const uint8_t* rgba, int width, int height);

    // Waits until every frame handed in is written or dropped and joins the
    // threads. Safe to call more than once.
    void Finish();

    // Whether a frame could not be written; any thread, any time.
    bool Failed() const;
    // The first failure in frame order: "cannot write PATH: REASON"; empty
    // while none.
    std::string Error() const;
    // Frames of the stream on disk under their final names.
    int Written(int stream) const;
    int Written() const;

private:
    struct Frame
    {
        uint64_t order = 0;
        std::string path;
        int stream = 0;
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };

    void Encode();
    // In frame order: takes the final name, or records the first failure.
    void Commit(Frame& frame, bool written, std::string reason);

    const size_t m_Capacity;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::deque<Frame> m_Waiting;
    std::vector<std::vector<uint8_t>> m_SpareBuffers; // pixel buffers to reuse
    std::vector<uint8_t> m_Reserved;                  // the submitter's, held, not yet submitted
    bool m_HasReservation = false;
    size_t m_Held = 0;          // waiting and being written
    uint64_t m_Submitted = 0;   // frames handed in
    uint64_t m_NextCommit = 0;  // the frame whose turn it is to take its name
    bool m_Stopping = false;
    bool m_Failed = false;
    std::string m_Error;
    std::vector<int> m_WrittenOf; // by stream
    int m_Written = 0;
    std::vector<std::thread> m_Threads;
};

// Encoder threads for this process: one fewer than the processors it may
// run on, so the frames' own thread keeps one, and at least one.
int DefaultFrameEncoderThreads();
