#pragma once
// The framework's immutable objects made from descriptors: sampler,
// depth-stencil and pipeline states, libraries and their functions, and the
// error object creation calls hand back.
#include "Platform/Metal/MetalDescriptors.h"

#include <string>

class NSError : public MTLObject
{
public:
    NSError(std::string description, std::string failureReason);
    const std::string& localizedDescription() const { return m_Description; }
    const std::string& localizedFailureReason() const { return m_FailureReason; }

private:
    std::string m_Description;
    std::string m_FailureReason;
};

class MTLFunction : public MTLObject
{
public:
    explicit MTLFunction(std::string name) : MTLObject("MTLFunction"), m_Name(std::move(name)) {}
    const std::string& name() const { return m_Name; }

private:
    std::string m_Name;
};

// Source kept as given; the stand-in compiles nothing yet, it finds
// functions by name in the text.
class MTLLibrary : public MTLObject
{
public:
    explicit MTLLibrary(std::string source) : MTLObject("MTLLibrary"), m_Source(std::move(source)) {}
    // Nil when the name does not stand in the source as a whole word.
    MTLFunction* newFunctionWithName(const std::string& name);
    const std::string& Source() const { return m_Source; }

private:
    std::string m_Source;
};

// The states keep a copy of the descriptor they were made from.
template <class Descriptor>
class MTLStateObject : public MTLObject
{
public:
    MTLStateObject(const char* className, const Descriptor& descriptor)
        : MTLObject(className), m_Descriptor(static_cast<Descriptor*>(descriptor.copy()))
    {
    }
    ~MTLStateObject() override { m_Descriptor->release(); }
    const Descriptor& Description() const { return *m_Descriptor; }

private:
    Descriptor* m_Descriptor;
};

class MTLSamplerState : public MTLStateObject<MTLSamplerDescriptor>
{
public:
    explicit MTLSamplerState(const MTLSamplerDescriptor& descriptor) : MTLStateObject("MTLSamplerState", descriptor) {}
};

class MTLDepthStencilState : public MTLStateObject<MTLDepthStencilDescriptor>
{
public:
    explicit MTLDepthStencilState(const MTLDepthStencilDescriptor& descriptor)
        : MTLStateObject("MTLDepthStencilState", descriptor)
    {
    }
};

class MTLRenderPipelineState : public MTLStateObject<MTLRenderPipelineDescriptor>
{
public:
    explicit MTLRenderPipelineState(const MTLRenderPipelineDescriptor& descriptor)
        : MTLStateObject("MTLRenderPipelineState", descriptor)
    {
    }
};
