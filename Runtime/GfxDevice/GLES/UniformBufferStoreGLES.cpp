/*
 * Keeps a CPU copy beside each GL uniform buffer, so many small writes between draws cost at most
 * one transfer per buffer. Creation appends to `keys` and `buffers` together, and that shared
 * index is what lookup returns and writes take. A write changes the CPU copy alone and sets
 * `dirty`; the upload step sends dirty copies and binds every buffer that has a binding point.
 * Clearing empties both vectors, so indices obtained earlier must not be used afterwards.
 */
#include "Runtime/GfxDevice/GLES/UniformBufferStoreGLES.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Runtime/Core/Memory/ExternalGfxAllocations.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GLES/ExtensionFunctionsGLES.h"

#include <cstring>

namespace
{
constexpr uint32_t kGfxAllocationKeyBase = 0xB0000000;

uint32_t MakeKey(int propertyName, int size)
{
    // Property 5 with size 256 gives 0x01000005. Just the low 16 bits of each value reach the key.
    return (static_cast<uint32_t>(propertyName) & 0xFFFF) | (static_cast<uint32_t>(size) << 16);
}

int FindKey(const UniformBufferStoreGLES& store, uint32_t key)
{
    for (size_t i = 0; i < store.keys.size(); ++i)
        if (store.keys[i] == key)
            return static_cast<int>(i);
    return -1;
}
} // namespace

void ClearUniformBuffersGLES(UniformBufferStoreGLES& store)
{
    for (UniformBufferGLES& buffer : store.buffers)
    {
        FreeInternal(buffer.data, kMemGfxDevice);
        // The sum must match the one used at registration, or the record made there would not be
        // found.
        UnregisterExternalGfxAllocation(buffer.buffer + kGfxAllocationKeyBase);
        gGL->DeleteBuffers(1, &buffer.buffer);
    }
    store.buffers.clear();
    store.keys.clear();
}

void CreateUniformBufferGLES(UniformBufferStoreGLES& store, int propertyName, int size)
{
    const uint32_t key = MakeKey(propertyName, size);
    if (FindKey(store, key) >= 0 || size <= 0)
        return;
    UniformBufferGLES buffer;
    buffer.data = static_cast<uint8_t*>(MallocInternal(size, 16, kMemGfxDevice, 0, __FILE__, __LINE__));
    if (!buffer.data)
        return;
    std::memset(buffer.data, 0, size);
    buffer.size = size;
    gGL->GenBuffers(1, &buffer.buffer);
    gGL->BindBuffer(GL_UNIFORM_BUFFER, buffer.buffer);
    // A null source reserves the storage without filling it; the dirty flag set below makes the
    // first upload send the zeros.
    gGL->BufferData(GL_UNIFORM_BUFFER, size, nullptr, GL_DYNAMIC_DRAW);
    RegisterExternalGfxAllocation(buffer.buffer + kGfxAllocationKeyBase, size, nullptr, __FILE__, __LINE__);
    buffer.dirty = 1;
    store.buffers.push_back(buffer);
    store.keys.push_back(key);
}

int FindUniformBufferGLES(UniformBufferStoreGLES& store, int propertyName, int bindingPoint, int size)
{
    const int index = FindKey(store, MakeKey(propertyName, size));
    if (index >= 0 && bindingPoint >= 0)
        store.buffers[index].bindingPoint = static_cast<int16_t>(bindingPoint);
    return index;
}

void ResetUniformBufferBindingsGLES(UniformBufferStoreGLES& store)
{
    for (UniformBufferGLES& buffer : store.buffers)
        buffer.bindingPoint = -1;
}

void WriteUniformBufferGLES(UniformBufferStoreGLES& store, int index, int offset, const void* source, int length)
{
    UniformBufferGLES& buffer = store.buffers[index];
    if (offset < 0 || length < 0 || offset + length > buffer.size)
        return;
    uint8_t* destination = buffer.data + offset;
    // Equal bytes leave `dirty` alone, so rewriting the same values causes no upload.
    if (std::memcmp(destination, source, length) == 0)
        return;
    std::memcpy(destination, source, length);
    buffer.dirty = 1;
}

void UploadUniformBuffersGLES(UniformBufferStoreGLES& store)
{
    for (UniformBufferGLES& buffer : store.buffers)
    {
        if (buffer.dirty)
        {
            gGL->BindBuffer(GL_UNIFORM_BUFFER, buffer.buffer);
            // Respecifying the whole store lets the driver hand out fresh memory instead of
            // waiting for draws that still read the old contents.
            gGL->BufferData(GL_UNIFORM_BUFFER, buffer.size, buffer.data, GL_DYNAMIC_DRAW);
        }
        if (buffer.bindingPoint >= 0 && GetGLESExtensions().BindBufferBase)
            GetGLESExtensions().BindBufferBase(GL_UNIFORM_BUFFER, buffer.bindingPoint, buffer.buffer);
        buffer.dirty = 0;
    }
}
