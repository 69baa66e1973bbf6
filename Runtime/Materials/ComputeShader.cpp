/*
 * Turns a compute shader's stored kernels and constant buffers into device programs, buffer
 * handles and flat binding tables, and gives them back. Waking destroys the earlier data first and
 * then builds anew; the destructor takes the same release path. Building checks the table limits
 * before touching the device, so a refused shader holds no runtime data. The release works from
 * what was recorded at build time, not from the public lists, which may have changed since.
 */
#include "Runtime/Materials/ComputeShader.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"

#include <string>

ComputeShader::~ComputeShader() { DestroyRuntimeData(); }

void ComputeShader::RegisterClass() { RegisterObjectClass<ComputeShader>("ComputeShader", false); }

void ComputeShader::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // The release must come first: building overwrites the kernel programs and buffer handles, and
    // the old ones could then no longer be given back.
    DestroyRuntimeData();
    CreateRuntimeData();
}

bool ComputeShader::FitsTables() const
{
    auto over = [](size_t count) { return count > static_cast<size_t>(kMaxComputeTableEntries); };
    if (over(constantBuffers.size()))
        return false;
    for (const ComputeShaderKernel& kernel : kernels)
        if (over(kernel.textures.size()) || over(kernel.builtinSamplers.size()) || over(kernel.inBuffers.size()) ||
            over(kernel.outBuffers.size()))
            return false;
    return true;
}

bool ComputeShader::CreateRuntimeData()
{
    if (!FitsTables())
    {
        ErrorString("Compute shader '" + std::string(GetName()) + "' has more than 16 constant buffers or more than "
                    "16 entries in a kernel's binding list; it is not set up",
                    GetInstanceID());
        return false;
    }
    GfxDevice& device = *GetGfxDevice();
    m_RuntimeKernels.assign(kernels.size(), ComputeKernelRuntime());
    for (size_t i = 0; i < kernels.size(); ++i)
    {
        const ComputeShaderKernel& kernel = kernels[i];
        ComputeKernelRuntime& runtime = m_RuntimeKernels[i];
        runtime.program = device.CreateComputeProgram(kernel.code.data(), kernel.code.size());
        // -1 marks a constant buffer this kernel does not use, since 0 could be a real bind point.
        for (int& bindPoint : runtime.cbBindPoints)
            bindPoint = -1;
        // The table is indexed by the shader's constant buffers, so the kernel's entries are
        // matched by name. With buffers A and B and a kernel using B at bind point 2, the table
        // begins -1, 2. A name that matches no buffer is dropped, and of two buffers with one name
        // the first is taken.
        for (const ComputeShaderResource& cb : kernel.cbs)
            for (size_t l = 0; l < constantBuffers.size(); ++l)
                if (constantBuffers[l].name == cb.name)
                {
                    runtime.cbBindPoints[l] = cb.bindPoint;
                    break;
                }
        for (size_t k = 0; k < kernel.textures.size(); ++k)
            runtime.textureBindPoints[k] = kernel.textures[k].bindPoint;
        // Two values share one word: the bind point in the low 16 bits and the sampler above it.
        // Sampler 2 at bind point 3 gives 0x20003.
        for (size_t k = 0; k < kernel.builtinSamplers.size(); ++k)
            runtime.builtinSamplerBindings[k] = static_cast<uint32_t>(kernel.builtinSamplers[k].bindPoint) |
                                                static_cast<uint32_t>(kernel.builtinSamplers[k].sampler) << 16;
        for (size_t k = 0; k < kernel.inBuffers.size(); ++k)
            runtime.inBufferBindPoints[k] = kernel.inBuffers[k].bindPoint;
        for (size_t k = 0; k < kernel.outBuffers.size(); ++k)
            runtime.outBufferBindPoints[k] = kernel.outBuffers[k].bindPoint;
    }
    size_t total = 0;
    for (size_t i = 0; i < constantBuffers.size(); ++i)
    {
        // A negative size counts as 0. Sizes 64, -1 and 32 give offsets 0, 64 and 64, and 96 bytes
        // in all.
        const int size = constantBuffers[i].byteSize > 0 ? constantBuffers[i].byteSize : 0;
        m_ConstantBufferSizes[i] = static_cast<uint32_t>(size);
        m_ConstantBufferOffsets[i] = static_cast<int>(total);
        total += static_cast<size_t>(size);
    }
    m_ConstantBufferData.assign(total, 0);
    m_CreatedBufferCount = static_cast<unsigned>(constantBuffers.size());
    device.CreateComputeConstantBuffers(m_CreatedBufferCount, m_ConstantBufferSizes, m_ConstantBufferHandles);
    m_HasRuntimeData = true;
    return true;
}

void ComputeShader::DestroyRuntimeData()
{
    // Makes a second call, or one after a refused build, do nothing.
    if (!m_HasRuntimeData)
        return;
    // The device may be gone by now; the handles are then forgotten without a call.
    GfxDevice* device = GetGfxDevice();
    for (ComputeKernelRuntime& runtime : m_RuntimeKernels)
        if (device)
            device->DestroyComputeProgram(runtime.program);
    m_RuntimeKernels.clear();
    if (device)
        device->DestroyComputeConstantBuffers(m_CreatedBufferCount, m_ConstantBufferHandles);
    m_CreatedBufferCount = 0;
    m_ConstantBufferData.clear();
    m_HasRuntimeData = false;
}

void ComputeShader::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void ComputeShader::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void ComputeShader::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void ComputeShader::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }
