#pragma once
// Encodes frames as PNG and writes them on a few threads of its own, so the
// frame that handed them in goes on at once. Frames reach their final names
// in the order they were handed in, each one whole; after the first frame
// that cannot be written no later one is, so the files on disk are always
// the first frames of the run. A frame with the same pixels as the one
// before it in its stream is not encoded again: its file is that frame's
// bytes. Memory stays bounded: Reserve and Submit wait while the pool holds
// as many frames as it may.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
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
    // Frames written as a copy of the frame before them.
    int Repeated() const;

private:
    struct Pixels
    {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };
    using SharedPixels = std::shared_ptr<Pixels>;
    using SharedPNG = std::shared_ptr<const std::vector<uint8_t>>;
    struct Frame
    {
        uint64_t order = 0;
        std::string path;
        int stream = 0;
        SharedPixels pixels;
        SharedPixels previous; // the stream's frame before, to compare with
        bool repeat = false;   // same pixels as previous
        SharedPNG png;         // the encoded bytes, in the partial file
    };
    struct Stream
    {
        SharedPixels lastSubmitted;
        SharedPNG lastWritten;
        int written = 0;
    };

    void Encode();
    // Marks a repeat, or encodes the frame into its partial file; png is
    // the thread's scratch buffer.
    static bool EncodeOrRepeat(Frame& frame, std::vector<uint8_t>& png, std::string& reason);
    // In frame order: takes the final name, or records the first failure.
    void Commit(Frame& frame, bool written, std::string reason);
    bool CommitRepeat(const Frame& frame, const Stream& stream, std::string& reason) const;
    Stream& StreamOf(int stream);

    const size_t m_Capacity;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::deque<Frame> m_Waiting;
    std::vector<SharedPixels> m_SpareBuffers; // pixel buffers no frame holds, to reuse
    SharedPixels m_Reserved;                  // the submitter's, held, not yet submitted
    size_t m_Held = 0;                        // reserved, waiting and being written
    uint64_t m_Submitted = 0;                 // frames handed in
    uint64_t m_NextCommit = 0;                // the frame whose turn it is to take its name
    bool m_Stopping = false;
    bool m_Failed = false;
    std::string m_Error;
    std::vector<Stream> m_Streams; // by stream
    int m_Written = 0;
    int m_Repeated = 0;
    std::vector<std::thread> m_Threads;
};

// Encoder threads for this process: one fewer than the processors it may
// run on, so the frames' own thread keeps one; at least one, at most four.
int DefaultFrameEncoderThreads();
