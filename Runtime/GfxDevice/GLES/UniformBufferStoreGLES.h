#pragma once
// CPU copies of the uniform blocks of every program (OpenGL ES 3.0): written
// with comparison, uploaded once per draw when dirty, bound to their points.
#include <cstdint>
#include <vector>

struct UniformBufferGLES
{
    uint8_t* data = nullptr; // `size` bytes, zero-filled at creation
    int size = 0;
    uint32_t buffer = 0;       // GL name
    int16_t bindingPoint = -1; // -1: none
    uint8_t dirty = 0;
};

struct UniformBufferStoreGLES
{
    // Property name in the low 16 bits, byte size in the high 16 bits.
    std::vector<uint32_t> keys;
    std::vector<UniformBufferGLES> buffers;
};

void ClearUniformBuffersGLES(UniformBufferStoreGLES& store);
// Nothing when the key exists already.
void CreateUniformBufferGLES(UniformBufferStoreGLES& store, int propertyName, int size);
// The buffer's index or -1; a binding point of 0 or more is recorded.
int FindUniformBufferGLES(UniformBufferStoreGLES& store, int propertyName, int bindingPoint, int size);
void ResetUniformBufferBindingsGLES(UniformBufferStoreGLES& store);
void WriteUniformBufferGLES(UniformBufferStoreGLES& store, int index, int offset, const void* source, int length);
// Dirty buffers are re-uploaded whole; every bound buffer is bound again.
void UploadUniformBuffersGLES(UniformBufferStoreGLES& store);
