#pragma once
// The framework's immutable objects made from descriptors: sampler,
// depth-stencil and pipeline states, libraries and their functions, and the
// error object creation calls hand back.
#include "Platform/Metal/MetalDescriptors.h"
#include "Platform/Metal/MetalShaderTranslator.h"

#include <GLES3/gl3.h>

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

// A function knows its translation for the stand-in's rasteriser (or the
// construct that kept it from being translated).
class MTLFunction : public MTLObject
{
public:
    MTLFunction(std::string name, MetalTranslatedFunction translation)
        : MTLObject("MTLFunction"), m_Name(std::move(name)), m_Translation(std::move(translation))
    {
    }
    const std::string& name() const { return m_Name; }
    const MetalTranslatedFunction& Translation() const { return m_Translation; }

private:
    std::string m_Name;
    MetalTranslatedFunction m_Translation;
};

// Source kept as given; functions are found by name in the text and
// translated when they are asked for.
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

// The GL program of both functions is linked on the first draw; a pipeline
// whose functions the stand-in cannot run keeps the reason.
class MTLRenderPipelineState : public MTLStateObject<MTLRenderPipelineDescriptor>
{
public:
    explicit MTLRenderPipelineState(const MTLRenderPipelineDescriptor& descriptor)
        : MTLStateObject("MTLRenderPipelineState", descriptor)
    {
    }
    ~MTLRenderPipelineState() override;
    // 0 when the pipeline cannot be rasterised; see Unsupported().
    GLuint GLProgram();
    const std::string& Unsupported() const { return m_Unsupported; }

private:
    bool m_Linked = false;
    GLuint m_Program = 0;
    std::string m_Unsupported;
};
