/*
 * Owns one block of CPU memory, zeroed at creation and freed with the object.
 */
#include "Platform/Metal/MetalBuffer.h"

#include "Platform/Metal/MetalCallLog.h"

#include <cstdlib>
#include <cstring>

MTLBuffer::MTLBuffer(NSUInteger length) : MTLObject("MTLBuffer"), m_Length(length)
{
    // Zeroed, as fresh framework memory is; 16-byte aligned for vector loads.
    const NSUInteger rounded = (length + 15) & ~NSUInteger(15);
    // aligned_alloc wants a multiple of the alignment: length 20 takes 32 bytes, while m_Length
    // stays 20.
    m_Contents = rounded ? std::aligned_alloc(16, rounded) : nullptr;
    if (m_Contents)
        std::memset(m_Contents, 0, rounded);
}

MTLBuffer::~MTLBuffer() { std::free(m_Contents); }

void MTLBuffer::setLabel(const std::string& label)
{
    LogMetalCall(this, "setLabel:", label);
    m_Label = label;
}
