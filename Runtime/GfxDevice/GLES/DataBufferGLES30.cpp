/*
 * Creates, fills, recycles and deletes GL buffers, with a frame counter in the pool deciding when
 * a buffer may be reused. Acquire hands out a free or new buffer, the caller uploads or maps it
 * and marks it used when drawing, and Release parks it as pending or free. NewFrame advances the
 * counter, moves pending buffers on and purges idle ones. Buffers refer back to the pool for the
 * frame number, so the pool must outlive their use. Storage sizes are mirrored in the external
 * allocation table under the tagged name.
 */
#include "Runtime/GfxDevice/GLES/DataBufferGLES30.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Memory/ExternalGfxAllocations.h"
#include "Runtime/GfxDevice/GLES/BufferMemoryTagGLES.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <algorithm>
#include <cstring>

namespace
{
struct KindTarget
{
    GLenum target;
    GLenum usage;
};

// Indexed by DataBufferKindGLES30, so the order here must follow that enum.
const KindTarget kKinds[kDataBufferKindCountGLES30] = {
    {GL_ARRAY_BUFFER, GL_STATIC_DRAW},          {GL_ARRAY_BUFFER, GL_DYNAMIC_DRAW},
    {GL_TRANSFORM_FEEDBACK_BUFFER, GL_DYNAMIC_COPY}, {GL_ELEMENT_ARRAY_BUFFER, GL_STATIC_DRAW},
    {GL_ELEMENT_ARRAY_BUFFER, GL_DYNAMIC_DRAW}, {GL_UNIFORM_BUFFER, GL_STATIC_DRAW},
    {GL_UNIFORM_BUFFER, GL_DYNAMIC_DRAW},
};

// Size counts as extra idle time, capped at 50 frames. A 60,000 byte buffer weighs about 10 and
// goes after about 49 idle frames; one well above 300,000 bytes goes after 9, a tiny one after
// about 59.
bool IsPurgeable(const DataBufferGLES30& buffer, uint32_t frame)
{
    const float idle = static_cast<float>(frame - buffer.GetUsedFrame());
    const float weight = std::min(static_cast<float>(buffer.GetSize()) * 0.00016666666f, 50.0f);
    return idle + weight >= 59.0f;
}
} // namespace

DataBufferGLES30::DataBufferGLES30(DataBufferPoolGLES30& pool, int size, int kind)
    : m_Pool(pool), m_Size(size), m_Kind(kind)
{
    if (kind >= 0 && kind < kDataBufferKindCountGLES30)
    {
        m_Target = kKinds[kind].target;
        m_Usage = kKinds[kind].usage;
    }
    else
    {
        LogPrintf("ERROR: Invalid DataBufferGLES30 binding: %d\n", kind);
        LogPrintf("ERROR: Invalid DataBufferGLES30 usage: %d\n", kind);
        m_Target = GL_COPY_WRITE_BUFFER;
        m_Usage = GL_DYNAMIC_DRAW;
    }
    // This makes only a name; m_HasStorage stays false until the first Upload, so size is so far
    // just the intended one.
    gGL->GenBuffers(1, &m_Name);
}

DataBufferGLES30::~DataBufferGLES30()
{
    if (m_Name == 0)
        return;
    UnregisterExternalGfxAllocation(m_Name | kBufferMemoryTag);
    gGL->DeleteBuffers(1, &m_Name);
}

void DataBufferGLES30::ForgetName()
{
    if (m_Name != 0)
        UnregisterExternalGfxAllocation(m_Name | kBufferMemoryTag);
    m_Name = 0;
}

void DataBufferGLES30::Release()
{
    m_Pool.Release(this);
}

void DataBufferGLES30::Upload(int size, const void* data)
{
    gGL->BindBuffer(m_Target, m_Name);
    gGL->BufferData(m_Target, size, data, m_Usage);
    gGL->BindBuffer(m_Target, 0);
    m_Size = size;
    m_SpecifiedFrame = m_Pool.GetFrame();
    m_HasStorage = true;
    // A repeated upload finds the key already registered, so the old entry is dropped before the
    // new size is recorded.
    UnregisterExternalGfxAllocation(m_Name | kBufferMemoryTag);
    RegisterExternalGfxAllocation(m_Name | kBufferMemoryTag, static_cast<size_t>(size), this, __FILE__, __LINE__);
}

void DataBufferGLES30::EnsureStorage(int size)
{
    // Growing respecifies the storage, which loses the old contents; a buffer that is already
    // large enough is left untouched.
    if (!m_HasStorage || m_Size < size)
        Upload(size, nullptr);
}

void DataBufferGLES30::UploadRange(int offset, int size, const void* data)
{
    if (!m_HasStorage)
    {
        // A first write that covers the whole buffer specifies storage and contents in one call; a
        // partial one needs storage allocated first.
        if (offset == 0 && size == m_Size)
        {
            Upload(size, data);
            return;
        }
        AllocateStorage(m_Size);
    }
    gGL->BindBuffer(m_Target, m_Name);
    if (GetGraphicsCaps().gles.useWholeBufferUpdates)
    {
        if (void* mapped = gGL->MapBufferRange(m_Target, offset, size, kDataBufferMapWriteDiscard))
            std::memcpy(mapped, data, static_cast<size_t>(size));
        gGL->UnmapBuffer(m_Target);
    }
    else
        gGL->BufferSubData(m_Target, offset, size, data);
    gGL->BindBuffer(m_Target, 0);
    m_WrittenFrame = m_Pool.GetFrame();
}

