#pragma once
// A buffer in shared storage: the CPU writes its contents in place and the
// passes read them at draw time.
#include "Platform/Metal/MetalConstants.h"
#include "Platform/Metal/MetalObject.h"

#include <string>

class MTLBuffer : public MTLObject
{
public:
    // Null storage when the length cannot be allocated; the device answers
    // nil then and never hands such a buffer out.
    explicit MTLBuffer(NSUInteger length);
    ~MTLBuffer() override;

    void* contents() const { return m_Contents; }
    NSUInteger length() const { return m_Length; }
    void setLabel(const std::string& label);
    const std::string& label() const { return m_Label; }

private:
    void* m_Contents;
    NSUInteger m_Length;
    std::string m_Label;
};
