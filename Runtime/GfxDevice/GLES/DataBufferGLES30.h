#pragma once
// GL buffers of the OpenGL ES 3.0 device. Every buffer comes from the
// device's pool; released buffers wait until no draw of this or the previous
// frame can read them, are handed out again for requests of similar size,
// and are deleted when they stay idle.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

class DataBufferPoolGLES30;

enum DataBufferKindGLES30
{
    kDataBufferStaticVertices = 0,
    kDataBufferDynamicVertices = 1,
    kDataBufferFeedback = 2,
    kDataBufferStaticIndices = 3,
    kDataBufferDynamicIndices = 4,
    kDataBufferStaticUniforms = 5,
    kDataBufferDynamicUniforms = 6,
    kDataBufferKindCountGLES30 = 7,
};

// Map access bits: write, invalidate the whole buffer, unsynchronized;
// with explicit flush.
constexpr uint32_t kDataBufferMapWriteDiscard = 0x2A;
constexpr uint32_t kDataBufferMapWriteDiscardFlush = 0x3A;

class DataBufferGLES30
{
public:
    // An unknown kind logs and yields a usable buffer on GL_COPY_WRITE_BUFFER.
    DataBufferGLES30(DataBufferPoolGLES30& pool, int size, int kind);
    ~DataBufferGLES30();
    DataBufferGLES30(const DataBufferGLES30&) = delete;
    DataBufferGLES30& operator=(const DataBufferGLES30&) = delete;

    // After a context loss: destroying the object then makes no GL call.
    void ForgetName();
    // Back to the pool; the caller drops its pointer.
    void Release();

    void Upload(int size, const void* data);
    void AllocateStorage(int size) { Upload(size, nullptr); }
    void EnsureStorage(int size);
    void UploadRange(int offset, int size, const void* data);
    void MarkWritten();
    void* Map(int offset, int size, uint32_t access);
    void FlushRange(int offset, int size);
    void Unmap();
    void MarkUsed();
    // A draw of this or the previous frame may still read it.
    bool IsInFlight() const;

    uint32_t GetName() const { return m_Name; }
    int GetSize() const { return m_Size; }
    int GetKind() const { return m_Kind; }
    uint32_t GetTarget() const { return m_Target; }
    bool HasStorage() const { return m_HasStorage; }
    uint32_t GetUsedFrame() const { return m_UsedFrame; }

private:
    DataBufferPoolGLES30& m_Pool;
    uint32_t m_Name = 0;
    int m_Size = 0;
    int m_Kind = 0;
    uint32_t m_Target = 0;
    uint32_t m_Usage = 0;
    bool m_HasStorage = false;
    uint32_t m_SpecifiedFrame = 0;
    uint32_t m_WrittenFrame = 0;
    uint32_t m_UsedFrame = 0;
};

// For buffers held when the context went away (their names went with it):
// deletes the buffer without a GL call and leaves null.
void DropDataBufferWithoutGL(DataBufferGLES30*& buffer);

class DataBufferPoolGLES30
{
public:
    DataBufferPoolGLES30() = default;
    ~DataBufferPoolGLES30();
    DataBufferPoolGLES30(const DataBufferPoolGLES30&) = delete;
    DataBufferPoolGLES30& operator=(const DataBufferPoolGLES30&) = delete;

    // The smallest free buffer of the kind not below the size and below
    // twice it, else a new one.
    DataBufferGLES30* Acquire(int size, int kind);
    void Release(DataBufferGLES30* buffer);
    // Once per device frame: pending buffers that left flight become free;
    // every tenth frame idle buffers are deleted (large ones sooner).
    void NewFrame();
    // After a context loss: every pooled buffer is dropped without GL calls.
    void ForgetAll();
    // Deletes every pooled buffer (the device that goes takes its context's
    // names with it).
    void DestroyAll();

    uint32_t GetFrame() const { return m_Frame; }
    size_t GetPendingCount() const { return m_Pending.size(); }
    size_t GetFreeCount() const;

private:
    void EnterFree(DataBufferGLES30* buffer);

    uint32_t m_Frame = 0;
    std::vector<DataBufferGLES30*> m_Pending;
    std::multimap<int, DataBufferGLES30*> m_Free[kDataBufferKindCountGLES30];
};