void DataBufferGLES30::MarkWritten()
{
    m_WrittenFrame = m_Pool.GetFrame();
}

void* DataBufferGLES30::Map(int offset, int size, uint32_t access)
{
    if (!m_HasStorage)
        AllocateStorage(m_Size);
    gGL->BindBuffer(m_Target, m_Name);
    void* pointer = gGL->MapBufferRange(m_Target, offset, size, access);
    // A mapping belongs to the buffer and not to the binding, so it survives this unbind;
    // FlushRange and Unmap bind the buffer again.
    gGL->BindBuffer(m_Target, 0);
    return pointer;
}

void DataBufferGLES30::FlushRange(int offset, int size)
{
    gGL->BindBuffer(m_Target, m_Name);
    gGL->FlushMappedBufferRange(m_Target, offset, size);
    gGL->BindBuffer(m_Target, 0);
}

void DataBufferGLES30::Unmap()
{
    gGL->BindBuffer(m_Target, m_Name);
    gGL->UnmapBuffer(m_Target);
    gGL->BindBuffer(m_Target, 0);
    m_WrittenFrame = m_Pool.GetFrame();
}

void DataBufferGLES30::MarkUsed()
{
    m_UsedFrame = m_Pool.GetFrame();
}

bool DataBufferGLES30::IsInFlight() const
{
    // Used in frame 7, a buffer is in flight in frames 7 and 8 and out of it from 9. The unsigned
    // difference stays right when the counter wraps.
    return m_Pool.GetFrame() - m_UsedFrame < 2u;
}

DataBufferPoolGLES30::~DataBufferPoolGLES30()
{
    ForgetAll();
}

// A request for 1000 bytes accepts free buffers of 1000 to 1999. The result may be larger than
// asked for and keeps its old storage and contents.
DataBufferGLES30* DataBufferPoolGLES30::Acquire(int size, int kind)
{
    if (kind >= 0 && kind < kDataBufferKindCountGLES30)
    {
        auto& free = m_Free[kind];
        auto found = free.lower_bound(size);
        if (found != free.end() && found->first < 2 * size)
        {
            DataBufferGLES30* buffer = found->second;
            free.erase(found);
            return buffer;
        }
    }
    return new DataBufferGLES30(*this, size, kind);
}

void DataBufferPoolGLES30::EnterFree(DataBufferGLES30* buffer)
{
    const int kind = buffer->GetKind();
    if (kind < 0 || kind >= kDataBufferKindCountGLES30)
    {
        delete buffer; // no free map takes an unknown kind
        return;
    }
    // Keyed by the size at release, which Upload may have changed since Acquire.
    m_Free[kind].emplace(buffer->GetSize(), buffer);
}

void DataBufferPoolGLES30::Release(DataBufferGLES30* buffer)
{
    if (!buffer)
        return;
    if (buffer->IsInFlight())
        m_Pending.push_back(buffer);
    else
        EnterFree(buffer);
}

void DataBufferPoolGLES30::NewFrame()
{
    ++m_Frame;
    for (size_t i = 0; i < m_Pending.size();)
    {
        if (m_Pending[i]->IsInFlight())
        {
            ++i;
            continue;
        }
        DataBufferGLES30* buffer = m_Pending[i];
        // The last entry fills the gap and i stays put, so the moved entry is checked next. Order
        // in the pending list does not matter.
        m_Pending[i] = m_Pending.back();
        m_Pending.pop_back();
        EnterFree(buffer);
    }
    if (m_Frame % 10 != 0)
        return;
    for (auto& free : m_Free)
        for (auto it = free.begin(); it != free.end();)
        {
            if (!IsPurgeable(*it->second, m_Frame))
            {
                ++it;
                continue;
            }
            // Deleted before the erase, since the pointer is read through the iterator that erase
            // invalidates.
            delete it->second;
            it = free.erase(it);
        }
}

void DropDataBufferWithoutGL(DataBufferGLES30*& buffer)
{
    if (!buffer)
        return;
    // With the name zeroed, the destructor returns before its GL call; the allocation entry is
    // already removed here.
    buffer->ForgetName();
    delete buffer;
    buffer = nullptr;
}

void DataBufferPoolGLES30::ForgetAll()
{
    auto forget = [](DataBufferGLES30* buffer) { DropDataBufferWithoutGL(buffer); };
    for (DataBufferGLES30* buffer : m_Pending)
        forget(buffer);
    m_Pending.clear();
    for (auto& free : m_Free)
    {
        for (auto& entry : free)
            forget(entry.second);
        free.clear();
    }
}

// Unlike ForgetAll this reaches glDeleteBuffers, so the context must still be current. Buffers
// held by callers are not in these lists and are not touched.
void DataBufferPoolGLES30::DestroyAll()
{
    for (DataBufferGLES30* buffer : m_Pending)
        delete buffer;
    m_Pending.clear();
    for (auto& free : m_Free)
    {
        for (auto& entry : free)
            delete entry.second;
        free.clear();
    }
}

size_t DataBufferPoolGLES30::GetFreeCount() const
{
    size_t count = 0;
    for (const auto& free : m_Free)
        count += free.size();
    return count;
}

