/*
 * Pairs the allocation of image bytes with the deleter that frees them under the same memory
 * label.
 */
#include "Runtime/Core/Serialize/ResourceImage.h"

#include "Runtime/Core/Memory/MemoryFunctions.h"

void ResourceImageDataDeleter::operator()(unsigned char* data) const
{
    FreeInternal(data, kMemResource);
}

ResourceImageData AllocateResourceImageData(std::size_t size)
{
    // An empty image still requests one byte.
    void* data = MallocInternal(size == 0 ? 1 : size, 16, kMemResource, kAllocateOptionNone, "", __LINE__);
    return ResourceImageData(static_cast<unsigned char*>(data));
}
